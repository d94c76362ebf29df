// Stand-in of the window library Y4WINDCA: the window matrix of the host's
// drawing view and its redraws. Plain C exports; the 40-byte window record
// every call takes is the caller's and is not read: each call reaches the
// host's main view (window 1, the view of the drawing the host lends).
//
// The window-matrix record is the 149-byte record of the engine's view
// (DBCAL_VO_WMATRIX, y4dbcal/view.h) in the window's own frame: the window
// part at 4 (origin x, origin y, width, height), the 3 x 3 matrix at 77
// mapping a drawing point (x, y) to window coordinates with the origin at
// the window's lower-left corner and y up:
//   wx = m11 x + m12 y + m13,  wy = m21 x + m22 y + m23.
// The engine counts pixel rows from the top; SETMTX turns the record over
// to the engine's form and INFMTX back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qcore/session_windows.h"
#include "y4dbcal/view.h"

extern "C" {

// The host view's window matrix (record kind 61, the only kind there is).
// False, the record left alone, for another kind or when the host shows no
// view.
bool INFMTX(uint8_t* window, int32_t kind, DBCAL_VO_WMATRIX* record);
// Hands the record to the host's view (tag 61 only); the view shows it at
// the next redraw.
void SETMTX(uint8_t* window, const DBCAL_VO_WMATRIX* record);
// Redraws the host's view.
void WND_REFRESH(uint8_t* window);
// Shows the drawing's paper whole (A3 landscape when it has none) and
// redraws.
void PIC_WND_REFRESH2(uint8_t* window);
// The host's mode display follows the drawing's modes: the view is redrawn.
void MODE_DSP_REFRESH(uint8_t* window);

// Drawing windows of the host. The host keeps its list of windows in the
// session (windows.lst of its folder, one suite path a line; the lent drawing is
// window 1 when there is one) and lists them when its task has ended.
// 1 when the host can open no further drawing window, 0 otherwise.
int32_t REP_WND_OPEN_STATUS(void);
// Asks the host to take the drawing file `name` (length-prefixed suite
// path, "M:DRAFT.0A1") as a new drawing window, which becomes the current
// drawing of this process. True when the host took it.
bool PIC_WINDOW_OPEN(uint8_t* window, const uint8_t* name);

// The temporary viewer: a window of this process beside the host's, that
// shows one drawing file for a while (a palette to pick from). 1 switches
// it on, 0 off (closing its window).
void TMP_VIEWER_FLIP(int32_t on);
// 2 while the temporary viewer's window is open, 0 otherwise.
int32_t REP_WND_OPEN_STATUS2(void);
// Opens the viewer's window titled `title` (length-prefixed) on the
// drawing file `name` (length-prefixed suite path); false when the viewer
// is off or the file does not exist.
bool TMP_WINDOW_OPEN_LONG(uint8_t* window, const uint8_t* title, const uint8_t* name);
void TMP_WINDOW_CLOSE(uint8_t* window);

}  // extern "C"

namespace y4windca {

// The most drawing windows the host holds.
inline constexpr int kMaxDrawingWindows = 6;
// The session's list of windows, under run/.
inline constexpr const char* kWindowList = qor::kSessionWindowList;
// The full suite path of the drawing this process last had the host take
// as a window; empty when none.
std::string current_window_drawing();
// The full suite path of the drawing the temporary viewer shows and its
// window's title; empty when its window is closed.
std::string tmp_viewer_drawing();
std::string tmp_viewer_title();

// The calls of this process, one name each, while the log is on (tests).
void call_log_on();
void call_log_off();
std::vector<std::string> call_log();

}  // namespace y4windca
