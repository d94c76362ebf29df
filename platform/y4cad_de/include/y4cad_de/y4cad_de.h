// Y4CAD_DE: primitive input over the drawing-database interface. The
// elements at a picked point in turn, the shape record of one element, and
// its length or its direction at the pick.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4cad_de/dimmode.h"

extern "C" {

// The shape record of one element (157 bytes): the primitive kind, layer,
// view field and pen, then the kind's values (reals at 8, 16, 24, ...):
//
//   1 point, 9 mark        x, y
//   2 line, 11 dimension   start x, y, end x, y
//   3 arc, 12 arc dim.     start, middle and end point (three-point arc)
//   4 circle, 5 disc       centre x, y, radius
//   6 polyline, 10 leader  the segment nearest the pick (start x, y, end
//                          x, y), the whole length at 40, the number of
//                          vertices (int32) at 48
//   7 string               start x, y, end x, y, direction; the text at 64
//   8 centred string       x, y, direction; the text at 64
//   18 clothoid            the element's 13 values as stored
//
// The text of a string is length-prefixed (up to 80 bytes, 81 at 64). The
// line kinds carry the line-type record `ltype` at 112 (45 bytes: line
// kind i16, segment count u8, ten 4-byte segment lengths, name number
// i16). Other kinds carry the head only; unused bytes are zero.
struct QOR_PACKED SHAPREC {
  int16_t pkd;
  int16_t layno;
  int16_t vfno;
  int16_t penno;
  uint8_t data[149];
};
QOR_RECORD(SHAPREC, 157);
QOR_OFFSET(SHAPREC, data, 8);

inline constexpr int kShapTextAt = 64;   // offset of a string's text
inline constexpr int kShapLtypeAt = 112;  // offset of the line-type record

// The next element at (x, y) within `radius` after `candidate` (0 starts
// the walk), in the order the drawing's pick gives them, and its primitive
// kind; candidate -1 when there is none.
void INP_PRM_GET(uint8_t* dbcb, double x, double y, double radius, int32_t* candidate,
                 int32_t* kind);
// The shape record of an element; the pick decides the segment of a
// polyline. An element that cannot be read gives a record of zeros.
void PRM_SHAP_GET(uint8_t* dbcb, int32_t element, double x, double y, double radius,
                  SHAPREC* shape);
// The start of an edit command's primitive reads and writes. The reads
// and writes of this library keep nothing between calls, so there is
// nothing to set up: it returns at once.
void DB_PRM_READ_WRITE_INIT(void);
// Mode 1: the element's length in `second` (lines, arcs, circles,
// polylines, dimension lines). Mode 5: its direction at the pick as
// (dx, dy) in (first, second) (lines, polylines, dimension lines,
// strings). Other kinds and modes leave both as they are.
void PRM_LENG_GET(double* first, double* second, int32_t mode, const SHAPREC* shape);

}  // extern "C"
