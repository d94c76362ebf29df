// The host's side of the drawing-database interface: the drawing-database
// server that holds the host's drawing in an engine slot and runs the
// command blocks of the tasks on it. The host (qorhost) serves it under the
// name "DBCALSRV"; tests register it in process.
#pragma once

#include <cstdint>
#include <memory>

#include "y4dbcal/view.h"
#include "y4nubexd/nubex.h"

namespace y4dbcal {

inline constexpr const char* kServerName = "DBCALSRV";

// The server of the drawing named by the environment variable
// QOR_LENT_DRAWING (a suite path), opened at the first link in a full
// engine slot of this process. Every change is written back (saved in
// place) when a link ends; the drawing is closed when the server goes.
std::shared_ptr<nubex::Server> make_server();

// Runs one 736-byte command block on the drawing of `dbcb` (the block's
// control-block part is filled from `dbcb`, and the cursor comes back into
// it). False when `dbcb` designates no open drawing. For the host side,
// tests (e.g. taking back a task's undo block) and a reader of a drawing
// file that is to write nothing back (kNoWriteBack).
inline constexpr int kCommandBlockBytes = 736;
// The command after which nothing of the drawing is written back, at its
// close or at any save.
inline constexpr int16_t kNoWriteBack = 970;
bool control(uint8_t* dbcb, uint8_t* block);

// Engine slots of this process taken by the interface (bit n-1 for slot n).
uint32_t slots_in_use();

// From now on the server of this process writes nothing back: a host that
// is stopped keeps its drawing as the last whole save, whatever its tasks
// had changed since (their links end as they are ended).
void stop_writing_back();

// The host's view drawn anew by the server of this process (the window's
// zoom, pan and size): at another window matrix, kept as a task's
// SET_VO_WMATRIX is; or first at `width` x `height` pixels (window 1 made
// that size, the drawing point at its centre kept there) when those are
// given; or with the paper whole again. False while the server shows no
// drawing (or the size is refused).
bool show_host_view(const DBCAL_VO_WMATRIX& record);
bool resize_host_view(int32_t width, int32_t height);
bool fit_host_view();

}  // namespace y4dbcal
