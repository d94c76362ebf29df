// Hatch library stand-in: a hatch object is made for an extent, given line
// families (or a symbol pattern) and hands out the hatch lines one at a
// time, in a stable order. Every call answers a 32-bit status (0 done),
// except EXGEOC_CreateHatch, which answers the handle (0 failure).
//
// The extent (the 24-byte header): three reals, the centre x, y and the
// radius of the circle the lines must cover.
//
// A line family (EXGEOC_LINEPAT, 83 bytes): the origin (x, y), the
// direction angle (radians) and the spacing of the family's parallel
// lines; the dash table of ten 4-byte real lengths, alternately drawn and
// left out, starting with a drawn one and ending at the first length not
// above 0 (a first length not above 0: solid). Dashes are laid from the
// origin's foot on each line, so they line up from line to line.
//
// A symbol pattern (EXGEOC_SYMBPAT): placements on a grid from the
// reference point: along the row direction (angle) every `step`, rows
// every `row_step` apart, each row shifted by `row_shift` more than the
// one before; each placement gives the lines of the symbol of the shape
// number n: 1 a cross of two lines, 2 a square outline of four lines, 3 one
// dash along the row, each `size` across and turned with the rows.
//
// Order: family by family as given; in a family the lines from the
// right-hand side of the direction to the left, each line's dashes in the
// line's direction. Symbols: row by row, placements along the row, the
// lines of each placement in the order above.
//
// Limits: 1 to 4 families; a spacing (or symbol step) that is not a finite
// positive number, a non-finite value or an extent that would take more
// than EXGEOC_MAX_LINES lines is refused with a status and the object then
// gives no lines.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

enum {
  EXGEOC_DONE = 0,
  EXGEOC_NO_HATCH = 1,    // the handle names no hatch object
  EXGEOC_BAD_PATTERN = 2,  // a count, spacing, shape or value out of range
  EXGEOC_TOO_MANY = 3,     // more than EXGEOC_MAX_LINES lines
  EXGEOC_NO_MORE = 4,      // EXGEOC_RepHatchBreakLine: every line given
};
enum { EXGEOC_MAX_LINES = 200000, EXGEOC_MAX_FAMILIES = 4 };

// The extent of a hatch.
struct QOR_PACKED EXGEOC_HEADER {
  double cx, cy, r;
};
QOR_RECORD(EXGEOC_HEADER, 24);

// One line family, and the record each hatch line comes back in (the
// family's entry with the line's ends in place of origin, angle and
// spacing).
struct QOR_PACKED EXGEOC_LINEPAT {
  int16_t pen;          // line attribute values, passed through
  uint8_t width;
  float dashes[10];     // 3
  int32_t kind;         // 43
  int32_t one;          // 47
  double x, y;          // 51: origin; a returned line's first end
  double angle, spacing;  // 67: a returned line's second end
};
QOR_RECORD(EXGEOC_LINEPAT, 83);
QOR_OFFSET(EXGEOC_LINEPAT, dashes, 3);
QOR_OFFSET(EXGEOC_LINEPAT, x, 51);

// A symbol pattern: the count as the caller passes it, the reference
// point and seven reals of placement.
struct QOR_PACKED EXGEOC_SYMBPAT {
  int32_t n;
  double ref_x, ref_y;
  double angle, step, row_step, row_shift, size, unused[2];
};
QOR_RECORD(EXGEOC_SYMBPAT, 76);

int32_t EXGEOC_CreateHatch(const EXGEOC_HEADER* header);
int32_t EXGEOC_SetHatchLinePat(int32_t handle, int32_t n, const EXGEOC_LINEPAT* entries);
int32_t EXGEOC_SetHatchSymbPat(int32_t handle, int32_t n, const EXGEOC_SYMBPAT* block);
// The next line: its 0-based family index (0 for symbols) and the record;
// EXGEOC_NO_MORE when every line was given.
int32_t EXGEOC_RepHatchBreakLine(int32_t handle, int32_t* index, EXGEOC_LINEPAT* line);
int32_t EXGEOC_DisposeHatch(int32_t handle);
}
