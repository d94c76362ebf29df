// Crossings of lines, arcs and circles, feet of perpendiculars, points along
// elements and offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

namespace {

// Checks the plane-geometry routines against hand-computed crossings, feet, points along elements
// and offsets, then against random near-degenerate input. An element is given by two end points, a
// radius (0 for a straight line) and a switch byte, and the expected numbers rest on direction 0
// along +x with angles growing towards +y. The mirror mode is library state that outlives a call,
// so the fixture sets the plain mode before and after each test; otherwise the MTRX_INIT in one
// test would exchange the answers of the next.
class Geometry : public ::testing::Test {
 protected:
  void SetUp() override { FASTMTRX(); }
  void TearDown() override { FASTMTRX(); }
};

// The 9 is neither of the error values tested here (0 and 1), so a routine that leaves the flag
// unwritten fails either expectation.
struct Pt {
  double x = 0, y = 0;
  uint8_t err = 9;
};

Pt cm2en(double x1, double y1, double x2, double y2, double r1, double r2, uint8_t side) {
  Pt p;
  CM2EN(x1, y1, x2, y2, r1, r2, side, &p.x, &p.y, &p.err);
  return p;
}

}  // namespace

TEST_F(Geometry, CircleCrossingSidesAndModes) {
  // Circles of radius 10 about (0,0) and (10,0) cross at x = 5, where y is plus or minus the root
  // of 100 - 25.
  const double h = std::sqrt(75.0);
  Pt p = cm2en(0, 0, 10, 0, 10, 10, 1);
  EXPECT_EQ(p.err, 0);
  EXPECT_NEAR(p.x, 5, 1e-12);
  EXPECT_NEAR(p.y, h, 1e-12);
  p = cm2en(0, 0, 10, 0, 10, 10, 0);
  EXPECT_NEAR(p.y, -h, 1e-12);
  MTRX_INIT();  // mirrored: the two answers exchange
  p = cm2en(0, 0, 10, 0, 10, 10, 1);
  EXPECT_EQ(p.err, 0);
  EXPECT_NEAR(p.x, 5, 1e-12);
  EXPECT_NEAR(p.y, -h, 1e-12);
}

TEST_F(Geometry, CircleCrossingTangencyAndErrors) {
  for (uint8_t side : {0, 1}) {  // touching from outside
    Pt p = cm2en(0, 0, 10, 0, 4, 6, side);
    EXPECT_EQ(p.err, 0);
    EXPECT_NEAR(p.x, 4, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);
  }
  // The radii add up to 10.00002 here and 9.99998 in the next line against a distance of 10, so
  // the two calls bracket tangency from both sides.
  EXPECT_EQ(cm2en(0, 0, 10, 0, 4, 6.00002, 1).err, 0);   // within the dead zone
  EXPECT_EQ(cm2en(0, 0, 10, 0, 4, 5.99998, 1).err, 1);   // too far apart
  EXPECT_EQ(cm2en(0, 0, 1, 0, 5, 3, 1).err, 1);          // one inside the other
  EXPECT_EQ(cm2en(1, 1, 1.000001, 1, 5, 5, 1).err, 1);   // same centre
  EXPECT_EQ(cm2en(0, 0, 10, 0, 0, 10, 1).err, 1);        // zero radius
  // Internal tangency with unequal radii: the touching point or an error,
  // never a NaN.
  const double cases[][5] = {{0, 0, 2, 3, 1.25},        {0, 0, 0.3, 0.4, 0.8},
                             {1e5, 2e5, 1e5 + 0.1, 2e5 + 0.2, 123.4},
                             {0, 0, 7.7, 0, 2.2},        {3, 4, 3.6, 4.8, 0.7}};
  // With radii c[4] + d and c[4] the difference equals the centre distance d, so the smaller
  // circle touches the larger from inside. Rounding can then push the squared half chord just
  // below zero, whose root would be NaN. Either outcome is accepted, but a reported point must lie
  // on the first circle.
  for (const auto& c : cases) {
    const double d = std::hypot(c[2] - c[0], c[3] - c[1]);
    for (uint8_t side : {0, 1}) {
      Pt q = cm2en(c[0], c[1], c[2], c[3], c[4] + d, c[4], side);
      if (q.err == 0) {
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
        EXPECT_NEAR(std::hypot(q.x - c[0], q.y - c[1]), c[4] + d, 1e-6);
      }
    }
  }
}

TEST_F(Geometry, CircleCentreThroughTwoPoints) {
  Pt p;
  // Half the chord is 4 and the radius 5, so the centre lies 3 from the chord; the sign of the
  // radius picks the side.
  CIR_CENTER(0, 0, 8, 0, 5, 1, &p.x, &p.y, &p.err);
  EXPECT_EQ(p.err, 0);
  EXPECT_NEAR(p.x, 4, 1e-12);
  EXPECT_NEAR(p.y, 3, 1e-12);
  CIR_CENTER(0, 0, 8, 0, -5, 1, &p.x, &p.y, &p.err);
  EXPECT_NEAR(p.y, -3, 1e-12);
  CIR_CENTER(0, 0, 8, 0, 0, 1, &p.x, &p.y, &p.err);
  EXPECT_EQ(p.err, 1);
}

TEST_F(Geometry, LengthAndDirectionsOfElements) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 10, r = 0, len, sd, ed;
  uint8_t err = 9;
  LARECALL(&x1, &y1, &x2, &y2, &r, &len, &sd, &ed, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(len, 10);
  EXPECT_EQ(sd, kHalfPi);
  EXPECT_EQ(ed, kHalfPi);
  // The chord of 10 is the diameter: the path leaves (0,0) along +x and arrives at (0,10) heading
  // along -x, a turn of pi over a length of 5 pi.
  r = 5;  // half circle with its centre on the positive side
  LARECALL(&x1, &y1, &x2, &y2, &r, &len, &sd, &ed, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(len, 5 * kPi, 1e-12);
  EXPECT_NEAR(sd, 0, 1e-12);
  EXPECT_NEAR(ed, kPi, 1e-12);
  x2 = 0.000001;
  y2 = 0;
  LARECALL(&x1, &y1, &x2, &y2, &r, &len, &sd, &ed, &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(len, 0);

  double lx1 = 1, ly1 = 1, lx2 = 1.000001, ly2 = 1, l, dir;
  LARECSUB(&lx1, &ly1, &lx2, &ly2, &l, &dir);
  EXPECT_EQ(dir, 0);  // dead zone
}

TEST_F(Geometry, LineCrossings) {
  // The -1 presets show later whether a failing call wrote its outputs.
  double x = -1, y = -1, l1 = -1, l2 = -1, q1 = -1, q2 = -1;
  uint8_t err = 9;
  CRS4TEN(0, 0, 10, 0, 5, -5, 5, 5, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(x, 5, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_EQ(l1, 10);
  EXPECT_EQ(l2, 10);
  EXPECT_NEAR(q1, 0.5, 1e-12);
  EXPECT_NEAR(q2, 0.5, 1e-12);

  // The successful call above overwrote the presets, so they are set again before the failing
  // ones.
  x = y = l1 = -1;
  CRS4TEN(0, 0, 10, 0, 0, 1, 10, 1.000001, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 1);  // parallel: nothing else written
  EXPECT_EQ(x, -1);
  EXPECT_EQ(l1, -1);
  CRS4TEN(0, 0, 0, 0, 5, -5, 5, 5, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 1);
  // The length is not zero, but its square, 1e-400, underflows to zero in a double, so a test of
  // the plain length would let a division by zero through.
  CRS4TEN(0, 0, 1e-200, 0, 5, -5, 5, 5, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 1);  // a length that squares to nothing
  EXPECT_EQ(x, -1);

  CRSA3TEN(0, 0, 10, 0, 5, 3, 3 * kHalfPi, &x, &y, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(x, 5, 1e-12);
  // Unlike a parallel pair, a crossing outside the element still delivers its point along with the
  // error.
  CRSA3TEN(0, 0, 10, 0, 12, 3, 3 * kHalfPi, &x, &y, &err);
  EXPECT_EQ(err, 1);  // beyond point 2
  EXPECT_NEAR(x, 12, 1e-12);
  CRSA3TEN(0, 0, 10, 0, 0, 3, 0, &x, &y, &err);
  EXPECT_EQ(err, 1);  // parallel

  double off;
  // A point to the left of the direction of travel gets a negative offset, the opposite sign to
  // the one LINE_MID and LINE_MOV take for that side.
  CRSSUITEN(0, 0, 10, 0, 3, 4, &x, &y, &off);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_NEAR(off, -4, 1e-12);
}

TEST_F(Geometry, LineAndCircle) {
  double r = 3, x = -1, y = -1;
  uint8_t err = 9;
  // The centre is 3.000005 from the line and the radius 3, a miss by 0.000005 that still counts as
  // touching.
  CRS_SUB(0, 0, 10, 0, 5, 3.000005, 0, 0, 5, 3.000005, &r, 0, &x, &y, &err);
  EXPECT_EQ(err, 0);  // tangent within the dead zone: the foot
  EXPECT_NEAR(x, 5, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  // The circle cuts the line at x = 2 and x = 8.
  CRS_SUB(0, 0, 10, 0, 10, 1, 10, 2, 5, 0, &r, 0, &x, &y, &err);
  EXPECT_EQ(err, 0);  // towards the first choice point
  EXPECT_NEAR(x, 8, 1e-12);
  CRS_SUB(0, 0, 10, 0, 10, 1, 0, -1, 5, 0, &r, 0, &x, &y, &err);
  EXPECT_NEAR(x, 2, 1e-12);  // choice points on both sides: by the radius's sign
  r = -3;
  CRS_SUB(0, 0, 10, 0, 10, 1, 0, -1, 5, 0, &r, 0, &x, &y, &err);
  EXPECT_NEAR(x, 8, 1e-12);
  CRS_SUB(0, 0, 10, 0, 10, 1, 0, -1, 5, 4, &r, 0, &x, &y, &err);
  EXPECT_EQ(err, 1);  // misses
  CRS_SUB(0, 0, 0, 0.000001, 10, 1, 0, -1, 5, 0, &r, 0, &x, &y, &err);
  EXPECT_EQ(err, 1);  // no line

  double x1 = 2, y1 = 2, len, ratio, rr = 0, cx = 0, cy = 0, px = 5, py = 6;
  // Both end points are the same variables, so the element has no length and the ratio cannot be
  // formed; 1e14 stands in for it. The length 5 is the distance from (2,2) to (5,6).
  SET_PROC(&x1, &y1, &x1, &y1, &px, &py, &rr, &cx, &cy, &len, &ratio);
  EXPECT_EQ(len, 5);
  EXPECT_EQ(ratio, 1e14);
}

TEST_F(Geometry, ElementCrossings) {
  double x, y, l1, l2, q1, q2;
  uint8_t err = 9;
  // line and a half circle about the origin from (0,-5) to (0,5) through (5,0)
  CRS4CIR(-10, 0, 10, 0, 0, 0, 0, -5, 0, 5, 5, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(x, 5, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  EXPECT_NEAR(l1, 15, 1e-9);
  EXPECT_NEAR(q1, 0.75, 1e-12);
  EXPECT_NEAR(l2, 2.5 * kPi, 1e-9);
  EXPECT_NEAR(q2, 0.5, 1e-12);
  // the same with the elements exchanged
  CRS4CIR(0, -5, 0, 5, 5, 0, -10, 0, 10, 0, 0, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(x, 5, 1e-9);
  EXPECT_NEAR(q1, 0.5, 1e-12);
  // two arcs of radius 5 about (0,0) and (6,0): the upper crossing lies on arc 1
  CRS4CIR(5, 0, -5, 0, 5, 0, 1, 0, 11, 0, 5, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(x, 3, 1e-9);
  EXPECT_NEAR(y, 4, 1e-9);
  EXPECT_GT(q1, 0);
  EXPECT_LT(q1, 1);
  // two lines
  CRS4CIR(0, 0, 10, 0, 0, 0, 5, -5, 5, 5, 0, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(l1, 5, 1e-12);
  EXPECT_NEAR(q2, 0.5, 1e-12);
  // degenerate input
  CRS4CIR(1, 1, 1, 1, 0, 0, 5, -5, 5, 5, 0, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 1);
  CRS4CIR(5, 0, -5, 0, 5, 0, 0, 5, 0, -5, 5, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 1);  // concentric arcs
  CRS4CIR(0, 0, 10, 0, 0, 0, 0, 1, 10, 1, 0, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 1);  // parallel lines
  CRS4CIR(0, 0, 30, 0, 2, 0, 0, 5, 1, 5, 0, 0, &x, &y, &l1, &l2, &q1, &q2, &err);
  EXPECT_EQ(err, 1);  // radius shorter than half the chord
}

TEST_F(Geometry, PointsAlongAndBesideElements) {
  double ax, ay, bx, by;
  uint8_t err = 9;
  LINE_MID(0, 0, 10, 0, 0, 0, 3, 2, &ax, &ay, &bx, &by, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(ax, 3, 1e-12);
  EXPECT_NEAR(ay, 0, 1e-12);
  EXPECT_NEAR(bx, 3, 1e-12);
  EXPECT_NEAR(by, 2, 1e-12);
  // a quarter of the way round the half circle from (5,0) to (-5,0)
  LINE_MID(5, 0, -5, 0, 5, 0, 2.5 * kPi, 1, &ax, &ay, &bx, &by, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(ax, 0, 1e-9);
  EXPECT_NEAR(ay, 5, 1e-9);
  EXPECT_NEAR(by, 4, 1e-9);
  LINE_MID(1, 1, 1, 1, 0, 0, 3, 2, &ax, &ay, &bx, &by, &err);
  EXPECT_EQ(err, 1);

  double x1 = 0, y1 = 0, x2 = 10, y2 = 0, r = 0, off = 2, sx, sy, ex, ey;
  uint8_t sw = 0;
  LINE_MOV(&x1, &y1, &x2, &y2, &r, &sw, &off, &sx, &sy, &ex, &ey, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(sx, 0, 1e-12);
  EXPECT_NEAR(sy, 2, 1e-12);
  EXPECT_NEAR(ex, 10, 1e-12);
  EXPECT_NEAR(ey, 2, 1e-12);
  // The left side of this arc is its inside, so the offset shrinks the radius from 5 to 4 and the
  // ends move to (4,0) and (-4,0).
  x1 = 5, x2 = -5, r = 5, off = 1;
  LINE_MOV(&x1, &y1, &x2, &y2, &r, &sw, &off, &sx, &sy, &ex, &ey, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(sx, 4, 1e-9);
  EXPECT_NEAR(sy, 0, 1e-9);
  EXPECT_NEAR(ex, -4, 1e-9);
  sw = 1;
  LINE_MOV(&x1, &y1, &x2, &y2, &r, &sw, &off, &sx, &sy, &ex, &ey, &err);
  EXPECT_EQ(r, 5);  // the caller's radius and offset stay
  EXPECT_EQ(off, 1);
  x2 = 5.000001;
  LINE_MOV(&x1, &y1, &x2, &y2, &r, &sw, &off, &sx, &sy, &ex, &ey, &err);
  EXPECT_EQ(err, 1);
}

// Near-degenerate elements (points close together, radii near half the
// chord, tangent circles): every routine either reports its error or gives
// finite results.
TEST_F(Geometry, NearDegenerateInputGivesErrorsOrFiniteResults) {
  // The fixed seed repeats the sequence, so the index printed by a failure finds the same case
  // again, given the same standard library and the same order of draws.
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<int> pick(0, 5);
  std::uniform_real_distribution<double> unit(-1, 1);
  // Scale 0 returns the base itself, which makes coincident points; the small scales land around
  // the dead zones. The range of pick must match the six entries.
  auto near = [&](double base) {
    const double scales[] = {0, 1e-7, 1e-5, 1e-3, 1, 100};
    return base + unit(rng) * scales[pick(rng)];
  };
  auto finite = [](std::initializer_list<double> v) {
    for (double d : v)
      if (!std::isfinite(d)) return false;
    return true;
  };
  for (int i = 0; i < 20000; ++i) {
    const double x1 = near(0), y1 = near(0), x2 = near(x1), y2 = near(y1);
    // Half the chord is the smallest radius that can join the two points, so radii drawn near it
    // fall on both sides of the limit.
    const double half = std::hypot(x2 - x1, y2 - y1) / 2;
    const double r1 = pick(rng) == 0 ? 0 : near(half) * (pick(rng) % 2 ? 1 : -1);
    const double x3 = near(x1), y3 = near(y2), x4 = near(x3), y4 = near(y3);
    const double r2 = pick(rng) == 0 ? 0 : near(r1);
    const uint8_t sw1 = static_cast<uint8_t>(pick(rng) % 2), sw2 = static_cast<uint8_t>(pick(rng) % 2);
    double x = 0, y = 0, l1 = 0, l2 = 0, q1 = 0, q2 = 0;
    uint8_t err = 9;
    CRS4CIR(x1, y1, x2, y2, r1, sw1, x3, y3, x4, y4, r2, sw2, &x, &y, &l1, &l2, &q1, &q2, &err);
    if (err == 0) {
      ASSERT_TRUE(finite({x, y, l1, l2, q1, q2})) << i;
    }
    // As a second radius this makes the circles touch from inside; it can also come out zero or
    // negative.
    const double inner = std::fabs(r1) - std::hypot(x3 - x1, y3 - y1);  // internal tangency
    CM2EN(x1, y1, x3, y3, r1, pick(rng) % 2 ? r2 : inner, sw1, &x, &y, &err);
    if (err == 0) {
      ASSERT_TRUE(finite({x, y})) << i;
    }
    double ax = 0, ay = 0, bx = 0, by = 0;
    LINE_MID(x1, y1, x2, y2, r1, sw1, near(0), near(0), &ax, &ay, &bx, &by, &err);
    if (err == 0) {
      ASSERT_TRUE(finite({ax, ay, bx, by})) << i;
    }
    // LINE_MOV and LARECALL take their input through pointers, hence the copies.
    double mx1 = x1, my1 = y1, mx2 = x2, my2 = y2, mr = r1, off = near(0);
    uint8_t msw = sw1;
    LINE_MOV(&mx1, &my1, &mx2, &my2, &mr, &msw, &off, &ax, &ay, &bx, &by, &err);
    if (err == 0) {
      ASSERT_TRUE(finite({ax, ay, bx, by})) << i;
    }
    double len = 0, sd = 0, ed = 0;
    LARECALL(&mx1, &my1, &mx2, &my2, &mr, &len, &sd, &ed, &err);
    // No error flag guards this check: the results must be finite even when LARECALL reports an
    // error.
    ASSERT_TRUE(finite({len, sd, ed})) << i;
    CRSSUITEN(x1, y1, x2, y2, x3, y3, &x, &y, &off);
    ASSERT_TRUE(finite({x, y, off})) << i;
  }
}
