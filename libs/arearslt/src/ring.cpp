// The side geometry both area-results computations share: a ring's
// distinct points, the side length and direction with the stored values of
// the side-length DB, and the angles at the points.
#include "ring.h"

#include <cmath>

#include "survcalc/constants.h"
#include "y4appkit/survey.h"

namespace arearslt {

int32_t ring_points(const std::vector<RingRow>& rows) {
  int32_t n = int32_t(rows.size()) - 1;
  while (n > 1 && rows[size_t(n)].name.empty()) --n;
  if (n > 1 && rows[size_t(n)].name == rows[1].name) --n;
  return n < 0 ? 0 : n;
}

void side_geometry(double x1, double y1, double x2, double y2, int32_t from, int32_t to,
                   const CalcConditions& c, const SideLookup& lookup, SideRow& s) {
  LARECSUB(&x1, &y1, &x2, &y2, &s.length, &s.direction);
  double stored_length = -400.0, stored_direction = -400.0;
  if (lookup && lookup(from, to, &stored_length, &stored_direction)) {
    if (stored_length >= -399.0) s.length = stored_length;
    if (stored_direction >= -399.0) s.direction = stored_direction;
  }
  MAR_RTN(c.length_digits, c.length_method, &s.length);
  RAD_NORM(&s.direction);
  ANG_MAR(c.angle_digits, c.angle_method, &s.direction);
}

void point_angles(AreaTable& t, int32_t last, const CalcConditions& c) {
  t.angle_sum = 0.0;
  for (int32_t j = 2; j <= last; ++j) {
    const int32_t k = j == last ? 2 : j + 1;
    SideRow& s = t.sides[size_t(j)];
    s.angle = survcalc::kPi - s.direction + t.sides[size_t(k)].direction;
    RAD_NORM(&s.angle);
    ANG_MAR(c.angle_digits, c.angle_method, &s.angle);
    t.angle_sum += s.angle;
  }
}

}  // namespace arearslt
