// Y4DBCAL (with Y4DBCALS and Y4XDBCAL): the drawing-database interface of
// the task programs, converters and libraries. One library answers for the
// three names.
//
// Every call takes the caller's 284-byte control block DBCB first. The
// drawing a block designates is named by its db_id (DBCB offset 256); the
// element cursor lives in the block (offsets 258-283), so copies of a block
// walk the same drawing with their own cursors.
//
//   DB_OPEN(dbcb, "********") (or "****************", any name made only of
//     asterisks) opens the drawing the host has open and lends to the task:
//     the host serves it as the drawing-database server "DBCALSRV"; every
//     call travels there as one 736-byte command block.
//   DB_OPEN(dbcb, path) and DB_OPEN_LONG(dbcb, path) open a drawing file in
//     an engine slot of this process (a missing file is created with 4000
//     pages; DB_OPEN_LONG_LENGTH creates it with 4000, 8000 or 32000);
//     DB_CLOSE writes it back.
//
// Calls on a block whose drawing is not open answer an error (cursor calls:
// rtn1 3 "not found"; 16-bit results -1; booleans false) and change nothing.
//
// Arguments follow the drawing-file access library DFACCESS where it has a
// twin of the call (same order, same answers); texts are zero-terminated
// (char*) or length-prefixed (uint8_t*, length byte first) as marked.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

inline constexpr int kDbcalDbcbSize = 284;
inline constexpr int kDbcalDbIdOffset = 256;

// The view-field record as the calls pass it: number, name (length byte and
// 16 characters), the 72-byte transform (nine reals).
struct QOR_PACKED DBCAL_VFIELD {
  int16_t number;
  uint8_t name[17];
  uint8_t block[72];
};
QOR_RECORD(DBCAL_VFIELD, 91);

// The expanded element record of DB_READ_EX2 / DB_WRITE_EX2 (and the older
// record of DB_READ_EX / DB_WRITE_EX, same size): kind, layer, view field,
// then the attribute values spelled out and the kind's data, at the offsets
// of the drawing-file access library's record.
struct QOR_PACKED DBCAL_ELEMENT {
  int16_t kind;
  int16_t layno;
  int16_t vfno;
  uint8_t body[406];
};
QOR_RECORD(DBCAL_ELEMENT, 412);

// The compact record of DB_READ / DB_WRITE (kinds 1 to 28 but 14): kind,
// layer, view field, the attribute values in their short form from 6 (face
// values at 34 and 36, arrow values from 34), then the kind's data.
struct QOR_PACKED DBCAL_COMPACT {
  int16_t kind;
  int16_t layno;
  int16_t vfno;
  uint8_t body[294];
};
QOR_RECORD(DBCAL_COMPACT, 300);

// ------------------------------------------------------------ open, save, close
// Result 0 opened (db_id set), -1 not (db_id -1), kDbOpenElsewhere (db_id
// -1) when another process holds the drawing file open for writing: a
// drawing file is open in one process's engine slot at a time, so that no
// two write their states over each other. Readers (DFACCESS's read-only
// opens) are not held back.
inline constexpr int16_t kDbOpenElsewhere = -3;
int16_t DB_OPEN(uint8_t* dbcb, const char* name);
int16_t DB_OPEN_LONG(uint8_t* dbcb, const char* path);
int16_t DB_OPEN_LONG_LENGTH(uint8_t* dbcb, const char* path, int16_t capacity);
// Skeleton access on a block already opened.
void DB_OPEN_SKL(uint8_t* dbcb);
int16_t DB_CLOSE(uint8_t* dbcb);
// Saves the drawing and answers its file name (length-prefixed, 16 or 80
// characters; empty when the save failed).
void DB_SAVE(uint8_t* dbcb, uint8_t* name16);
void DB_SAVE_LONG(uint8_t* dbcb, uint8_t* name80);
// Pages of the drawing: kind 1 those in use, kind 0 the free ones.
int32_t GET_DB_PAGE_COUNT(uint8_t* dbcb, int16_t kind);
uint8_t GET_ZUMEN_UPDATE_FLG(uint8_t* dbcb);
void SET_ZUMEN_UPDATE_FLG(uint8_t* dbcb);

// ------------------------------------------------------------ element cursor
// The cursor calls answer rtn1: 0 on a live element, 1 at the append
// position, 2 short read or data appended, 3 not found.
uint8_t DB_HEAD(uint8_t* dbcb);
uint8_t DB_EOF(uint8_t* dbcb);
uint8_t DB_SEEK(uint8_t* dbcb, int32_t number);
uint8_t DB_SKP(uint8_t* dbcb);
uint8_t CUT_SKP(uint8_t* dbcb);
// 0 and the element number while on an element; behind the last, 1 and the
// number the next element appended takes.
int16_t DB_RTN(uint8_t* dbcb, int32_t* number);
uint8_t DB_GET(uint8_t* dbcb, void* buffer, int16_t count);
uint8_t DB_PUT(uint8_t* dbcb, const void* data, int16_t count);
void DB_REST_RECORD(uint8_t* dbcb, int16_t* rest);
uint8_t DB_IDDEL(uint8_t* dbcb, int32_t number);
void REP_PRM_STATUS(uint8_t* dbcb, int32_t number, int16_t* length, uint8_t* deleted,
                    uint8_t* written, int16_t* kind, int16_t* layer, int16_t* vfno);
// The 82-byte string item of a text element (16-bit length, up to 80
// bytes): read into a length-prefixed, zero-terminated 82-byte buffer;
// written from a length-prefixed text (up to 83 bytes).
void DB_STR_READ(uint8_t* dbcb, uint8_t* out);
void DB_STR_WRITE(uint8_t* dbcb, const uint8_t* text);

// The fixed part of the current element as an expanded record (attribute
// numbers turned into their values); the cursor stands after it, and a
// variable part (vertices) follows with DB_GET. Result 0, -1 not open.
int16_t DB_READ_EX2(uint8_t* dbcb, DBCAL_ELEMENT* rec);
// Writes the fixed part at the cursor (after DB_EOF: a new element), the
// attribute values found or added as table entries. Result 0, -1 not open.
int16_t DB_WRITE_EX2(uint8_t* dbcb, const DBCAL_ELEMENT* rec);
// The older record: kinds 11 and 12 carry one arrow kind, a position code
// (1 start, 2 end, 3 both; negative: reversed) and one size at 307..318,
// and their data from 319.
int16_t DB_READ_EX(uint8_t* dbcb, DBCAL_ELEMENT* rec);
int16_t DB_WRITE_EX(uint8_t* dbcb, const DBCAL_ELEMENT* rec);
// The compact record; the third argument of DB_READ is not read.
int16_t DB_READ(uint8_t* dbcb, DBCAL_COMPACT* rec, int16_t unused);
int16_t DB_WRITE(uint8_t* dbcb, const DBCAL_COMPACT* rec);

// ------------------------------------------------------------ attributes
// Find or add: the number of the table entry holding the values.
int16_t ATT_PNT(uint8_t* dbcb, int16_t pen);
int16_t ATT_LINE(uint8_t* dbcb, int16_t pen, int16_t kind, double a, double b, double c);
int16_t ATT_LINE_EX(uint8_t* dbcb, int16_t pen, int16_t kind, uint8_t nseg, const float* segs10);
int16_t ATT_FACE(uint8_t* dbcb, int16_t pen, int16_t pattern);
int16_t ATT_SYMB(uint8_t* dbcb, int16_t pen, int16_t font, double size);
int16_t ATT_SYMB_EX(uint8_t* dbcb, int16_t pen, int16_t font, double size, double ratio, uint8_t italic);
int16_t ATT_MARK(uint8_t* dbcb, int16_t pen, int16_t mark, double size);
int16_t ATT_ARROW(uint8_t* dbcb, int16_t kind, int16_t code, double size);
int16_t ATT_ARROW_EX(uint8_t* dbcb, int16_t skind, int16_t spos, double ssize, int16_t ekind,
                     int16_t epos, double esize);
// A line attribute with its segments and line-type name (zero-terminated,
// up to 255 bytes; empty: none).
int16_t ATT_LINE_DETAIL(uint8_t* dbcb, int16_t pen, int16_t kind, uint8_t nseg, const float* segs10,
                        const char* name);
int16_t ATT_SYMB_DETAIL(uint8_t* dbcb, int16_t pen, int16_t font, double size, double ratio, double slant,
                        uint8_t base, double spacing);
// Read back by number; result 0 (unknown numbers answer the defaults).
int16_t GET_ATT_PNT(uint8_t* dbcb, int16_t no, int16_t* pen);
int16_t GET_ATT_LINE(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* kind, double* a, double* b, double* c);
int16_t GET_ATT_LINE_EX(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg,
                        float* segs10);
int16_t GET_ATT_FACE(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* pattern);
int16_t GET_ATT_SYMB(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* font, double* size);
int16_t GET_ATT_SYMB_EX(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* font, double* size,
                        double* ratio, uint8_t* italic);
int16_t GET_ATT_MARK(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* mark, double* size);
int16_t GET_ATT_ARROW(uint8_t* dbcb, int16_t no, int16_t* kind, int16_t* code, double* size);
int16_t GET_ATT_ARROW_EX(uint8_t* dbcb, int16_t no, int16_t* skind, int16_t* spos, double* ssize,
                         int16_t* ekind, int16_t* epos, double* esize);
// name: 258-byte zero-terminated output.
int16_t GET_ATT_LINE_DETAIL(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg,
                            float* segs10, char* name);
int16_t GET_ATT_SYMB_DETAIL(uint8_t* dbcb, int16_t no, int16_t* pen, int16_t* font, double* size,
                            double* ratio, double* slant, uint8_t* base, double* spacing);

// ------------------------------------------------------------ layers
void MAX_LAYER(uint8_t* dbcb, int16_t* max);
void NXT_LAYER(uint8_t* dbcb, int16_t layer, int16_t* next, int16_t* status);
// The first free layer number.
void GET_LYNO(uint8_t* dbcb, int16_t* layer);
// name: 17 bytes, length-prefixed; status 0 when the layer is defined.
void REP_LAYER(uint8_t* dbcb, int16_t layer, uint8_t* name, int16_t* v1, int16_t* v2, void* block72,
               int16_t* status);
void DEF_LAYER(uint8_t* dbcb, int16_t layer, const uint8_t* name, int16_t v1, int16_t v2, const void* block72);
// name: 258-byte zero-terminated output; flag: 1 (the display flags of a
// layer belong to the view side).
void REP_LAYER_EX(uint8_t* dbcb, int16_t layer, char* name, int16_t* colour, int16_t* v1, int16_t* v2,
                  void* block72, uint8_t* flag, int16_t* status);
void DEF_LAYER_EX(uint8_t* dbcb, int16_t layer, const char* name, int16_t flag, int16_t v1, int16_t v2,
                  const void* block72, int16_t colour);
int16_t DEL_LAYER(uint8_t* dbcb, int16_t layer);
// Layer-group names 0 to 10: 17 bytes, length-prefixed.
void GET_GNAME(uint8_t* dbcb, int16_t index, uint8_t* name);
void SET_GNAME(uint8_t* dbcb, int16_t index, const uint8_t* name);
// Long group names: 258-byte zero-terminated buffer; true when found.
uint8_t GET_GNAME_EX(uint8_t* dbcb, int16_t index, char* buf);
void SET_GNAME_EX(uint8_t* dbcb, int16_t index, const char* text);
void TRNPW(uint8_t* dbcb, int16_t layer, double x, double y, double* X, double* Y);
void TRNWP(uint8_t* dbcb, int16_t layer, double x, double y, double* X, double* Y);

// ------------------------------------------------------------ mode information
// The 2048-byte mode block; 0 done, -1 outside the block or not open.
int16_t GET_MODE_INF(uint8_t* dbcb, int16_t offset, void* buffer, int16_t length);
int16_t PUT_MODE_INF(uint8_t* dbcb, int16_t offset, const void* data, int16_t length);

// ------------------------------------------------------------ view fields
void MAX_VFNO(uint8_t* dbcb, int16_t* number);
void REP_VFIELD(uint8_t* dbcb, int16_t number, DBCAL_VFIELD* out);
void REP_VFIELD2(uint8_t* dbcb, int16_t number, uint8_t* star, DBCAL_VFIELD* out);
void DEF_VFIELD(uint8_t* dbcb, int16_t number, const uint8_t* name, const void* block72);
// The first free view number; the number of the view of a name (16
// characters, length-prefixed; 0 none); a view switched off; deleted (0
// done, -1 no such view); defined from a record, with "*" in the 16th
// name byte when `star` is 1; points rotated into and out of a view.
void GET_VFNO(uint8_t* dbcb, int16_t* number);
void SCH_VFIELD(uint8_t* dbcb, const uint8_t* name, int16_t* number);
void DEF_CFIELD(uint8_t* dbcb, int16_t number);
int16_t DEL_VFIELD(uint8_t* dbcb, int16_t number);
void DEF_VFIELD2(uint8_t* dbcb, int32_t star, const DBCAL_VFIELD* field);
void TRNAV(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y);
void TRNVA(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y);
void DB_ZUBAN_GET(uint8_t* dbcb, int16_t* number);
// The current view belongs to the view side: nothing is changed.
void DB_ZUBAN_SET(uint8_t* dbcb, int16_t number);
void TRNPE(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y);
void TRNEP(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y);

// ------------------------------------------------------------ drawing header and paper
void SET_VERSION(uint8_t* dbcb, int16_t version);
void GET_VERSION(uint8_t* dbcb, int16_t* version);
// Names: 17 bytes, length-prefixed.
void SET_SYSNAM(uint8_t* dbcb, const uint8_t* name, int16_t number);
void GET_SYSNAM(uint8_t* dbcb, uint8_t* name, int16_t* number);
void SET_PNAME(uint8_t* dbcb, const uint8_t* name, int16_t number);
void GET_PNAME(uint8_t* dbcb, uint8_t* name, int16_t* number);
void SET_SELNAM(uint8_t* dbcb, const uint8_t* name);
void GET_SELNAM(uint8_t* dbcb, uint8_t* name);
void SET_PFRAME(uint8_t* dbcb, double x1, double y1, double x2, double y2);
void GET_PFRAME(uint8_t* dbcb, double* x1, double* y1, double* x2, double* y2);
void SET_PSIZE(uint8_t* dbcb, double x1, double y1, double x2, double y2);
void GET_PSIZE(uint8_t* dbcb, double* x1, double* y1, double* x2, double* y2);
// Paper message: 61 bytes, length-prefixed.
void SET_PMSG(uint8_t* dbcb, const uint8_t* text);
void GET_PMSG(uint8_t* dbcb, uint8_t* text);

// ------------------------------------------------------------ pens, colours, line widths
uint8_t DB_GET_PENINFO(uint8_t* dbcb, int16_t pen, int16_t* width_no, int16_t* colour_no);
void DB_PUT_PENINFO(uint8_t* dbcb, int16_t pen, int16_t second, int16_t colour_no);
int16_t DB_REP_PENNUMBER(uint8_t* dbcb, int16_t colour_no, int16_t width_no);
// Colour entries: 4 bytes (red, green, blue, flag).
uint8_t DB_GET_COLORINFO(uint8_t* dbcb, int16_t colour, uint8_t* rgbf);
void DB_PUT_COLORINFO(uint8_t* dbcb, int16_t colour, const uint8_t* rgbf);
int16_t DB_SEARCH_COLORINFO(uint8_t* dbcb, uint8_t r, uint8_t g, uint8_t b);
// Line width n (1 ..): the width (real32) and its unit byte.
uint8_t DB_GET_LWIDTHINFO(uint8_t* dbcb, int16_t n, float* width, uint8_t* pixel);
void DB_PUT_LWIDTHINFO(uint8_t* dbcb, int16_t n, float width, uint8_t pixel);
int16_t DB_REP_LWIDTHMAX(uint8_t* dbcb);
int16_t DB_ADD_LWIDTHINFO(uint8_t* dbcb, float width, uint8_t pixel);
uint8_t DB_DEL_LWIDTHINFO(uint8_t* dbcb, int16_t n);
// Fill (paint) colours 0 to 255: 4 bytes each; the get answers true when set.
uint8_t DB_GET_FILLCLRINFO(uint8_t* dbcb, int16_t index, uint8_t* rgbf);
void DB_PUT_FILLCLRINFO(uint8_t* dbcb, int16_t index, const uint8_t* rgbf);

// Stores the colour, pen and line-width tables in the drawing (kind -1 all
// three, 1 colours, 2 pens, 7 widths).
void DB_EXTABLE_SAVE(uint8_t* dbcb, int16_t kind);

// ------------------------------------------------------------ extended data of elements
// Tagged items of an element (at most 300 bytes move in one call). The get
// answers the byte count copied (0 none).
int16_t DB_PUT_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag, const void* data, int16_t length);
int16_t DB_GET_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag, void* buf, int16_t length);
uint8_t DB_REP_PRIM_EXDATA(uint8_t* dbcb, uint8_t first, int32_t number, int32_t* tag, int16_t* length);
int16_t DB_DEL_PRIM_EXDATA(uint8_t* dbcb, int32_t number, int32_t tag);

// ------------------------------------------------------------ extended-data tables
// Records of the drawing's extended-data tables by kind and position (at
// most 400 bytes a call): got the bytes moved, status 0 done.
void DB_GET_EX(uint8_t* dbcb, int16_t kind, int32_t* number, void* buf, int16_t length, int16_t* got,
               int16_t* status);
void DB_PUT_EX(uint8_t* dbcb, int16_t kind, int32_t* number, const void* data, int16_t length, int16_t* put,
               int16_t* status);
// The extended name table: the number of a name (added when new), and the
// name of a number (258-byte zero-terminated buffer; result above 0 when
// found).
int16_t DB_PUT_NAME_EX(uint8_t* dbcb, const char* text);
int16_t DB_GET_NAME_EX(uint8_t* dbcb, int16_t number, char* buf);

// ------------------------------------------------------------ undo blocks
// DB_BLOCK_START opens an undo block (and forgets the previous one),
// DEF_BREAK_POINT marks a step, DB_STEP_RECOVER takes the drawing back to
// the last break point (to the block's start when there is none),
// DB_BLOCK_END closes the block (it can still be taken back).
void DB_BLOCK_START(uint8_t* dbcb);
void DEF_BREAK_POINT(uint8_t* dbcb);
void DB_STEP_RECOVER(uint8_t* dbcb);
void DB_BLOCK_END(uint8_t* dbcb);
// The elements of the last step, newest first: their numbers, then -2 at
// the step's mark or -1 at the start of the journal (-1 also when the
// drawing is not open).
void UNDO_LIST_POP_START(uint8_t* dbcb);
void UNDO_LIST_POP(uint8_t* dbcb, int32_t* number);

// ------------------------------------------------------------ view output
// Drawing on the view: y4dbcal/view.h. Picking: y4dbcal/pick.h.

}  // extern "C"

// The further families of calls, one header each.
#include "y4dbcal/derived.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/files.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/view.h"
