// Drawings open in this process and the road of a command block to the
// engine slot that holds each one.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "dbengine/dbengine.h"
#include "y4dbcal/server.h"

namespace y4dbcal {

inline constexpr int kBlock = kCommandBlockBytes;
inline constexpr int kDbcbOff = 2;   // the control block inside the command block
inline constexpr int kDbcb = 284;
inline constexpr int kArg = 286;     // argument and result area
inline constexpr int kDbId = 256;    // db_id in the control block
inline constexpr int kRtn1 = 259;    // rtn1 of the element cursor in the control block
inline constexpr int kPos = 266;     // pos of the element cursor
inline constexpr int kOpenMode = 272;  // open_mode of the element cursor
// The open's serial number in the control block (in the reserve of its
// link record, which the engine does not use): a block, or a copy of it,
// reaches its drawing only while that open lasts, never a later drawing
// that took the same db_id.
inline constexpr int kSerial = 240;

// db_id of the host's drawing in a task (the local slots use 1 .. 8).
inline constexpr int16_t kLentId = 9;

// Opens the host's drawing through the server; the db_id on success, -1 not.
// `serial` gets the serial number the block must carry.
int16_t open_lent(uint32_t* serial);
// Opens a drawing file in a free engine slot; the db_id (slot), -1 not, or
// kDbOpenElsewhere when another process holds the file open for writing
// (an engine slot writes its drawing back). A missing file is first
// created empty with capacity class `size_class` (0: 4000 pages, 1: 8000,
// 2: 32000).
int16_t open_file(const std::string& suite_path, int size_class, uint32_t* serial);
// Closes one control block's use of the drawing it designates; the last
// close of a file writes it back and frees the slot, of the host's drawing
// unlinks. False when the block designates nothing open.
bool close_drawing(uint8_t* dbcb);
// One command block on the drawing the block's control block designates
// (its db_id and serial); false when that drawing is not open or could not
// be reached.
bool exec(uint8_t* block);

// The element calls of the engine slot that holds the drawing a control
// block designates (its db_id and serial), for calls made while the value
// lives: it holds the lock every call into a slot takes. `calls` is null
// for the host's drawing (reached by command over its link) and for a
// block that designates nothing open; the caller then runs the command.
struct DirectSlot {
  std::unique_lock<std::mutex> lock;
  const dbeng::ElementCalls* calls = nullptr;
};
DirectSlot direct_slot(const uint8_t* dbcb);

}  // namespace y4dbcal
