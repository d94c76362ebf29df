/*
 * Converts arcs from three points on the curve to a centre with radius and angles and back, and
 * reads an arc's SXF values from a drawing element. Both conversions from points get their centre
 * from circle_through, and read_back_arc uses arc_from_points for elements that store points.
 * Angles are radians until read_back_arc gives degrees; direction is 1 for clockwise, 0 for
 * counter-clockwise.
 */
#include <sxfimprt/arc_geometry.h>

#include <cmath>
#include <cstring>

namespace sxfimprt {

namespace {

double real_at(const db_element_ex& rec, size_t offset) {
  // Copied bytewise because offsets such as 307 are not aligned for a double.
  double v = 0.0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&rec) + offset, 8);
  return v;
}

}  // namespace

void arc_points(Point2 centre, double radius, double a1, double a2, Point2 out[3]) {
  // The extra turn keeps the middle point on the counter-clockwise way from a1 to a2: for 3pi/2
  // and pi/2 the middle angle is 2pi, not pi on the opposite side.
  const double sum = a1 > a2 ? a1 + a2 + kTwoPi : a1 + a2;
  const double angles[3] = {a1, sum / 2.0, a2};
  for (int i = 0; i < 3; ++i)
    out[i] = {centre.x + radius * std::cos(angles[i]), centre.y + radius * std::sin(angles[i])};
}

bool circle_through(Point2 p1, Point2 p2, Point2 p3, Point2& centre) {
  // Bisector k: through the midpoint m_k, along the normal n_k of the chord.
  const double m1x = (p1.x + p2.x) / 2.0, m1y = (p1.y + p2.y) / 2.0;
  const double m2x = (p2.x + p3.x) / 2.0, m2y = (p2.y + p3.y) / 2.0;
  const double n1x = -(p2.y - p1.y), n1y = p2.x - p1.x;
  const double n2x = -(p3.y - p2.y), n2y = p3.x - p2.x;
  const double det = n1x * (-n2y) - (-n2x) * n1y;
  // The determinant vanishes when the chords are parallel or one has no length; there is then no
  // single centre.
  if (std::fabs(det) <= 1e-16) return false;
  // m1 + t n1 = m2 + u n2.
  const double rx = m2x - m1x, ry = m2y - m1y;
  const double t = (rx * (-n2y) - (-n2x) * ry) / det;
  centre = {m1x + t * n1x, m1y + t * n1y};
  return std::isfinite(centre.x) && std::isfinite(centre.y);
}

bool arc_from_points(Point2 p1, Point2 p2, Point2 p3, ArcValues& arc) {
  if (orientation_exact(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y) == 0) return false;
  Point2 c;
  if (!circle_through(p1, p2, p3, c)) return false;
  arc.centre = c;
  arc.radius = std::hypot(p1.x - c.x, p1.y - c.y);
  arc.start = direction_of(p1.x - c.x, p1.y - c.y);
  arc.end = direction_of(p3.x - c.x, p3.y - c.y);
  double middle = direction_of(p2.x - c.x, p2.y - c.y);
  double end = arc.end;
  if (middle < arc.start) middle += kTwoPi;
  if (end < arc.start) end += kTwoPi;
  // Middle and end now lie at or above the start. With start 0 and end pi, a middle of pi/2 gives
  // 0 and one of 3pi/2 gives 1.
  arc.direction = middle >= end ? 1 : 0;
  return true;
}

bool arc_with_length(Point2 p1, Point2 p2, Point2 p3, double& radius, double& length, ArcValues& arc) {
  Point2 c;
  if (!circle_through(p1, p2, p3, c)) return false;
  arc.centre = c;
  arc.start = direction_of(p1.x - c.x, p1.y - c.y);
  arc.end = direction_of(p3.x - c.x, p3.y - c.y);
  radius = std::hypot(p1.x - c.x, p1.y - c.y);
  Point2 first = p1, last = p3;
  // A clockwise arc is measured from p3 to p1 and marked by a negative radius, while arc.start and
  // arc.end still belong to p1 and p3.
  if (orientation_exact(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y) < 0) {
    radius = -radius;
    first = p3;
    last = p1;
  }
  double from = direction_of(first.x - c.x, first.y - c.y), to = direction_of(last.x - c.x, last.y - c.y);
  while (from < 0.0) from += kTwoPi;
  while (to < from) to += kTwoPi;
  length = std::fabs(radius) * (to - from);
  arc.radius = radius;
  arc.direction = radius < 0.0 ? 1 : 0;
  return true;
}

bool read_back_arc(const db_element_ex& rec, const PlacementTransform& placement,
                   const PlacementTransform& length_transform, ArcValues& sxf) {
  ArcValues drawn;
  if (rec.kind == 3 || rec.kind == 53) {
    const Point2 p1{real_at(rec, 307), real_at(rec, 315)}, p2{real_at(rec, 323), real_at(rec, 331)},
        p3{real_at(rec, 339), real_at(rec, 347)};
    if (!arc_from_points(p1, p2, p3, drawn)) return false;
  } else if (rec.kind == 30 || rec.kind == 80) {
    drawn.centre = {real_at(rec, 307), real_at(rec, 315)};
    drawn.radius = real_at(rec, 323);
    drawn.start = real_at(rec, 331);
    drawn.end = real_at(rec, 339);
    // The element's flag runs opposite to ArcValues: 1 becomes 0 and 0 becomes 1.
    drawn.direction = 1 - reinterpret_cast<const uint8_t*>(&rec)[347];
  } else {
    return false;
  }
  placement.map(drawn.centre.x, drawn.centre.y, sxf.centre.x, sxf.centre.y);
  sxf.radius = drawn.radius * length_transform.sx;
  sxf.start = degrees_0_360((drawn.start + length_transform.angle) * kRadToDeg);
  sxf.end = degrees_0_360((drawn.end + length_transform.angle) * kRadToDeg);
  sxf.direction = drawn.direction;
  return true;
}

}  // namespace sxfimprt
