// The longitudinal section of the drawing: its origin, start distance,
// datum ranges and scale factors, and the conversions between (added
// distance, elevation) and drawing coordinates.
#pragma once

#include <cstdint>
#include <vector>

namespace bmelvnot {

struct DatumRange {
  double end = 0;    // end added distance
  float datum = 0;   // datum height up to it
};

struct Longitudinal {
  double origin_x = 0, origin_y = 0;
  double start = 0;                 // start added distance
  std::vector<DatumRange> ranges;   // at most 10, in table order
  double hfactor = 1, vfactor = 1;  // 1000 / the layer's horizontal and vertical scales
};

inline constexpr int kMaxRanges = 10;

// From road drawing condition kinds 10 (origin x, y and start as real8 at
// 0, 8, 16; the count byte at 101, the ranges from 102: real8 end, real32
// datum) and 13 (an x offset, real32 at 0). A count above 10 takes 10.
Longitudinal from_conditions(const uint8_t* kind10, const uint8_t* kind13);

// The datum height at added distance d (BASE_DL_GET): from the start on
// (within 0.00001) the first range whose end is not below d - 0.00001;
// before the start or past the last end, the last range's datum (0 without
// ranges).
float BASE_DL_GET(const Longitudinal& l, double d);

// (added distance, elevation) to the drawing and back.
void JTI_Z_TO_ZMN(const Longitudinal& l, double& x, double& y);
void ZMN_Z_TO_JTI(const Longitudinal& l, double& x, double& y);

// An added distance before the start becomes the start (-1), one past the
// last range's end that end (1); 0 when it stays.
int clamp_distance(const Longitudinal& l, double& d);

}  // namespace bmelvnot
