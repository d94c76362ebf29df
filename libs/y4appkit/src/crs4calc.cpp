// Crossing point of two picked elements: the computations. Picking the
// elements, reading their records, making the point, the crossing sheet and
// the operation record come with the entity and console layers.
#include <cmath>

#include "survey_internal.h"
#include "y4appkit/survey.h"

namespace y4appkit {

bool SML_ARCH(double cx, double cy, double sx, double sy, double ex, double ey) {
  double d, as, ae;
  LARECSUB(&cx, &cy, &sx, &sy, &d, &as);
  LARECSUB(&cx, &cy, &ex, &ey, &d, &ae);
  double t = ae - as;
  while (t > kPi) t = t - kTwoPi;
  while (t <= -kPi) t = t + kTwoPi;
  return t >= 0;
}

void arch_radius_switch(double radius, int32_t centre_no, bool small_arc,
                        bool stored_start_is_element_start, bool stored_start_is_element_end,
                        double& r, uint8_t& sw) {
  if (small_arc)
    sw = centre_no > 0 ? 0 : 1;
  else
    sw = centre_no > 0 ? 1 : 0;
  r = radius;
  if ((centre_no < 0 && stored_start_is_element_start) ||
      (centre_no >= 0 && !stored_start_is_element_end))
    r = -r;
}

bool PNT_IN_PIC_CIRC(double x, double y, double px, double py, double radius) {
  if (std::fabs(x - px) <= kEps && std::fabs(y - py) <= kEps) return true;
  return std::hypot(x - px, y - py) <= radius;
}

}  // namespace y4appkit
