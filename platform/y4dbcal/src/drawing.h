// Drawings open in this process and the road of a command block to the
// engine slot that holds each one.
#pragma once

#include <cstdint>
#include <string>

namespace y4dbcal {

inline constexpr int kBlock = 736;
inline constexpr int kDbcbOff = 2;   // the control block inside the command block
inline constexpr int kDbcb = 284;
inline constexpr int kArg = 286;     // argument and result area
inline constexpr int kDbId = 256;    // db_id in the control block
inline constexpr int kRtn1 = 259;    // rtn1 of the element cursor in the control block
inline constexpr int kPos = 266;     // pos of the element cursor

// db_id of the host's drawing in a task (the local slots use 1 .. 8).
inline constexpr int16_t kLentId = 9;

// Opens the host's drawing through the server; the db_id on success, -1 not.
int16_t open_lent();
// Opens a drawing file in a free engine slot; the db_id (slot) or -1. A
// missing file is first created empty with capacity class `size_class`
// (0: 4000 pages, 1: 8000, 2: 32000).
int16_t open_file(const std::string& suite_path, int size_class);
// Closes one control block's use of the drawing of `db_id`; the last close
// of a file writes it back and frees the slot, of the host's drawing unlinks.
void close_drawing(int16_t db_id, uint8_t* dbcb);
// One command block on the drawing of `db_id`; false when it is not open or
// could not be reached. The block's control block is the caller's.
bool exec(int16_t db_id, uint8_t* block);

}  // namespace y4dbcal
