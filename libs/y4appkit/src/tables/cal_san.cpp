// Module CAL_SAN: base and height of a triangle from its vertices, rounded
// side by side as the calculation conditions prescribe.
#include <cmath>
#include <initializer_list>

#include "y4appkit/side_tables.h"
#include "y4appkit/survey.h"

namespace appkit {

namespace {

double rounded(double v, const Rounding& r) {
  MAR_RTN(r.digits, r.method, &v);
  return v;
}

double side(const double* a, const double* b, const Rounding& r) {
  double x1 = a[0], y1 = a[1], x2 = b[0], y2 = b[1], length = 0, direction = 0;
  LARECSUB(&x1, &y1, &x2, &y2, &length, &direction);
  return rounded(length, r);
}

}  // namespace

void HENCYO_KEISAN_FIX(const double* s1, const double* s2, const double* s3, const double* a1,
                       const double* a2, const double* a3, const TriangleRounding& r,
                       TriangleSides* sides, double* height, double* base) {
  sides->l12 = side(s1, s2, r.sides);
  sides->l23 = side(s2, s3, r.sides);
  sides->l31 = side(s3, s1, r.sides);
  // The longest side; on equal lengths the first met stays.
  double b = -999999.99;
  for (double l : {sides->l12, sides->l23, sides->l31})
    if (b < l) b = l;
  const double dx1 = a2[0] - a1[0], dx2 = a3[0] - a2[0], dx3 = a1[0] - a3[0];
  const double dy1 = a2[1] - a1[1], dy2 = a3[1] - a2[1], dy3 = a1[1] - a3[1];
  const double d1 = dy1, d2 = 2 * dy1 + dy2, d3 = d2 + dy2 + dy3;
  const double doubled = rounded(std::fabs(dx1 * d1 + dx2 * d2 + dx3 * d3), r.double_area);
  const double area = rounded(doubled / 2, r.area);
  // Coincident vertices leave no base: the height is 0 rather than a division by 0.
  *height = b > 0 ? rounded(2 * area / b, r.height) : 0;
  *base = b;
}

void HENCYO_KEISAN(const double* p1, const double* p2, const double* p3, const TriangleRounding& r,
                   TriangleSides* sides, double* height, double* base) {
  HENCYO_KEISAN_FIX(p1, p2, p3, p1, p2, p3, r, sides, height, base);
}

}  // namespace appkit
