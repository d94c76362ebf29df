#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qcore/record.h"
#include "y4shaped/develop.h"

namespace {

struct Got {
  int16_t kind;
  double v[6];
  bool fill;
};

std::vector<Got> arrows(int pos, int kind, double size, double x1, double y1, double x2, double y2,
                        bool* isfill = nullptr) {
  bool f = false;
  ARROW_DEVP_DEF_EX(pos, kind, size, x1, y1, x2, y2, isfill ? isfill : &f);
  std::vector<Got> out;
  uint8_t rec[kArrowFigSize];
  bool dofill = false, more = true;
  for (;;) {
    ARROW_DEVP_RTN_EX(rec, &dofill, &more);
    if (!more) break;
    Got g{qor::ld_i16(rec), {}, dofill};
    for (int i = 0; i < 6; ++i) g.v[i] = qor::ld_f64(rec + 2 + 8 * i);
    out.push_back(g);
  }
  return out;
}

TEST(Y4ShapedDevelop, LineFirstThenHeadsWithSeparators) {
  ARROW_DEVP_HIGH(std::atan(0.5));
  auto f = arrows(3, 4, 2, 0, 0, 10, 0);
  ASSERT_EQ(f.size(), 1u + 4 + 4);
  EXPECT_EQ(f[0].kind, 2);
  EXPECT_EQ(f[0].v[2], 10);
  // The head at the start: a triangle from the tip into the line, 2 long, 1 wide each side.
  EXPECT_EQ(f[1].kind, 2);
  EXPECT_DOUBLE_EQ(f[1].v[0], 2);
  EXPECT_DOUBLE_EQ(std::fabs(f[1].v[1]), 1);
  EXPECT_EQ(f[1].v[2], 0);
  EXPECT_EQ(f[4].kind, 0);
  // The head at the end points back to the start.
  EXPECT_DOUBLE_EQ(f[5].v[0], 8);
  EXPECT_EQ(f[8].kind, 0);
  // A negative position turns the heads outside the line.
  auto r = arrows(-1, 4, 2, 0, 0, 10, 0);
  EXPECT_DOUBLE_EQ(r[1].v[0], -2);
  for (const auto& g : f) EXPECT_FALSE(g.fill);
}

TEST(Y4ShapedDevelop, FilledHeadsMarkTheirBoundaries) {
  bool isfill = false;
  auto f = arrows(3, 14, 2, 0, 0, 10, 0, &isfill);
  EXPECT_TRUE(isfill);
  ASSERT_EQ(f.size(), 9u);
  const bool want[] = {false, true, false, false, true, true, false, false, true};
  for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].fill, want[i]) << i;
  auto dot = arrows(2, 15, 4, 0, 0, 10, 0, &isfill);
  ASSERT_EQ(dot.size(), 3u);
  EXPECT_EQ(dot[1].kind, 4);
  EXPECT_DOUBLE_EQ(dot[1].v[2], 2);
  EXPECT_EQ(dot[1].v[0], 10);
}

TEST(Y4ShapedDevelop, NoHeadsWhereNoneAreAsked) {
  for (int pos : {0, 4}) EXPECT_EQ(arrows(pos, 4, 2, 0, 0, 10, 0).size(), 1u);
  EXPECT_EQ(arrows(3, 99, 2, 0, 0, 10, 0).size(), 1u);
  EXPECT_EQ(arrows(3, 4, 2, 5, 5, 5, 5).size(), 1u);  // no direction, no head
  EXPECT_EQ(arrows(3, 16, 2, 0, 0, 10, 0)[1].kind, 3);
}

TEST(Y4ShapedDevelop, MarksDevelopIntoFigures) {
  struct Case {
    int mkno;
    std::vector<int16_t> kinds;
  } cases[] = {{1, {1}}, {2, {2, 2}}, {4, {4}}, {5, {2, 2, 2, 2}}, {6, {2, 2, 2}}, {12, {4, 2, 2}}, {0, {}}, {16, {}}};
  for (const auto& c : cases) {
    MARK_DEVP_DEF(c.mkno, 1.0, 0.0, 0.0);
    std::vector<int16_t> got;
    uint8_t fig[kMarkFigSize];
    bool more = true;
    for (;;) {
      MARK_DEVP_RTN(fig, &more);
      if (!more) break;
      got.push_back(qor::ld_i16(fig));
      if (got.back() == 4) {
        EXPECT_DOUBLE_EQ(qor::ld_f64(fig + 18), 0.5);
      }
    }
    EXPECT_EQ(got, c.kinds) << c.mkno;
  }
}

}  // namespace
