// Direction of a picked line: the computations. Finding the line near the
// pick and reading the rounding conditions come with the console and
// drawing layers; what they feed into is here.
#include <cmath>

#include "survey_internal.h"
#include "y4appkit/survey.h"

namespace y4appkit {

// The coordinates are rounded by the coordinate condition (when it says
// rounding), the direction normalised and rounded in its packed form by the
// angle condition, the distance by the distance condition.
void calc_larecsub(const RoundCond& coord, const RoundCond& angle, const RoundCond& dist,
                   double x1, double y1, double x2, double y2, double& distance,
                   double& direction) {
  MAR_RTNA(coord.digits, coord.method, &x1, coord.sw);
  MAR_RTNA(coord.digits, coord.method, &y1, coord.sw);
  MAR_RTNA(coord.digits, coord.method, &x2, coord.sw);
  MAR_RTNA(coord.digits, coord.method, &y2, coord.sw);
  double d = 0, dir = 0;
  LARECSUB(&x1, &y1, &x2, &y2, &d, &dir);
  RAD_NORM(&dir);
  ANG_MAR(angle.digits, angle.method, &dir);
  MAR_RTN(dist.digits, dist.method, &d);
  distance = d;
  direction = dir;
}

bool start_is_near(double sx, double sy, double ex, double ey, double px, double py) {
  const double ds = std::hypot(sx - px, sy - py);
  const double de = std::hypot(ex - px, ey - py);
  return ds < de;
}

}  // namespace y4appkit
