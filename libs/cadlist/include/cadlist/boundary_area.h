// Unit-district areas from boundary coordinates: the area of a polygon by
// the coordinate (trapezoid) formula with the rounding of the lists, and
// the joining of open boundary pieces into closed rings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cadlist {

// A point as the figure database stores it (first and second coordinate).
struct XY {
  double x = 0;
  double y = 0;
};

inline constexpr int kRingPoints = 4000;  // distinct points of one ring
inline constexpr int kBoundaryPieces = 1000;

// The area of the polygon of `points` (at least 3): coordinates rounded
// half up to 3 decimals, each difference and sum to 3, the running sum of
// products to 6, the half of its magnitude to 7, then to `d` decimals.
double KAKU_ALL_MEN(const std::vector<XY>& points, int32_t d);

// An open boundary piece: the numbers of its first and last point and its
// points in stored order (first to last).
struct BoundaryPiece {
  int32_t first = 0;
  int32_t last = 0;
  std::vector<XY> points;
};

struct Ring {
  std::vector<XY> points;  // each point once, the origin not repeated
  bool too_many = false;   // more than kRingPoints distinct points: no area
};

// The closed rings of one district's pieces (in table order): from each
// piece not yet taken, the following pieces are joined at equal point
// numbers (a piece is taken forward when its first point meets the open
// end, else reversed when its last point does) until the ring comes back
// to its origin. Pieces that close no ring give nothing.
std::vector<Ring> JOIN_RINGS(std::vector<BoundaryPiece> pieces);

// The message for a ring of too many points of district `code`.
std::string ring_limit_message(int32_t code);

}  // namespace cadlist
