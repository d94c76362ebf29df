// DBSRV: the element rewrite of the repair and of the attribute change,
// and the paper and move operations of the repair.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The line-kind block of the expanded element record (from offset 8).
struct QOR_PACKED DB_LTYPE_REC {
  int16_t lno;
  uint8_t segcnt;
  float segs[10];
  uint8_t name[256];  // zero-terminated line-kind name; empty here
};
QOR_RECORD(DB_LTYPE_REC, 299);

// Rewrites element `position` with the values that are 0 or above (height:
// 0.0 or above; -1 keeps the element's own): layer, colour, paint colour,
// line-width number, line kind, text height, each where the element's kind
// carries it. A fill 2 passes the values on to the members of its boundary
// blocks and, for a hatch, to its hatch lines. Before the first change,
// when `break_point` is still false, an undo break point is set and the
// flag raised. The element is written back even when no value applies.
// `dbcb` is a copy of the caller's block; `changed` tells whether the
// element was reached and written.
void DB_CHANGE_ATTR(uint8_t* dbcb, int32_t position, int32_t layer, int32_t colour, int32_t paint,
                    int32_t width, int32_t line_kind, double height, bool* break_point, bool* changed);
// The pen number of `pen` with its colour number and/or width number
// replaced (below 0: the pen's own).
int16_t DB_CREATE_PENNO(uint8_t* dbcb, int16_t pen, int32_t colour, int32_t width);
// A line-kind record for line kind `kind` with the drafting mode's spacing.
void DB_SET_LTYPE(uint8_t* dbcb, int16_t kind, DB_LTYPE_REC* ltype);
// Sets the paper to (0, 0)-(width, height): size, frame, view field 1 and
// the 5-point frame polyline on layer 0 as element 1.
void DB_PUT_PSIZE(uint8_t* dbcb, double height, double width);
// Moves every element of the drawing by (dx, dy), layer by layer.
void DB_MOVE_GENTEN(uint8_t* dbcb, double dx, double dy);

}  // extern "C"
