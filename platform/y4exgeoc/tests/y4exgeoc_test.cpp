// The hatch library stand-in: the lines of small hatches in their order,
// dashes laid from the origin, symbol placements, and the refusals that
// keep a bad pattern from running away.
#include "y4exgeoc/y4exgeoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Got {
  int32_t index;
  double x1, y1, x2, y2;
};

EXGEOC_LINEPAT family(double x, double y, double angle, double spacing, std::vector<float> dashes = {}) {
  EXGEOC_LINEPAT e{};
  e.pen = 7;
  e.width = 2;
  for (size_t i = 0; i < dashes.size() && i < 10; ++i) e.dashes[i] = dashes[i];
  e.kind = 3;
  e.one = 1;
  e.x = x;
  e.y = y;
  e.angle = angle;
  e.spacing = spacing;
  return e;
}

std::vector<Got> drain(int32_t h) {
  std::vector<Got> out;
  int32_t index = -1;
  EXGEOC_LINEPAT l{};
  while (EXGEOC_RepHatchBreakLine(h, &index, &l) == EXGEOC_DONE) {
    out.push_back({index, l.x, l.y, l.angle, l.spacing});
    EXPECT_EQ(l.pen, 7 * (l.one == 1 && l.kind == 3));  // the family's values come back
  }
  return out;
}

void expect_lines(const std::vector<Got>& got, const std::vector<Got>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].index, want[i].index) << i;
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9) << i;
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9) << i;
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9) << i;
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9) << i;
  }
}

const double r3 = std::sqrt(3.0);

TEST(Y4exgeoc, FamiliesInOrderCoverTheExtent) {
  EXGEOC_HEADER ext{0, 0, 2};
  int32_t h = EXGEOC_CreateHatch(&ext);
  ASSERT_NE(h, 0);
  // Horizontal lines one apart, then vertical ones from an origin off the
  // centre; the tangent lines at +-2 give nothing.
  EXGEOC_LINEPAT f[2] = {family(0, 0, 0, 1), family(0.5, 0, M_PI / 2, 1)};
  ASSERT_EQ(EXGEOC_SetHatchLinePat(h, 2, f), EXGEOC_DONE);
  const double r15 = std::sqrt(4 - 2.25), r05 = std::sqrt(4 - 0.25);
  // Vertical lines, right-hand side first: x = 1.5, 0.5, -0.5, -1.5.
  expect_lines(drain(h), {{0, -r3, -1, r3, -1},
                          {0, -2, 0, 2, 0},
                          {0, -r3, 1, r3, 1},
                          {1, 1.5, -r15, 1.5, r15},
                          {1, 0.5, -r05, 0.5, r05},
                          {1, -0.5, -r05, -0.5, r05},
                          {1, -1.5, -r15, -1.5, r15}});
  // Drained: no more; set again: the same lines from the start.
  int32_t index;
  EXGEOC_LINEPAT l;
  EXPECT_EQ(EXGEOC_RepHatchBreakLine(h, &index, &l), EXGEOC_NO_MORE);
  ASSERT_EQ(EXGEOC_SetHatchLinePat(h, 1, f), EXGEOC_DONE);
  EXPECT_EQ(drain(h).size(), 3u);
  EXPECT_EQ(EXGEOC_DisposeHatch(h), EXGEOC_DONE);
  EXPECT_EQ(EXGEOC_RepHatchBreakLine(h, &index, &l), EXGEOC_NO_HATCH);
  EXPECT_EQ(EXGEOC_DisposeHatch(h), EXGEOC_NO_HATCH);
}

TEST(Y4exgeoc, DashesLineUpFromTheOrigin) {
  EXGEOC_HEADER ext{0, 0, 2};
  int32_t h = EXGEOC_CreateHatch(&ext);
  // Drawn 1, left out 1, from x = 0 on every line; a zero length ends the
  // table.
  EXGEOC_LINEPAT f = family(0, 0, 0, 1, {1, 1, 0, 5});
  ASSERT_EQ(EXGEOC_SetHatchLinePat(h, 1, &f), EXGEOC_DONE);
  expect_lines(drain(h), {{0, -r3, -1, -1, -1},
                          {0, 0, -1, 1, -1},
                          {0, -2, 0, -1, 0},
                          {0, 0, 0, 1, 0},
                          {0, -r3, 1, -1, 1},
                          {0, 0, 1, 1, 1}});
  EXGEOC_DisposeHatch(h);
}

TEST(Y4exgeoc, SymbolPlacements) {
  EXGEOC_HEADER ext{0, 0, 1};
  int32_t h = EXGEOC_CreateHatch(&ext);
  EXGEOC_SYMBPAT p{};
  p.step = 4;
  p.row_step = 4;
  p.size = 0.5;
  // A cross at the reference point only: the next placements lie 4 away.
  ASSERT_EQ(EXGEOC_SetHatchSymbPat(h, 1, &p), EXGEOC_DONE);
  expect_lines(drain(h), {{0, -0.25, 0, 0.25, 0}, {0, 0, -0.25, 0, 0.25}});
  ASSERT_EQ(EXGEOC_SetHatchSymbPat(h, 2, &p), EXGEOC_DONE);
  EXPECT_EQ(drain(h).size(), 4u);
  EXPECT_EQ(EXGEOC_SetHatchSymbPat(h, 9, &p), EXGEOC_BAD_PATTERN);
  EXGEOC_DisposeHatch(h);
}

TEST(Y4exgeoc, BadPatternsAreRefusedNotRun) {
  EXGEOC_HEADER ext{0, 0, 10};
  EXGEOC_HEADER huge{0, 0, 1e9};
  EXGEOC_HEADER bad{0, NAN, 1};
  EXPECT_EQ(EXGEOC_CreateHatch(&bad), 0);
  EXPECT_EQ(EXGEOC_CreateHatch(nullptr), 0);
  int32_t h = EXGEOC_CreateHatch(&ext);
  int32_t hh = EXGEOC_CreateHatch(&huge);
  ASSERT_NE(h, 0);
  ASSERT_NE(hh, 0);
  EXGEOC_LINEPAT five[5] = {family(0, 0, 0, 1), family(0, 0, 0, 1), family(0, 0, 0, 1), family(0, 0, 0, 1),
                            family(0, 0, 0, 1)};
  struct Case {
    int32_t handle, n;
    EXGEOC_LINEPAT f;
    int32_t status;
  } cases[] = {
      {h, 1, family(0, 0, 0, 0), EXGEOC_BAD_PATTERN},
      {h, 1, family(0, 0, 0, -2), EXGEOC_BAD_PATTERN},
      {h, 1, family(0, 0, 0, NAN), EXGEOC_BAD_PATTERN},
      {h, 1, family(INFINITY, 0, 0, 1), EXGEOC_BAD_PATTERN},
      {h, 0, family(0, 0, 0, 1), EXGEOC_BAD_PATTERN},
      {hh, 1, family(0, 0, 0, 0.001), EXGEOC_TOO_MANY},            // 2e12 lines
      {h, 1, family(0, 0, 0, 1, {1e-6f, 1e-6f}), EXGEOC_TOO_MANY},  // 2e8 dashes
      {h, 1, family(1e300, 0, M_PI / 2, 1e-3), EXGEOC_TOO_MANY},   // a far origin
      {h + hh + 1, 1, family(0, 0, 0, 1), EXGEOC_NO_HATCH},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EXGEOC_SetHatchLinePat(c.handle, c.n, &c.f), c.status) << c.f.spacing;
    EXPECT_TRUE(drain(c.handle).empty());
  }
  EXPECT_EQ(EXGEOC_SetHatchLinePat(h, 5, five), EXGEOC_BAD_PATTERN);
  EXPECT_TRUE(drain(h).empty());
  // Four families are taken; the line limit itself is exact.
  ASSERT_EQ(EXGEOC_SetHatchLinePat(h, 4, five), EXGEOC_DONE);
  EXPECT_EQ(drain(h).size(), 4u * 19u);
  // Lines half a spacing off the centre: 2 x 100,000 lines across 20.
  const double s = 20.0 / double(EXGEOC_MAX_LINES);
  EXGEOC_LINEPAT at_limit = family(0, s / 2, 0, s);
  EXPECT_EQ(EXGEOC_SetHatchLinePat(h, 1, &at_limit), EXGEOC_DONE);
  EXPECT_EQ(drain(h).size(), size_t(EXGEOC_MAX_LINES));
  EXGEOC_LINEPAT over = family(0, s / 2, 0, s * 0.99);
  EXPECT_EQ(EXGEOC_SetHatchLinePat(h, 1, &over), EXGEOC_TOO_MANY);
  EXPECT_TRUE(drain(h).empty());
  EXGEOC_DisposeHatch(h);
  EXGEOC_DisposeHatch(hh);
}

}  // namespace
