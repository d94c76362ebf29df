// The reductions of the offset-point field book: conditions, mean angles
// and distances of one target, and its distance computation row (module
// MAKE_RDB).
#include <algorithm>
#include <cmath>

#include "fieldbook/offstbk.h"
#include "y4appkit/conditions.h"
#include "y4appkit/survey.h"

namespace offstbk {

namespace {

// Holds the arithmetic behind the book and keeps no state: read_conditions fetches the digits and
// rounding methods, and callers pass them as c to the means and distance reductions. SYOKI_SET and
// KEISAN use the means; TOUROKU then takes the mean distance and vertical angle through
// horizontal_distance and reduce_distance. Angles are in radians. Rounding happens at each stage,
// so reordering steps can change the last digit.
constexpr double kPi = 3.1415926535897936;
constexpr double kTwoPi = 6.283185307179587;

double normalised(double a) {
  RAD_NORM(&a);
  return a;
}
double angle_rounded(int32_t digits, uint8_t method, double a) {
  ANG_MAR(digits, method, &a);
  return a;
}
double rounded(int32_t digits, uint8_t method, double v) {
  MAR_RTN(digits, method, &v);
  return v;
}
// A mean direction as the book keeps it: normalised and rounded twice, so
// that a mean rounded up to a full turn ends as 0.
double kept_direction(const Conditions& c, double m) {
  m = angle_rounded(c.h_digits, c.h_method, normalised(m));
  return angle_rounded(c.h_digits, c.h_method, normalised(m));
}

}  // namespace

Conditions read_conditions() {
  Conditions c;
  STT_JKN_WND(1);
  // v is reused, so each item must be copied into c before the next RCL_JKN_DATA overwrites it.
  uint8_t v[3] = {};
  RCL_JKN_DATA(1, v, 2);
  c.h_digits = int8_t(v[0]);
  c.h_method = v[1];
  RCL_JKN_DATA(2, v, 3);
  c.v_digits = int8_t(v[0]);
  c.v_method = v[1];
  c.v_kind = v[2];
  RCL_JKN_DATA(3, v, 2);
  c.d_digits = int8_t(v[0]);
  c.d_method = v[1];
  RCL_JKN_DATA(6, v, 3);
  c.cos_flag = v[0];
  c.cos_digits = int8_t(v[1]);
  c.cos_method = 1;
  END_JKN_WND();
  return c;
}

double AVE_SUIHEI(const Conditions& c, int32_t k, const double* back, const double* sight) {
  if (k <= 0) return kept_direction(c, sight[0] - back[1]);
  k = std::min(k, kDistanceList - 1);
  double d[kDistanceList] = {};
  double high = -kTwoPi, low = kTwoPi;
  for (int32_t i = 0; i <= k; ++i) {
    // SYOKI_SET fills back from index 1 and KEISAN fills sight from 0, hence the offset in the
    // pairing.
    double v = angle_rounded(c.h_digits, c.h_method, sight[i] - back[i + 1]);
    v = angle_rounded(c.h_digits, 1, v);
    d[i] = v;
    high = std::max(high, v);
    low = std::min(low, v);
  }
  // Reductions one full turn apart (+2" and -359°59'58") are the same
  // direction; reductions on both sides of zero (-2" and +2") are averaged
  // in their signed form.
  if (std::fabs(normalised(high) - normalised(low)) < kPi)
    for (int32_t i = 0; i <= k; ++i) d[i] = normalised(d[i]);
  // Reductions of 90° and -270° are both 90° by now; averaged raw they would give -90°, the
  // opposite direction.
  double sum = 0.0;
  for (int32_t i = 0; i <= k; ++i) sum += d[i];
  // Beyond 0, KEISAN lets only odd k through, so the divisor equals the number of terms: k = 3
  // gives 2 * (4 / 2) = 4.
  return kept_direction(c, sum / double(2 * ((k + 1) / 2)));
}

double AVE_ENTYOKU(const Conditions& c, bool face_left, double r, double l) {
  double m = r;
  if (face_left && l != 0.0) {
    if (c.zenith()) {
      // Readings of 90°00'10" and 269°59'40" give 180°00'30" / 2 = 90°00'15".
      m = (r + kTwoPi - l) / 2.0;
    } else {
      // A reading past 90° is taken as a negative angle: 350° becomes -10°, and with l = 190° the
      // mean is -10°, normalised to 350° below.
      const double a = r > kPi / 2.0 ? r - kTwoPi : r;
      m = (a + kPi - l) * 0.5;
    }
  }
  return angle_rounded(c.v_digits, c.v_method, normalised(m));
}

double AVE_SHAKYORI(const Conditions& c, int32_t n, const double* list) {
  double sum = 0.0;
  int32_t entered = 0;
  for (int32_t i = 0; i < std::min(n, int32_t(kDistanceList)); ++i) {
    if (list[i] == 0.0) continue;
    sum += list[i];
    ++entered;
  }
  // A list without entries means no distance; returning here also avoids a division by zero.
  if (entered == 0) return 0.0;
  return rounded(c.d_digits, c.d_method, sum / double(entered));
}

double horizontal_distance(const Conditions& c, double slope, double vertical) {
  double cosine = 0.0;
  if (c.zenith())
    cosine = std::cos(kPi / 2.0 - angle_rounded(c.v_digits, c.v_method, vertical));
  else
    cosine = std::cos(vertical);
  MAR_RTNA(c.cos_digits, 1, &cosine, c.cos_flag);
  return rounded(c.d_digits, c.d_method, std::fabs(slope * cosine));
}

DistanceRow reduce_distance(const Conditions& c, double slope, double vertical, double elevation,
                            double scale) {
  DistanceRow r;
  r.slope = rounded(c.d_digits, c.d_method, slope);
  r.vertical = vertical;
  double cosine = c.zenith() ? std::cos(std::fabs(kPi / 2.0 - vertical)) : std::cos(vertical);
  if (c.cos_flag == 1) MAR_RTN(6, 1, &cosine);
  const double d = rounded(c.d_digits, c.d_method, r.slope * cosine);
  r.slope_correction = d - r.slope;
  r.projection_correction =
      -rounded(c.d_digits, c.d_method, r.slope * elevation / (kEarthRadius + elevation));
  const double y = rounded(c.d_digits, c.d_method, d + r.projection_correction);
  // A scale of 0 or less means none: z stays y and the scale correction is 0.
  const double z = scale > 0.0 ? rounded(c.d_digits, c.d_method, y * scale) : y;
  r.scale_correction = rounded(c.d_digits, c.d_method, z - y);
  r.spherical = y;
  // Rounded to three decimals, slope 200, a zenith angle of 60°, elevation 0 and scale 0.9999 give
  // 200 - 26.795 - 0 - 0.017 = 173.188.
  r.plane = r.slope + r.slope_correction + r.projection_correction + r.scale_correction;
  MAR_RTN(3, 1, &r.plane);
  return r;
}

}  // namespace offstbk
