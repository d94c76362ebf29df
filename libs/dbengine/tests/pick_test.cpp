// The pick list, the plane geometry, the pick shape tests and the contour
// span calculation, without a drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "contour.h"
#include "curve_hit.h"
#include "pick.h"

using namespace dbeng;

namespace {

// Checks the picking and contour code by calling its functions directly with small hand-made
// inputs and comparing the answers with values worked out by hand. The pick list is driven through
// filling, sorting, inserting and removing, and once against a plain vector as reference. Shape
// tests go through a table whose rows pair a region with a shape, built by the small helpers
// before it. Contour and curve cases take exact positions, such as a curve's midpoint, so that the
// expected parameter is a simple fraction. The tests share no state: each makes its own objects.
constexpr double kPi = 3.14159265358979323846;

// An invalid list reports a count of -1; clamping it to 0 gives an empty vector instead of a huge
// size after the cast to size_t.
std::vector<int32_t> ids(const PickList& l) {
  std::vector<int32_t> v(size_t(std::max(l.count(), 0)));
  l.copy(v.data(), int32_t(v.size()));
  return v;
}

TEST(PickList, OverflowMakesItInvalidUntilReset) {
  PickList l;
  // Filling to exactly kCapacity is still valid; only the append after it overflows.
  for (int32_t i = 1; i <= PickList::kCapacity; ++i) l.append(i);
  EXPECT_EQ(l.count(), PickList::kCapacity);
  l.append(5000);
  EXPECT_EQ(l.count(), -1);
  // Neither an insert nor a removal brings an overflowed list back, so a removal can't make room
  // again.
  l.set(7, true);
  l.set(7, false);
  EXPECT_EQ(l.count(), -1);
  // Starts at 1 so that the 0 expected below proves that a failed at() writes the id too.
  int32_t id = 1;
  EXPECT_FALSE(l.at(1, id));
  EXPECT_EQ(id, 0);
  l.reset();
  EXPECT_EQ(l.count(), 0);
  l.set(9, true);
  EXPECT_EQ(ids(l), std::vector<int32_t>{9});
  // a full sorted list becomes invalid on an insert too
  l.reset();
  // Only even ids go in, so 3 is absent and has to be inserted between 2 and 4. An id already
  // present would need no room and would not overflow the list.
  for (int32_t i = 1; i <= PickList::kCapacity; ++i) l.append(2 * i);
  l.set(3, true);
  EXPECT_EQ(l.count(), -1);
}

TEST(PickList, SortedSetsKeepOrder) {
  PickList l;
  // append keeps both the order given and the duplicate 10; sorting doesn't merge equal ids
  // either.
  for (int32_t v : {50, 10, 30, 10, 70}) l.append(v);
  l.sort();
  EXPECT_EQ(ids(l), (std::vector<int32_t>{10, 10, 30, 50, 70}));
  l.reset();
  // Appended in ascending order, so the list is already sorted when set() is called without a
  // sort().
  for (int32_t v : {10, 30, 50, 70}) l.append(v);
  l.set(30, true);  // present: nothing
  l.set(40, false);  // absent: nothing
  EXPECT_EQ(ids(l), (std::vector<int32_t>{10, 30, 50, 70}));
  // a long run of inserts and removals against a reference set
  std::vector<int32_t> ref = {10, 30, 50, 70};
  // A fixed seed makes the sequence the same on every run, and the unsigned arithmetic wraps
  // without undefined behaviour.
  uint32_t seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Ids fall in 0 to 1499, few enough for 4000 rounds to meet present ids as well as absent
    // ones. About two rounds in three add, so the list grows while removals still occur.
    const int32_t v = int32_t((seed >> 8) % 1500);
    const bool add = (seed >> 4) % 3 != 0;
    l.set(v, add);
    // The first element not below v answers both questions: whether v is present, and where it
    // must go to keep the reference sorted.
    auto it = std::lower_bound(ref.begin(), ref.end(), v);
    if (add && (it == ref.end() || *it != v)) ref.insert(it, v);
    if (!add && it != ref.end() && *it == v) ref.erase(it);
  }
  EXPECT_EQ(ids(l), ref);
  int32_t id = 0;
  // Positions count from 1: the last valid one is count() itself, and 0 is refused like count() +
  // 1.
  EXPECT_TRUE(l.at(l.count(), id));
  EXPECT_EQ(id, ref.back());
  EXPECT_FALSE(l.at(l.count() + 1, id));
  EXPECT_FALSE(l.at(0, id));
}

TEST(PickList, SortsEdgeLists) {
  PickList l;
  // Equal keys throughout: the sort must end, and keep all 100, when no element is smaller than
  // another.
  for (int i = 0; i < 100; ++i) l.append(7);
  l.sort();
  EXPECT_EQ(ids(l), std::vector<int32_t>(100, 7));
  l.reset();
  l.append(3);
  l.sort();
  EXPECT_EQ(ids(l), std::vector<int32_t>{3});
  l.reset();
  // A full list in reverse order: the largest input the list can hold, with every pair out of
  // order.
  for (int32_t i = PickList::kCapacity; i >= 1; --i) l.append(i);
  l.sort();
  auto v = ids(l);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  EXPECT_EQ(v.front(), 1);
  EXPECT_EQ(v.back(), PickList::kCapacity);
}

TEST(PickGeometry, AnglesTurnsAndCircles) {
  EXPECT_EQ(angle_of(0, 0), 0);
  // Angles run from 0 up towards 2 pi, not from -pi to pi as with atan2: straight down is 1.5 pi,
  // not -pi / 2.
  EXPECT_NEAR(angle_of(-1, 0), kPi, 1e-12);
  EXPECT_NEAR(angle_of(0, -2), 1.5 * kPi, 1e-12);
  EXPECT_NEAR(angle_of(1, -1), 1.75 * kPi, 1e-12);
  double a = 2 * kPi;
  angle_normalise(a);
  EXPECT_EQ(a, 2 * kPi);  // 2 pi stays
  EXPECT_NEAR(angle_diff(1.5 * kPi, 0.5 * kPi), kPi, 1e-12);
  // The sign is that of the cross product of the two steps: (1, 0) then (0, 1) gives 1, a left
  // turn; (0, -1) gives -1, a right turn.
  EXPECT_EQ(turn_of(0, 0, 1, 0, 1, 1), 1);
  EXPECT_EQ(turn_of(0, 0, 1, 0, 1, -1), -1);
  EXPECT_EQ(turn_of(0, 0, 1, 1, 2, 2), 0);
  double cx, cy, r;
  const double p[6] = {1, 0, 0, 1, -1, 0};
  circle_through_3(p, cx, cy, r);
  EXPECT_NEAR(cx, 0, 1e-12);
  EXPECT_NEAR(cy, 0, 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);
  // Collinear points have no circle. The answer is then radius 0 at the midpoint of the first and
  // last points, (0 + 4) / 2 = 2, and the middle point has no influence. The collinear arcs in the
  // HitTable test rest on this.
  const double line[6] = {0, 0, 1, 1, 4, 4};
  circle_through_3(line, cx, cy, r);
  EXPECT_EQ(cx, 2);
  EXPECT_EQ(cy, 2);
  EXPECT_EQ(r, 0);
  // Two lines of two points each: (0, 0) to (2, 2) and (0, 2) to (2, 0). They are diagonals of one
  // square and halve each other at (1, 1).
  const double q[8] = {0, 0, 2, 2, 0, 2, 2, 0};
  double x, y, t1, t2;
  ASSERT_TRUE(line_cross_line(q, x, y, t1, t2));
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(t2, 0.5, 1e-12);
  const double par[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  EXPECT_FALSE(line_cross_line(par, x, y, t1, t2));
}

TEST(PickGeometry, SegmentClipBox) {
  const double box[4] = {0, 0, 10, 10};
  double out[4];
  const double across[4] = {-5, 5, 15, 5};
  ASSERT_TRUE(segment_clip_box(box, across, out));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 10);
  const double miss[4] = {-5, 12, 15, 11};
  EXPECT_FALSE(segment_clip_box(box, miss, out));
  // The segment's bounding box overlaps the box, so comparing extents alone would not reject it.
  // At x = 0 it is already at y = 10.5, above the top edge.
  const double corner[4] = {-1, 9, 1, 12};  // passes outside the corner (0, 10)
  EXPECT_FALSE(segment_clip_box(box, corner, out));
  const double inside[4] = {1, 1, 2, 2};
  ASSERT_TRUE(segment_clip_box(box, inside, out));
  EXPECT_EQ(out[3], 2);
}

// A point pick carries its radius in the field that holds the width of a window.
PickRegion disc(double x, double y, double r) { return PickRegion{kPickPoint, x, y, r, 0, 0}; }
// (x, y) is the corner the window turns about, counter-clockwise by `a` radians. A 2 x 1 window at
// the origin turned by pi / 2 covers x from -1 to 0 and y from 0 to 2.
PickRegion window(double x, double y, double w, double h, double a = 0) {
  return PickRegion{kPickWindow, x, y, w, h, a};
}
// The meaning of the values depends on the code: centre and radius for a circle, three points for
// kShapeArc3, centre, radius and two angles for kShapeCentreArc, both ends of the base line and a
// height for kShapeText. The list must fit into PickShape::v, as the loop doesn't check its
// length.
PickShape shape(int16_t code, std::initializer_list<double> v, uint8_t dir = 0) {
  PickShape s;
  s.code = code;
  int i = 0;
  for (double d : v) s.v[i++] = d;
  s.dir = dir;
  return s;
}

// One row of the hit table; `what` is printed on a failure, since the loop's line number would not
// tell the rows apart.
struct ShapeCase {
  const char* what;
  PickRegion region;
  PickShape shape;
  bool hit;
};

TEST(PickShapes, HitTable) {
  // Borders count as hits: a point at exactly r or on a window's corner is in, and 1e-9 further is
  // out. A kShapeCircle is hit on its line only, a kShapeDisc anywhere inside. Collinear arcs
  // shrink to their midpoint: (0, 0), (1, 0), (4, 0) is hit at (2, 0) but not at (1, 0), although
  // that point lies on the arc's own line.
  const ShapeCase cases[] = {
      {"point at r", disc(0, 0, 1), shape(kShapePoint, {1, 0}), true},
      {"point at r + eps", disc(0, 0, 1), shape(kShapePoint, {1 + 1e-9, 0}), false},
      {"point on the window's corner", window(0, 0, 2, 1), shape(kShapePoint, {2, 1}), true},
      {"point in a turned window", window(0, 0, 2, 1, kPi / 2), shape(kShapePoint, {-0.5, 1}), true},
      {"point outside a turned window", window(0, 0, 2, 1, kPi / 2), shape(kShapePoint, {0.5, 1}), false},
      {"segment inside the window", window(0, 0, 10, 10), shape(kShapeSegment, {2, 2, 8, 3}), true},
      {"segment across left to right", window(0, 0, 10, 10), shape(kShapeSegment, {-5, 5, 15, 6}), true},
      {"segment across top to bottom", window(0, 0, 10, 10), shape(kShapeSegment, {5, 15, 4, -5}), true},
      {"segment crossing a corner", window(0, 0, 10, 10), shape(kShapeSegment, {-1, 8, 2, 12}), true},
      {"segment passing outside a corner", window(0, 0, 10, 10), shape(kShapeSegment, {-2, 9, 2, 13}), false},
      {"segment above the window", window(0, 0, 10, 10), shape(kShapeSegment, {-2, 11, 1, 13}), false},
      {"segment beyond one side", window(0, 0, 10, 10), shape(kShapeSegment, {-5, -1, 15, -2}), false},
      {"segment in the disc's band", disc(5, 0.5, 1), shape(kShapeSegment, {0, 0, 10, 0}), true},
      {"segment past its end", disc(11.5, 0, 1), shape(kShapeSegment, {0, 0, 10, 0}), false},
      {"degenerate segment", disc(3, 0, 0), shape(kShapeSegment, {3, 0, 3, 0}), true},
      {"circle line through the pick", disc(5, 0, 0.1), shape(kShapeCircle, {0, 0, 5}), true},
      {"circle centre is no hit", disc(0, 0, 1), shape(kShapeCircle, {0, 0, 5}), false},
      {"circle through the window", window(4, -1, 2, 2), shape(kShapeCircle, {0, 0, 5}), true},
      {"circle around the window", window(-1, -1, 2, 2), shape(kShapeCircle, {0, 0, 50}), false},
      {"small circle in the window", window(-10, -10, 20, 20), shape(kShapeCircle, {0, 0, 1}), true},
      {"disc around the pick", disc(0, 0, 0.1), shape(kShapeDisc, {0, 0, 5}), true},
      {"disc around the window", window(-1, -1, 2, 2), shape(kShapeDisc, {0, 0, 50}), true},
      // arc from (5, 0) through (0, 5) to (-5, 0): the upper half
      {"arc within its sweep", disc(0, 5, 0.1), shape(kShapeArc3, {5, 0, 0, 5, -5, 0}), true},
      {"arc outside its sweep", disc(0, -5, 0.1), shape(kShapeArc3, {5, 0, 0, 5, -5, 0}), false},
      {"arc given clockwise", disc(0, 5, 0.1), shape(kShapeArc3, {-5, 0, 0, 5, 5, 0}), true},
      {"arc clockwise outside", disc(0, -5, 0.1), shape(kShapeArc3, {-5, 0, 0, 5, 5, 0}), false},
      {"arc crossing the window", window(-1, 4, 2, 2), shape(kShapeArc3, {5, 0, 0, 5, -5, 0}), true},
      {"arc's circle in the window, not its sweep", window(-1, -6, 2, 2),
       shape(kShapeArc3, {5, 0, 0, 5, -5, 0}), false},
      {"collinear arc at its midpoint", disc(2, 0, 0.5), shape(kShapeArc3, {0, 0, 1, 0, 4, 0}), true},
      {"collinear arc near its end point", disc(3.8, 0, 0.5), shape(kShapeArc3, {0, 0, 1, 0, 4, 0}), false},
      {"collinear arc between", disc(1, 0, 0.5), shape(kShapeArc3, {0, 0, 1, 0, 4, 0}), false},
      {"centre arc within", disc(0, 5, 0.1), shape(kShapeCentreArc, {0, 0, 5, 0, kPi}, 1), true},
      {"centre arc stored clockwise", disc(0, 5, 0.1), shape(kShapeCentreArc, {0, 0, 5, 0, kPi}, 0), false},
      {"text box far from its base", disc(5, 2.5, 0.1), shape(kShapeText, {0, 0, 10, 0, 3}), true},
      {"text box below its base", disc(5, -0.5, 0.1), shape(kShapeText, {0, 0, 10, 0, 3}), false},
      {"text box in the window", window(4, 1, 1, 1), shape(kShapeText, {0, 0, 10, 0, 3}), true},
      {"window in a turned text box", window(-1.5, 4, 0.5, 0.5), shape(kShapeText, {0, 0, 0, 10, 3}), true},
      {"text box beside the window", window(11, 0, 1, 1), shape(kShapeText, {0, 0, 10, 0, 3}), false},
      {"negative radius", disc(0, 0, -1), shape(kShapePoint, {0, 0}), false},
      {"negative code outside the older system", disc(0, 0, 1), shape(-1, {0, 0}), false},
      {"unknown code", disc(0, 0, 1), shape(5, {0, 0}), false},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(pick_shape_test(c.region, c.shape), c.hit) << c.what;
}

TEST(Contour, CubicRoots) {
  // The roots are listed in the order cubic_roots gives them, which isn't ascending (3, 1, 2),
  // because they are compared index by index. Zero leading coefficients lower the degree: 0, 0, 2,
  // -1 is 2t - 1 with the root 0.5.
  struct Case {
    double a3, a2, a1, a0;
    int32_t n;
    std::vector<double> roots;
  } cases[] = {
      {1, -6, 11, -6, 3, {3, 1, 2}},
      {0, 1, -2, 1, 2, {1, 1}},
      {0, 1, 0, 1, 0, {}},
      {0, 0, 2, -1, 1, {0.5}},
      {1, -3, 3, -1, 2, {1, 1}},  // (t - 1)^3: within the tolerance a double root
      {0, 0, 0, 1, 0, {}},
      {1, 0, 0, -8, 1, {2}},
  };
  for (const Case& c : cases) {
    double r[3];
    int32_t n;
    cubic_roots(c.a3, c.a2, c.a1, c.a0, r, n);
    // Must stop the test on a wrong count, or the loop below could read entries of r that were
    // never written.
    ASSERT_EQ(n, c.n) << c.a3 << " " << c.a2 << " " << c.a1 << " " << c.a0;
    for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_NEAR(r[i], c.roots[i], 1e-6) << i;
  }
}

TEST(Contour, RealPower) {
  EXPECT_NEAR(real_power(8, 1.0 / 3), 2, 1e-12);
  // The true cube root would be 0.01; a base this small is treated as zero.
  EXPECT_EQ(real_power(0.000001, 1.0 / 3), 0);
  EXPECT_EQ(real_power(123, 0), 1);
  // A negative base gives 0 instead of the NaN that std::pow returns here.
  EXPECT_EQ(real_power(-8, 0.5), 0);
}

TEST(Contour, SpanCrossings) {
  int32_t n;
  double u[3], t[3];
  // a straight span: roots 1.366, -0.366 and 0.5, only the last kept
  contour_span_cross_line(0, 0, 10, 0, ContourSpan{5, -1, kPi / 2, 5, 1, kPi / 2, 0, 0}, n, u, t);
  ASSERT_EQ(n, 1);
  // With both tangent lengths 0 the span's height is -1 + 2(3t^2 - 2t^3), symmetric about t = 0.5,
  // while x stays 5. So the crossing lies halfway along both the span and the edge from 0 to 10.
  EXPECT_NEAR(u[0], 0.5, 1e-9);
  EXPECT_NEAR(t[0], 0.5, 1e-9);
  // touching the edge at the edge's end and at the span's own end
  contour_span_cross_line(0, 0, 10, 0, ContourSpan{10, -2, kPi / 2, 10, 0, kPi / 2, 0, 0}, n, u, t);
  // At least one, not exactly one: the height is -2 + 2(3t^2 - 2t^3), which has a double root at t
  // = 1, so the same touch may be reported twice.
  ASSERT_GE(n, 1);
  EXPECT_NEAR(u[0], 1, 1e-9);
  EXPECT_NEAR(t[0], 1, 1e-9);
  // parallel and away; on the edge's line
  contour_span_cross_line(0, 0, 10, 0, ContourSpan{0, 1, 0, 10, 1, 0, 0, 0}, n, u, t);
  EXPECT_EQ(n, 0);
  contour_span_cross_line(0, 0, 10, 0, ContourSpan{2, 0, 0, 8, 0, 0, 6, 6}, n, u, t);
  // A span lying along the edge has no single crossing point and counts as none.
  EXPECT_EQ(n, 0);
  // an S span crossing the edge's line three times, only the middle one on the edge
  const ContourSpan s{-10, -1, kPi / 2, 10, 1, kPi / 2, 60, 60};
  double cx[4], cy[4];
  contour_span_coeffs(s, cx, cy);
  contour_span_cross_line(-1, 0, 1, 0, s, n, u, t);
  // The long vertical tangents swing the span back over the line near x = -10 and x = 10, beyond
  // the edge's -1 to 1; the middle crossing is at the origin.
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(t[0], 0.5, 1e-9);
  EXPECT_NEAR(u[0], 0.5, 1e-9);
  // a turned edge: the same span against the edge from (5, -1) up to (5, 1)
  contour_span_cross_line(5, 1, 5, -1, ContourSpan{0, 0, 0, 10, 0, 0, 0, 0}, n, u, t);
  ASSERT_EQ(n, 1);
  // The crossing (5, 0) halves the edge, so the value is the same from whichever end the edge is
  // measured.
  EXPECT_NEAR(u[0], 0.5, 1e-9);
}

TEST(Contour, TraceWalk) {
  // a span shorter than 6 pixels: one step testing its two ends
  const ContourSpan s{0, 0, 0, 4, 0, 0, 0, 0};
  EXPECT_TRUE(contour_span_trace_hit(disc(4, 0, 0), s));
  // The pick has radius 0 and lies on the span, yet misses, because nothing between the two ends
  // is tested.
  EXPECT_FALSE(contour_span_trace_hit(disc(2, 0, 0), s));
  // a longer span is walked in whole pixels
  const ContourSpan l{0, 0, 0, 60, 0, 0, 0, 0};
  EXPECT_TRUE(contour_span_trace_hit(disc(30, 0, 0), l));
  // One pixel beside the line is a miss: the walk adds no tolerance to the region's own radius.
  EXPECT_FALSE(contour_span_trace_hit(disc(30, 1, 0), l));
  ContourTransform tr;
  // The first pair is a base point, not a scale: (2, 1) less (1, 1) is (1, 0), turned by pi / 2 it
  // is (0, 1), and moved by (10, 0) it is (10, 1).
  tr.set(1, 1, kPi / 2, 10, 0);
  double x, y;
  tr.point(2, 1, x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
}

TEST(Curves, ClothoidPointsAndHit) {
  double x, y, tau;
  clothoid_point(0.5, 1, 1, x, y, tau);
  // The tangent angle is L^2 / (2 A^2) = 0.25 / 2 for length 0.5 and parameter 1.
  EXPECT_NEAR(tau, 0.125, 1e-15);
  EXPECT_NEAR(x, 0.5 - std::pow(0.5, 5) / 40, 1e-6);  // the series' first terms
  EXPECT_NEAR(y, std::pow(0.5, 3) / 6 - std::pow(0.5, 7) / 336, 1e-7);
  // The third argument gives the side: -1 turns x and the tangent angle negative.
  clothoid_point(0.5, 1, -1, x, y, tau);
  EXPECT_LT(x, 0);
  EXPECT_LT(tau, 0);
  // A length this small gives exactly 0, not 1e-6.
  clothoid_point(1e-6, 1, 1, x, y, tau);
  EXPECT_EQ(x, 0);
  // from the straight end (R1 infinite) to radius 10, A = 10: L from 0 to 10
  double ex, ey;
  // The end point follows from A^2 = R L: 100 / 10 gives the length 10.
  clothoid_point(10, 10, 1, ex, ey, tau);
  const double v[13] = {10, 0, 0, 0, 0, ex, ey, 10, 0, 0, 0, ex, ey};
  double mx, my;
  // A point inside the curve, at length 6 of 10, so that a hit can't come from testing the ends
  // alone.
  clothoid_point(6, 10, 1, mx, my, tau);
  const PixelFrame f;
  EXPECT_TRUE(clothoid_hit(PickRegion{kPickPoint, mx, my, 0.2, 0, 0}, f, v));
  EXPECT_FALSE(clothoid_hit(PickRegion{kPickPoint, mx, my + 1, 0.2, 0, 0}, f, v));
  // a pixel frame twice the drawing: the same pick scaled along
  const PixelFrame g{2, 0, 0};
  // The region stays in drawing units; only the frame changes, so the answer must not depend on
  // the pixel scale.
  EXPECT_TRUE(clothoid_hit(PickRegion{kPickPoint, mx, my, 0.2, 0, 0}, g, v));
}

TEST(Curves, BezierAndEllipseSpans) {
  const PixelFrame f;
  // two segments: a hump from (0, 0) to (10, 0), then down to (20, -5)
  const std::vector<double> p = {0, 0, 0, 10, 10, 10, 10, 0, 10, -5, 20, -5, 20, -5};
  // The hump's point at t = 0.5: x = (0 + 0 + 30 + 10) / 8 = 5 and y = (0 + 30 + 30 + 0) / 8 =
  // 7.5. The segments share the point (10, 0), so two of them take seven points.
  EXPECT_TRUE(bezier_hit(PickRegion{kPickPoint, 5, 7.5, 0.3, 0, 0}, f, p));
  EXPECT_TRUE(bezier_hit(PickRegion{kPickPoint, 20, -5, 0.3, 0, 0}, f, p));  // the last end point
  // Under the hump but away from its line: the area below the curve isn't filled.
  EXPECT_FALSE(bezier_hit(PickRegion{kPickPoint, 5, 3, 0.3, 0, 0}, f, p));
  EXPECT_TRUE(bezier_hit(PickRegion{kPickWindow, 4, 7, 2, 2, 0}, f, p));
  // an ellipse's arc from pi/2 to 3 pi / 2 (its left half)
  const double e[7] = {0, 0, 10, 5, 0, kPi / 2, 1.5 * kPi};
  // (-10, 0) lies at angle pi, within the arc's sweep; (10, 0) lies on the same ellipse at angle
  // 0, outside it.
  EXPECT_TRUE(ellipse_hit(PickRegion{kPickPoint, -10, 0, 0.3, 0, 0}, f, e));
  EXPECT_FALSE(ellipse_hit(PickRegion{kPickPoint, 10, 0, 0.3, 0, 0}, f, e));
  EXPECT_TRUE(ellipse_hit(PickRegion{kPickWindow, -11, -1, 2, 2, 0}, f, e));
  EXPECT_FALSE(ellipse_hit(PickRegion{kPickWindow, -1, -1, 2, 2, 0}, f, e));  // inside, away from the line
}

}  // namespace
