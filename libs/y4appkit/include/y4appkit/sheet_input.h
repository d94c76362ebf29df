// Small windows of the sheet and list programs: the range of consecutive
// points (from and to), the one-line error window, the message window kept
// open over a sheet; the point name chosen in a relational table through
// the table-maintenance program TBLMAINT, the popup of the table
// references; the hand-over of the drawing-database block between a
// parent task and its child.
//
// Entity names are length-prefixed texts of up to 40 characters (41-byte
// buffers); texts of 80 are 81-byte buffers.
#pragma once
#include <cstdint>

#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"

extern "C" {

// The window "連続ＮＯ／名称入力": the from and to points of a range of the
// entity kind. `sense` gets the kind's number/name sense; `code` the last
// key, 99 when the range was left (or the names form no series).
void SHEET_FROM_TO(int16_t jk, uint8_t* from40, uint8_t* to40, int32_t* sense, int32_t* code);
// The text (22 characters shown) until a function key.
void SHEET_ERR(const uint8_t* text80, int32_t spare);
// The library's message window (one at a time), as wide as the text
// rounded up to even plus 2.
void SHT_MESSAGE_OPEN(const uint8_t* text80);
void SHT_MESSAGE_CLOSE(void);

// A point name chosen in the relational table of the entity kind by
// TBLMAINT; empty when nothing was chosen, the program could not be
// started or ended without an answer. The entity block is not used.
void MOT_RDB_JKN(void* edb, int16_t jk, uint8_t* name40);
// The popup "属    性" (code 8888) for the kinds with attribute tables.
void SET_RDB_POP(CCB* ccb, int32_t jk);
void SET_RDB_ENM(const uint8_t* name40);

// The drawing-database block (284 bytes) handed to a child task: sent by
// the parent, received and made usable by the child, released by the
// child at the end of its use.
void DBCB_P_SEND(TCB* channel, void* dbcb);
void DBCB_C_RECV(TCB* channel, void* dbcb);
void DBCB_C_SEND(TCB* channel, void* dbcb);
void DBCB_P_RECV(TCB* channel, void* dbcb);

// Entries kept for the programs that call them; they do nothing.
void PUSH_NON_ATR(void);
void WRITE_ATR(const void* value);
void POP_ATR(void);

}  // extern "C"
