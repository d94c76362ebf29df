// CUTTER's selection: the buffer of the elements to be cut (module PIDBUF),
// the command's own candidate walk at a pick (PIDSET) and the marks of the
// selection on the screen (VO_SRV: highlights and area rectangles).
//
// The buffer holds groups (one per pick, area or undo-list selection): the
// data list keeps every item in pick order, the element list the selected
// elements (a removed one keeps its place with id -1). The first 1000
// items of each list lie in fixed arrays, the rest in overflow blocks
// allocated on first need and released with the next PRMID_BUFF_INIT.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4conlib/y4conlib.h"

namespace cutter {

inline constexpr int PID_MAX_NO = 31000;  // items of each list
inline constexpr int PID_GROUP_MAX = 128;
inline constexpr int PID_FIXED_NO = 1000;  // items in the fixed arrays
inline constexpr int PID_BLOCK_NO = 10000; // items of one overflow block
inline constexpr int PID_BLOCKS = 3;

// A buffer item: the element and a flag byte (0 here).
struct QOR_PACKED PidItem {
  int32_t pid;
  uint8_t flag;
};
QOR_RECORD(PidItem, 5);
QOR_OFFSET(PidItem, flag, 4);

// Where item `index` (from 1) of a list lies: block 0 is the fixed array,
// blocks 1 to 3 the overflow blocks; slot counts from 1. Block -1 for an
// index outside 1 .. PID_MAX_NO.
struct PidPlace {
  int block;
  int slot;
};
PidPlace PRIM_HEAP_MEM_ADDR(int index);
// Whether the overflow blocks are allocated.
bool PRIM_HEAP_MEM_USED();

// ------------------------------------------------------------ PIDBUF
void HEAP_MEMEORY_FLG();
void PRMID_BUFF_INIT();
void PRMID_BUFF_START(uint8_t* dbcb, bool* ok);
void PRMID_BUFF_PUT(uint8_t* dbcb, uint8_t flag, int32_t pid, bool* room);
void PRMID_BUFF_END(uint8_t* dbcb);
void PRMID_BUFF_BACKSKIP(uint8_t* dbcb);
void PRMID_BUFF_REMOVE(uint8_t* dbcb, int32_t pid);
bool PRMID_BUFF_CHECK(int32_t pid);
int16_t PRMID_BUFF_CNT();
int16_t PRMID_INDEX_CNT();
void PRMID_BUFF_GET(int index, uint8_t* flag, int32_t* pid, bool* found);
bool PRMID_BUFF_ATTFLG();
void PRMID_DRAG_PUT(bool area, double x0, double y0, double x1, double y1);
void PRMID_DRAG_GET(int index, bool* area, double* x0, double* y0, double* x1, double* y1, bool* found);
// Item `index` of the data list (pick order, removed elements included).
void PRMID_DATA_GET(int index, int32_t* pid, bool* found);
int PRMID_DATA_CNT();

// ------------------------------------------------------------ VO_SRV
void VO_RECT_DISPLAY(uint8_t* dbcb, int group, bool on);
void VO_AREA_DISPLAY(uint8_t* dbcb, bool on);
void VO_PRM_DISPLAY(uint8_t* dbcb, bool on);
// The marks' layer and attributes (and the rubber bands cleared); FINISH
// erases the marks first.
void RABER_DRAG_INIT(uint8_t* dbcb);
void RABER_DRAG_FINISH(uint8_t* dbcb);

// ------------------------------------------------------------ PIDSET
// The pick: the first candidate at (x, y) within r that the attribute
// selection accepts and that is not selected yet; when every acceptable
// candidate there is selected already, the first of them is taken out of
// the selection instead (removed, pid -1).
void PICK_PRIMITIVE_SET(CMCB* cmcb, double x, double y, double r, int32_t* first_pid, int32_t* pid,
                        bool* removed);
// The next acceptable candidate at the last pick (its position and radius
// returned); -1 when the walk is back at the pick's first candidate.
// After a set pick the candidates are the sets holding the picked element.
void MOVE_PRIMITIVE_NEXT(CMCB* cmcb, int32_t* pid, double* x, double* y, double* r);
// The set holding the current candidate becomes the candidate (the pick's
// first candidate when no set holds it); -1 when there is no candidate.
void MOVE_PRIMITIVE_PARENT(CMCB* cmcb, int32_t* pid, double* x, double* y, double* r);
void PICK_PRIMITIVE_INIT();

}  // namespace cutter
