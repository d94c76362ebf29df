// Contour spans as cubics: a span runs from P0 (direction a0) to P1
// (direction a1) with the tangent lengths s0 and s1 of its first vertex.
#pragma once

#include <cstdint>

#include "pick.h"

namespace dbeng {

struct ContourSpan {
  double x0, y0, a0, x1, y1, a1, s0, s1;
};

// Per coordinate c3 t^3 + c2 t^2 + c1 t + c0 for t from 0 (P0) to 1 (P1).
void contour_span_coeffs(const ContourSpan& s, double cx[4], double cy[4]);  // [0] = c3 .. [3] = c0
// Crossings of the span with the segment from A to B: n (0..3), edge
// parameters u and span parameters t, both within 0..1 (ends included).
void contour_span_cross_line(double ax, double ay, double bx, double by, const ContourSpan& s, int32_t& n,
                             double u[3], double t[3]);
// Whether a point of the span, taken in whole pixels, lies on the region
// (both in window pixels).
bool contour_span_trace_hit(const PickRegion& r, const ContourSpan& s);
// Real roots of a3 t^3 + a2 t^2 + a1 t + a0 (r[] zero beyond n).
void cubic_roots(double a3, double a2, double a1, double a0, double r[3], int32_t& n);
double real_power(double base, double exponent);

// Plane transform: rotate about an origin, then move by an offset.
struct ContourTransform {
  double ox = 0, oy = 0, c = 1, s = 0, dx = 0, dy = 0;
  void set(double origin_x, double origin_y, double angle, double offset_x, double offset_y);
  void point(double x, double y, double& xo, double& yo) const;
};

}  // namespace dbeng
