// Module PLOTTRIM.
#include "coordarea/plottrim.h"

#include <cmath>

namespace coordarea {

namespace {

// The suite's π and 2π.
constexpr double kPi = 3.1415926535897936;
constexpr double kTwoPi = 2.0 * kPi;

}  // namespace

// Brings the angle into 0 to 2π, both ends included. Infinite and NaN values are left as they are,
// since an infinite one would keep the loops below running forever.
void ANGLE_NORM(double* angle) {
  if (!std::isfinite(*angle)) return;
  // Turns taken one at a time, the whole turns but one of an angle many
  // turns away in one step (so that 2π stays 2π as it does turn by turn).
  if (*angle > kTwoPi) {
    // For 7π this is floor(3.5) - 1 = 2, so 4π goes at once and the loop takes the last turn,
    // leaving π.
    const double k = std::floor(*angle / kTwoPi) - 1;
    if (k > 0) *angle -= k * kTwoPi;
  }
  while (*angle > kTwoPi) *angle -= kTwoPi;
  if (*angle < 0) {
    // For -5π this is ceil(2.5) - 1 = 2, which gives -π, and the loop ends at π.
    const double k = std::ceil(-*angle / kTwoPi) - 1;
    if (k > 0) *angle += k * kTwoPi;
  }
  while (*angle < 0) *angle += kTwoPi;
}

// The direction of the vector (a, b), counted from the a axis, in 0 to 2π. A vector of almost no
// length gives 0.
double ATAN0(double a, double b) {
  double r = 0;
  if (std::fabs(a) + std::fabs(b) > 1e-8) {
    // The larger component is always the divisor, so the ratio stays within 1 and no division by
    // zero can occur.
    if (std::fabs(b) < std::fabs(a)) {
      r = std::atan(b / a);
    } else {
      r = std::atan(a / b);
      const bool same = (a >= 0) == (b >= 0);
      // Turns the angle of a/b into that of b/a. For (-1, -1) the arctangent is π/4, the
      // complement π/4 again, and the half turn for a negative a makes it 5π/4.
      r = same ? kPi / 2 - r : -kPi / 2 - r;
    }
    if (a < 0) r += kPi;
    ANGLE_NORM(&r);
  }
  return r;
}

void CALC_ANGLE(double x1, double y1, double x2, double y2, double* angle) {
  *angle = ATAN0(x2 - x1, y2 - y1);
}

// The start point comes by value, so x and y may point to the very variables it was read from, as
// PLOT_TRIMING does.
void T_VECTER(double x0, double y0, double angle, double length, double* x, double* y) {
  ANGLE_NORM(&angle);
  *x = x0 + length * std::cos(angle);
  *y = y0 + length * std::sin(angle);
}

void CALC_LNG(double x1, double y1, double x2, double y2, double* length) {
  *length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void CROSS_4TENSUB(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4, double* X, double* Y, double* d1, double* d2, double* t, double* s,
                   bool* parallel) {
  const double ax = x2 - x1, ay = y2 - y1, bx = x4 - x3, by = y4 - y3;
  const double det = ay * bx - ax * by;
  if (std::fabs(det) < 1e-7) {
    *parallel = true;
    return;
  }
  *t = (by * (x1 - x3) - bx * (y1 - y3)) / det;
  *s = (ay * (x1 - x3) - ax * (y1 - y3)) / det;
  *X = x1 + ax * *t;
  *Y = y1 + ay * *t;
  CALC_LNG(*X, *Y, x1, y1, d1);
  CALC_LNG(*X, *Y, x3, y3, d2);
  *parallel = false;
}

void CROSS4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4, double* X, double* Y, bool* hit) {
  *hit = false;
  double d1 = 0, d2 = 0, t = 0, s = 0;
  bool parallel = true;
  CROSS_4TENSUB(x1, y1, x2, y2, x3, y3, x4, y4, X, Y, &d1, &d2, &t, &s, &parallel);
  // The ends belong to the segment, with a little slack, so a line through a corner of an outline
  // is not lost to rounding between its two sides.
  auto within = [](double p) { return p >= -1e-6 && p <= 1.000001; };
  *hit = !parallel && within(t) && within(s);
}

// Moves the point from the centre of its mark to where the line from (ox, oy) cuts the outline. If
// no side is cut, the point stays at the centre.
void CHG_PLOT_TRIMSUB(int32_t kind, double size, double ox, double oy, double* x, double* y) {
  const double cx = *x, cy = *y, s = size;
  double px[5], py[5];
  int n = 0;
  auto corner = [&](double a, double b) {
    px[n] = a;
    py[n] = b;
    ++n;
  };
  if (kind == 8) {
    // The triangle's centroid is the mark's centre and size is its height: size 3 puts the tip 2
    // above and the base 1 below.
    corner(cx, cy + s * 0.666666666666);
    corner(cx - s * 0.5773502, cy - s * 0.333333333333);
    corner(cx + s * 0.5773502, cy - s * 0.333333333333);
  } else if (kind == 9) {
    corner(cx, cy - s * 0.666666666666);
    corner(cx + s * 0.5773502, cy + s * 0.333333333333);
    corner(cx - s * 0.5773502, cy + s * 0.333333333333);
  } else if (kind >= 10 && kind <= 12) {
    const double h = s / 2;
    corner(cx - h, cy - h);
    corner(cx + h, cy - h);
    corner(cx + h, cy + h);
    corner(cx - h, cy + h);
  } else if (kind >= 13 && kind <= 15) {
    const double h = s / 2;
    // Here size is the diagonal of the diamond, while for the square above it is the side.
    corner(cx, cy - h);
    corner(cx + h, cy);
    corner(cx, cy + h);
    corner(cx - h, cy);
  } else {
    return;
  }
  // Repeating the first corner closes the outline; four corners and this one fill the arrays.
  corner(px[0], py[0]);
  for (int i = 0; i + 1 < n; ++i) {
    double X = 0, Y = 0;
    bool hit = false;
    CROSS4TEN(ox, oy, cx, cy, px[i], py[i], px[i + 1], py[i + 1], &X, &Y, &hit);
    if (hit) {
      *x = X;
      *y = Y;
      return;
    }
  }
}

void PLOT_TRIMING(int32_t kind, double size, double* ax, double* ay, double* bx, double* by) {
  // These kinds are trimmed as circles of diameter size. A line from (0, 0) to (10, 0) with size 2
  // becomes (1, 0) to (9, 0).
  if (kind >= 2 && kind <= 7) {
    double angle = 0;
    CALC_ANGLE(*ax, *ay, *bx, *by, &angle);
    T_VECTER(*ax, *ay, angle, size / 2, ax, ay);
    CALC_ANGLE(*bx, *by, *ax, *ay, &angle);
    T_VECTER(*bx, *by, angle, size / 2, bx, by);
  } else if (kind >= 8 && kind <= 15) {
    CHG_PLOT_TRIMSUB(kind, size, *bx, *by, ax, ay);
    CHG_PLOT_TRIMSUB(kind, size, *ax, *ay, bx, by);
  }
}

}  // namespace coordarea
