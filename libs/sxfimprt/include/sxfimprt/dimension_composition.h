// The composition of a dimension into dimension-line pieces: the line is
// cut at the arrow tips into a start piece, a middle piece and an end
// piece, each carrying the arrows of its ends. The roles of the two
// arrows (which lies on the start side, their directions, whether a tip
// leaves the line's end) are decided by the dimension kind; the codes of
// the pieces and the pieces themselves follow from them alike for linear,
// diameter and angular dimensions.
#pragma once

#include <sxfimprt/numeric.h>

#include <common_lib/sxf_records.h>
#include <dfaccess/dfaccess.h>

#include <cstdint>
#include <vector>

namespace sxfimprt {

// The arrows of a dimension as its kind sees them. Arrow numbers are the
// SXF ones (1, 2); with one arrow it is both the start and the end side.
struct DimensionRoles {
  int arrows = 0;                      // 0, 1 or 2 present
  int start_side = 0, end_side = 0;    // arrow numbers
  bool p = false, q = false;           // the start-side tip off the line start, the end-side tip off its end
  int a = 0, b = 0;                    // directions of the start-side and end-side arrows (1, 2, else 0)
  bool s1 = false, s2 = false, e1 = false, e2 = false;  // shape codes 1-3 and 2-3 of the two sides
};

// The codes of the start piece, the middle piece (one or two codes) and
// the end piece: 9 no piece, 0 no arrow, else the sign is the arrow's
// orientation flag (+ 1, - 2) and, for a middle piece of one code, the
// magnitude says where the arrows are (1 first end, 2 second, 3 both).
struct PieceCodes {
  int ls = 9, m = 9, m2 = 9, le = 9;
};

// The code of the opposite end: 1 -> -2, 2 -> -1, -1 -> 2, -2 -> 1,
// 3 -> -2 / -1 and -3 -> 2 / 1 by the flag (1 / 0), others unchanged.
int flip(int flag, int code);

PieceCodes compose_codes(const DimensionRoles& roles);

// Where a piece end lies.
enum class PieceEnd { kLineStart, kLineEnd, kStartTip, kEndTip };

// One piece: its two ends, the arrow (number, 0 none) and orientation flag
// at each, and the 17-byte dimension tail (byte 0 is 0 for a piece).
struct DimensionPiece {
  PieceEnd from = PieceEnd::kLineStart, to = PieceEnd::kLineEnd;
  int arrow_first = 0, arrow_second = 0;
  int16_t flag_first = 1, flag_second = 1;
  uint8_t tail[17] = {};
};

// The pieces of a dimension in the order they are written; one whole
// piece without arrows when no arrow is present.
std::vector<DimensionPiece> compose_pieces(const DimensionRoles& roles);

// The radius dimension's own decision: one arrow at most, cut at its tip.
// `direction` the SXF direction code, `shape` the shape code, `present`
// whether the arrow is there; `at_start`, `at_end` whether the tip lies
// at the line's start or end.
std::vector<DimensionPiece> compose_radius_pieces(bool present, int direction, int shape, bool at_start, bool at_end);

// Arrow 1's direction code as it is, arrow 2's exchanged (1 and 2 only,
// else 0).
int arrow_direction(int number, int32_t code);

// The directions and shape tests of the two sides, once `arrows`,
// `start_side` and `end_side` of the roles are set.
void side_codes(DimensionRoles& roles, const sxf::Arrow* arrows);

// The arrow fields of one end of a dimension element at `at` (kind, flag,
// size): kind 0, flag 1 and size 1 without an arrow (`number` 0).
void put_dimension_arrow(db_element_ex& rec, size_t at, const sxf::Arrow* arrows, int number, int16_t flag);

// A projection line (kind 2) from its placed start to its placed end, and
// its dimension tail: its number, then its placed reference point.
void projection_line(const PlacementTransform& placement, const sxf::Projection& line, int number,
                     db_element_ex& rec, uint8_t tail[17]);

}  // namespace sxfimprt
