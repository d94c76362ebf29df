// Directions between point records, rotations about a point, and the
// middle point and centre of an arc given by its ends and radius.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

extern "C" {

bool REAL_EQUEL(double a, double b) { return std::fabs(a - b) < 0.00001; }

double ANGLESET(const COD_REC* pa, const COD_REC* pb) {
  const double xa = pa->x, ya = pa->y, xb = pb->x, yb = pb->y;
  if (REAL_EQUEL(xa, xb) && REAL_EQUEL(ya, yb)) return 0.0;
  if (std::fabs(xb - xa) <= kEps) return ya <= yb ? kHalfPi : kThreeHalfPi;
  if (std::fabs(yb - ya) <= kEps) return xa <= xb ? 0.0 : kPi;
  return ATAN(xb - xa, yb - ya);
}

void GET_MAT_SL_XY(double angle, const COD_REC* origin, const COD_REC*, double x, double y,
                   COD_REC* out) {
  const double ox = origin->x, oy = origin->y;
  const double c = std::cos(angle), s = std::sin(angle);
  out->x = c * x - s * y + ox;
  out->y = s * x + c * y + oy;
}

void GET_MAT_LS_XY(double angle, const COD_REC* origin, const COD_REC*, double x, double y,
                   COD_REC* out) {
  const double dx = x - origin->x, dy = y - origin->y;
  const double c = std::cos(angle), s = std::sin(angle);
  out->x = c * dx + s * dy;
  out->y = -s * dx + c * dy;
}


}  // extern "C"

namespace {

// Direction and half chord of p1-p2, and the distance d from the chord's
// midpoint to the centre. A radius shorter than the half chord has no arc:
// it is taken as the half circle (d = 0) instead of a square root of a
// negative number.
void arch_setup(const COD_REC& p1, const COD_REC& p2, double r, double& th, double& h,
                double& d) {
  th = ANGLESET(&p1, &p2);
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double c = std::sqrt(dx * dx + dy * dy);
  h = c / 2.0;
  const double q = r * r - h * h;
  d = (std::fabs(q) < 0.0001 || q < 0) ? 0.0 : std::sqrt(q);
}

}  // namespace

extern "C" {

void CALC_ARCH_MZ(const COD_REC* p1, const COD_REC* p2, double r, uint8_t major, COD_REC* out) {
  const COD_REC a = *p1, b = *p2;
  double th, h, d;
  arch_setup(a, b, r, th, h, d);
  const double s = major == 0 ? std::fabs(r) - d : std::fabs(r) + d;
  const double off = r > 0 ? -s : s;
  GET_MAT_SL_XY(th, &a, &b, h, off, out);
}

void CALC_ARCH_CZ(const COD_REC* p1, const COD_REC* p2, double r, uint8_t major, COD_REC* out) {
  const COD_REC a = *p1, b = *p2;
  double th, h, d;
  arch_setup(a, b, r, th, h, d);
  const double k = ((r > 0 && major == 0) || (r <= 0 && major != 0)) ? -1.0 : 1.0;
  const double m = CUR_SORM() == 1 ? 1.0 : -1.0;
  GET_MAT_SL_XY(th, &a, &b, h, k * m * d, out);
}

}  // extern "C"
