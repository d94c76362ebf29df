// Y4DBCAL: element data: coordinates, contour points, Bezier points, buffer blocks,
// fill-hole headers, ready-made line and text elements and sets.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// ------------------------------------------------------------ vertices
// The vertices of a polyline, leader or Bezier curve (16 bytes: x, y) and
// of a contour (32 bytes, below) are read and written one at a time at the
// cursor, after the element's fixed part, as DB_GET and DB_PUT move bytes.
// The readers answer rtn1: 0 while a whole vertex was read (the outputs are
// set only then), 2 when fewer bytes were left (the element is done), 3 not
// found; callers test DB_RTN after each read. The writers answer as DB_PUT.

// A contour vertex: the point, the tangent direction there, and the two
// curve values of the segment that follows (4-byte reals).
struct QOR_PACKED DBCAL_CONTA_POINT {
  double x;
  double y;
  double dang;
  float params;
  float parame;
};
QOR_RECORD(DBCAL_CONTA_POINT, 32);

uint8_t DB_COORD_READ(uint8_t* dbcb, double* x, double* y);
uint8_t DB_COORD_WRITE(uint8_t* dbcb, double x, double y);
uint8_t DB_CONTA_POINT_READ(uint8_t* dbcb, DBCAL_CONTA_POINT* point);
uint8_t DB_CONTA_POINT_WRITE(uint8_t* dbcb, const DBCAL_CONTA_POINT* point);
// Bezier points: `size` 16 (one point: two reals) or 48 (a point and the
// two control points that follow it: six reals); any other size writes
// nothing and answers 3.
uint8_t DB_PUT_BEZI(uint8_t* dbcb, const double* points, int16_t size);

// ------------------------------------------------------------ buffer blocks
// Brackets a run of changes whose redraw the view gathers into one; the
// drawing itself and the undo journal are not touched (an undo step is
// marked with DEF_BREAK_POINT).
void DB_BUFFER_START(uint8_t* dbcb);
void DB_BUFFER_END(uint8_t* dbcb);

// ------------------------------------------------------------ fill-hole header
// A fill (kind 16) keeps after its last whole 50-byte boundary record a
// hole header of fewer than 50 bytes, whose first int32 names the element
// (a block, negative when reversed) that lists the fill's holes. Answers
// true and the header's first 48 bytes (zero padded) when the element is a
// live fill with a header of at least 4 bytes; false otherwise, the header
// zeroed. The caller's cursor does not move.
uint8_t DB_GET_FILLHOLE_HEADER(uint8_t* dbcb, int32_t number, uint8_t* header48);

// ------------------------------------------------------------ ready-made elements
// A line or a string written with its attribute values. `number` 1 and
// above rewrites that element when it exists; otherwise (and for 0 or
// below) a new element is appended. A negative layer or pen takes the
// drawing's current setting for the kind; a negative line type the current
// line type with its two default segments, otherwise the line type with
// the first two dash values as its segments; a negative font the current
// font together with its current size. The view-field number is kept only
// in the older product's drawings (0 otherwise). The text is length-
// prefixed; at most 80 bytes are written (never a split character).
// Answer: the element's number; -1 when the drawing is not open.
int32_t DB_LINE_APUT(uint8_t* dbcb, int32_t number, int16_t layer, int16_t vfno, int16_t pen, int16_t ltype,
                     double d1, double d2, double d3, double x1, double y1, double x2, double y2);
int32_t DB_MOJI_APUT(uint8_t* dbcb, int32_t number, int16_t layer, int16_t vfno, int16_t pen, int16_t font,
                     double size, double sx, double sy, double ex, double ey, double dir, const uint8_t* text);

// ------------------------------------------------------------ sets
// Appends a set element (kind 13): the value, the name (length-prefixed,
// blank padded to 16 characters), a 40-byte block holding v, first, last
// and the collect flag, then the members: the numbers first .. last, or
// with `collect` only those of them that are sets (nothing is written when
// there are none). Answers 0; -1 when the drawing is not open.
int16_t DB_PRMSET_MAKE(uint8_t* dbcb, int16_t value, const uint8_t* name, int32_t v, int32_t first,
                       int32_t last, uint8_t collect);
// Deletes a set element with its members (a member set with its own
// members); an element that is not a set is left alone. Answers 0; -1 when
// the drawing is not open.
int16_t DB_PRMSET_DEL(uint8_t* dbcb, int32_t number);
// The next set after `number` (0 or below: the first set); -1 when there
// is none or the drawing is not open. Sets named "寸法線" and "引き出し線"
// are passed over unless byte 175 of the control block is 1.
void SCH_SET(uint8_t* dbcb, int32_t* number);
// The first set whose name (length-prefixed, compared blank padded to 16
// characters) is `name`; -1 when there is none.
void SCH_SET_NAME(uint8_t* dbcb, const uint8_t* name, int32_t* number);
// Shows an element in the view. The view side is not part of this build:
// nothing is drawn and the drawing does not change.
void ID_OUT(uint8_t* dbcb, int32_t number);

}  // extern "C"
