// Boundary clipping of the hatch division: pieces of hatch lines inside
// loops, the sideways move off boundary end points, tangents, polyline
// chaining, the fixed table sizes, and the clipping of a boundary to a
// quadrilateral.
#include "clip_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace y4prmbrk;
using Pieces = std::vector<std::pair<double, double>>;  // x (or y) ranges along the line

BndRec rec(int16_t kind, std::initializer_list<double> v, uint8_t dir = 0, int dir_at = 0) {
  BndRec r{};
  r.kind = kind;
  int off = 2;
  for (double d : v) {
    r.set(off, d);
    off += 8;
  }
  if (dir_at) r.set_byte(dir_at, dir);
  return r;
}

void square(double x0, double y0, double x1, double y1) {
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(2, {x0, y0, x1, y0}));
  CLIP_AREA_PRIM_SET(rec(2, {x1, y0, x1, y1}));
  CLIP_AREA_PRIM_SET(rec(2, {x1, y1, x0, y1}));
  CLIP_AREA_PRIM_SET(rec(2, {x0, y1, x0, y0}));
  CLIP_AREA_BLOCK_END();
}

// The pieces of the hatch line A -> B as ranges of x (of y for a vertical
// line).
Pieces pieces(double ax, double ay, double bx, double by) {
  double x1 = ax, y1 = ay, x2 = bx, y2 = by;
  int32_t n = CROSS_LINE_CLIP_AREA(x1, y1, x2, y2);
  EXPECT_EQ(n % 2, 0);
  Pieces out;
  double t1, t2;
  const bool vertical = std::fabs(bx - ax) < std::fabs(by - ay);
  while (CROSS_LINE_CLIP_AREA_REP(t1, t2)) {
    if (vertical)
      out.push_back({y1 + (y2 - y1) * t1, y1 + (y2 - y1) * t2});
    else
      out.push_back({x1 + (x2 - x1) * t1, x1 + (x2 - x1) * t2});
  }
  return out;
}

void expect_pieces(const Pieces& got, const Pieces& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, tol) << i;
    EXPECT_NEAR(got[i].second, want[i].second, tol) << i;
  }
}

class Clip : public ::testing::Test {
 protected:
  void SetUp() override { CLIP_AREA_START(); }
  void TearDown() override { CLIP_AREA_END(); }
};

TEST_F(Clip, SquareAndSquareWithAHole) {
  square(0, 0, 10, 10);
  expect_pieces(pieces(-100, 5, 100, 5), {{0, 10}});
  expect_pieces(pieces(100, 5, -100, 5), {{10, 0}});  // the other way round
  expect_pieces(pieces(-100, 20, 100, 20), {});       // passing by
  expect_pieces(pieces(5, -100, 5, 100), {{0, 10}});  // vertical
  square(4, 4, 6, 6);                                  // the hole
  expect_pieces(pieces(-100, 5, 100, 5), {{0, 4}, {6, 10}});
  expect_pieces(pieces(-100, 8, 100, 8), {{0, 10}});
}

TEST_F(Clip, LinesThroughEndPointsAreMovedSideways) {
  square(0, 0, 10, 10);
  // Along the bottom edge: moved 0.001 to the left of its direction, into
  // the square; along the top edge: moved out of it.
  expect_pieces(pieces(-100, 0, 100, 0), {{0, 10}});
  expect_pieces(pieces(-100, 10, 100, 10), {});
  // Through two corners: the pieces of the moved line, measured on the
  // line as given.
  double x1 = -10, y1 = -10, x2 = 20, y2 = 20;
  ASSERT_EQ(CROSS_LINE_CLIP_AREA(x1, y1, x2, y2), 2);
  double t1, t2;
  ASSERT_TRUE(CROSS_LINE_CLIP_AREA_REP(t1, t2));
  const double d = 0.001 * std::sqrt(2.0);  // the move, along the line
  EXPECT_NEAR(x1 + (x2 - x1) * t1, 0 + d / 2, 1e-9);
  EXPECT_NEAR(x1 + (x2 - x1) * t2, 10 - d / 2, 1e-9);
  EXPECT_FALSE(CROSS_LINE_CLIP_AREA_REP(t1, t2));
}

TEST_F(Clip, CirclesArcsAndTangents) {
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(4, {0, 0, 5}));  // a full counter-clockwise arc
  CLIP_AREA_BLOCK_END();
  expect_pieces(pieces(-100, 3, 100, 3), {{-4, 4}});
  expect_pieces(pieces(-100, 5, 100, 5), {});   // tangent at the top
  expect_pieces(pieces(-100, -5, 100, -5), {});
  // Through the arc's start point (angle 0): moved up by 0.001.
  const double h = std::sqrt(25 - 1e-6);
  expect_pieces(pieces(-100, 0, 100, 0), {{-h, h}});
  CLIP_AREA_END();

  // A half disc: the upper half arc through three points and its diameter.
  CLIP_AREA_START();
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(3, {5, 0, 0, 5, -5, 0}));
  CLIP_AREA_PRIM_SET(rec(2, {-5, 0, 5, 0}));
  CLIP_AREA_BLOCK_END();
  expect_pieces(pieces(-100, 3, 100, 3), {{-4, 4}});
  expect_pieces(pieces(-100, -3, 100, -3), {});
  expect_pieces(pieces(3, -100, 3, 100), {{0, 4}});
  // Clockwise: the lower half arc from right to left through the bottom.
  CLIP_AREA_END();
  CLIP_AREA_START();
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(3, {5, 0, 0, -5, -5, 0}));
  CLIP_AREA_PRIM_SET(rec(2, {-5, 0, 5, 0}));
  CLIP_AREA_BLOCK_END();
  expect_pieces(pieces(3, -100, 3, 100), {{-4, 0}});
}

TEST_F(Clip, PolylinesAreChainedPointByPoint) {
  CLIP_AREA_BLOCK_START();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) CLIP_AREA_PRIM_SET(rec(6, {x, y}));
  for (auto [x, y] : {std::pair{0.0, 10.0}, {0.0, 0.0}}) CLIP_AREA_PRIM_SET(rec(6, {x, y}));
  CLIP_AREA_PRIM_SET(rec(99, {1, 2, 3}));  // an unknown kind: ignored
  CLIP_AREA_BLOCK_END();
  expect_pieces(pieces(-100, 5, 100, 5), {{0, 10}});
  expect_pieces(pieces(5, -100, 5, 100), {{0, 10}});
}

TEST_F(Clip, EllipsesAndBeziers) {
  // An ellipse 4 x 2 (counter-clockwise, whole) and a Bezier lens.
  CLIP_AREA_BLOCK_START();
  BndRec e = rec(26, {0, 0, 4, 2, 0, 0, 0});
  e.set_byte(58, 1);
  CLIP_AREA_PRIM_SET(e);
  CLIP_AREA_BLOCK_END();
  expect_pieces(pieces(-100, 1, 100, 1), {{-std::sqrt(12.0), std::sqrt(12.0)}}, 1e-6);
  CLIP_AREA_END();

  CLIP_AREA_START();
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(27, {0, 0, 0, 4, 10, 4, 10, 0}));  // up and over
  CLIP_AREA_PRIM_SET(rec(2, {10, 0, 0, 0}));
  CLIP_AREA_BLOCK_END();
  // The curve is at height 3 at its middle: x = 5 gives 0 .. 3.
  expect_pieces(pieces(5, -100, 5, 100), {{0, 3}}, 1e-6);
  expect_pieces(pieces(-100, 4, 100, 4), {});
}

TEST_F(Clip, TablesRefuseEntriesPastTheirSize) {
  Crossings c;
  for (int i = 0; i < kMaxCrossings; ++i) EXPECT_TRUE(c.add(0, i, i, i));
  EXPECT_FALSE(c.add(0, 99, 99, 99));
  EXPECT_EQ(c.count, kMaxCrossings);
  EXPECT_EQ(c.x[kMaxCrossings - 1], kMaxCrossings - 1);

  // A comb of 700 teeth crossed 1,400 times by one line: at most 1,024
  // parameters are kept, in pairs, and the pieces stay inside the comb.
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(6, {0, 0}));
  for (int i = 0; i < 700; ++i) {
    CLIP_AREA_PRIM_SET(rec(6, {i + 0.25, 10}));
    CLIP_AREA_PRIM_SET(rec(6, {i + 0.75, 0.5}));
  }
  CLIP_AREA_PRIM_SET(rec(6, {700, 0}));
  CLIP_AREA_PRIM_SET(rec(6, {0, 0}));
  CLIP_AREA_BLOCK_END();
  double x1 = -10, y1 = 5, x2 = 710, y2 = 5;
  int32_t n = CROSS_LINE_CLIP_AREA(x1, y1, x2, y2);
  EXPECT_LE(n, kMaxParameters);
  EXPECT_EQ(n % 2, 0);
  double t1, t2;
  while (CROSS_LINE_CLIP_AREA_REP(t1, t2)) {
    EXPECT_GE(x1 + (x2 - x1) * t1, 0);
    EXPECT_LE(x1 + (x2 - x1) * t2, 700);
  }
}

TEST_F(Clip, OnlySixtyFourLoopsTakePart) {
  square(0, 0, 100, 1);  // the first loop sets the extent
  for (int i = 1; i < kMaxLoops; ++i) square(200, 200, 201, 201);
  square(40, 0.25, 60, 0.75);  // the 65th: not saved
  expect_pieces(pieces(-1000, 0.5, 1000, 0.5), {{0, 100}});
}

// Clipping a boundary to a quadrilateral keeps the inside part and closes
// it along the edges.
double total_length_inside(double xmin) {
  double len = 0;
  BndRec r;
  while (CLIP_AREA_PRIM_GET(r)) {
    if (r.kind == 2) {
      EXPECT_GE(std::fmin(r.at(2), r.at(18)), xmin - 1e-9);
      len += std::hypot(r.at(18) - r.at(2), r.at(26) - r.at(10));
    } else if (r.kind == 30) {
      double s = r.at(26), e = r.at(34);
      ADJUST_ANG(s);
      ADJUST_ANG(e);
      if (!(r.byte(42) & 1)) std::swap(s, e);
      double sw = e - s;
      ADJUST_ANG(sw);
      len += r.at(18) * sw;
    } else {
      ADD_FAILURE() << "kind " << r.kind;
    }
  }
  return len;
}

TEST_F(Clip, ClipAreaToAQuadrilateral) {
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(6, {0, 0}));
  CLIP_AREA_PRIM_SET(rec(6, {10, 0}));
  CLIP_AREA_PRIM_SET(rec(6, {10, 10}));
  CLIP_AREA_PRIM_SET(rec(6, {0, 10}));
  CLIP_AREA_PRIM_SET(rec(6, {0, 0}));
  CLIP_AREA_BLOCK_END();
  // The right half of the square: three sides cut and one line along x = 5.
  ASSERT_TRUE(CLIP_AREA(5, -5, 15, -5, 15, 15, 5, 15));
  EXPECT_NEAR(total_length_inside(5), 30, 1e-9);
  // Nothing of it inside a quadrilateral further right.
  EXPECT_FALSE(CLIP_AREA(20, -5, 30, -5, 30, 15, 20, 15));
  CLIP_AREA_END();

  // A circle cut by x = 3: the arc to the right and its chord.
  CLIP_AREA_START();
  CLIP_AREA_BLOCK_START();
  CLIP_AREA_PRIM_SET(rec(4, {0, 0, 5}));
  CLIP_AREA_BLOCK_END();
  ASSERT_TRUE(CLIP_AREA(3, -10, 10, -10, 10, 10, 3, 10));
  const double half = std::acos(3.0 / 5.0);
  EXPECT_NEAR(total_length_inside(3), 5 * 2 * half + 8, 1e-9);
}

TEST_F(Clip, CurveCrossingsWithARectangle) {
  Crossings c;
  CLIP_CIRCLE(-4, -4, 4, 4, rec(30, {0, 0, 5, 0, 0}, 1, 42), c);  // a full circle: two on each side
  EXPECT_EQ(c.count, 2 + 8);
  for (int i = 3; i < c.count; ++i) EXPECT_GT(c.par[i], c.par[i - 1]);
  CLIP_BEZIER(2, -1, 8, 1, rec(27, {0, 0, 3, 0, 7, 0, 10, 0}), c);  // along y = 0
  EXPECT_EQ(c.count, 2 + 2);
  EXPECT_NEAR(c.x[2], 2, 1e-6);
  EXPECT_NEAR(c.x[3], 8, 1e-6);
}

}  // namespace
