/*
 * Reads the section's geometry from the condition records and converts between section and drawing
 * coordinates, both ways through the datum that BASE_DL_GET finds for the distance.
 */
#include "longitudinal.h"

#include "qcore/record.h"

namespace bmelvnot {

Longitudinal from_conditions(const uint8_t* kind10, const uint8_t* kind13) {
  Longitudinal l;
  l.origin_x = qor::ld_f64(kind10) + qor::ld_f32(kind13);
  l.origin_y = qor::ld_f64(kind10 + 8);
  l.start = qor::ld_f64(kind10 + 16);
  const int count = kind10[101] > kMaxRanges ? kMaxRanges : kind10[101];
  for (int i = 0; i < count; ++i) {
    const uint8_t* r = kind10 + 102 + 12 * i;
    l.ranges.push_back({qor::ld_f64(r), qor::ld_f32(r + 8)});
  }
  return l;
}

float BASE_DL_GET(const Longitudinal& l, double d) {
  if (l.ranges.empty()) return 0.0f;
  if (d > l.start - 0.00001) {
    // With ends 100 and 200, distance 100 still takes the first datum and 100.5 the second.
    for (const auto& r : l.ranges)
      if (r.end >= d - 0.00001) return r.datum;
  }
  return l.ranges.back().datum;
}

void JTI_Z_TO_ZMN(const Longitudinal& l, double& x, double& y) {
  const double d = x, h = y;
  // With start 100 and hfactor 500, distance 120 lies 20 * 1000 / 500 = 40 from origin_x.
  x = l.origin_x + (d - l.start) * 1000.0 / l.hfactor;
  y = l.origin_y + (h - BASE_DL_GET(l, d)) * 1000.0 / l.vfactor;
}

void ZMN_Z_TO_JTI(const Longitudinal& l, double& x, double& y) {
  // The distance comes first because the datum for the height depends on it.
  const double d = l.start + (x - l.origin_x) / 1000.0 * l.hfactor;
  const double h = BASE_DL_GET(l, d) + (y - l.origin_y) / 1000.0 * l.vfactor;
  x = d;
  y = h;
}

int clamp_distance(const Longitudinal& l, double& d) {
  if (d < l.start) {
    d = l.start;
    return -1;
  }
  if (!l.ranges.empty() && d > l.ranges.back().end) {
    d = l.ranges.back().end;
    return 1;
  }
  return 0;
}

}  // namespace bmelvnot
