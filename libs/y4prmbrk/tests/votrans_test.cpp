// The transform stack of the breakdown and element reading through it.
#include <gtest/gtest.h>

#include <cmath>

#include "votrans.h"

namespace {

using namespace y4prmbrk;

class Trans : public ::testing::Test {
 protected:
  void TearDown() override {
    while (VO_TRANS_DEPTH() > 0) VO_TRANSTERM();
  }
};

TEST_F(Trans, DepthZeroLeavesEverything) {
  double x = 3, y = 4, l = 5, a = 1;
  VO_TRANSCOORD(x, y);
  VO_TRANSLENGTH(l);
  VO_TRANSANGLE(a);
  EXPECT_EQ(VO_TRANSMODE(), 0);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(a, 1);
  // The frame of a degenerate text still gives height 0 and ratio 1.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, height = 3, ratio = 2;
  VO_TRANSSYMB(0, 0, x1, y1, x2, y2, height, ratio);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(ratio, 1);
}

TEST_F(Trans, InnerLevelIsAppliedFirst) {
  ASSERT_TRUE(VO_TRANSINIT(100, 0, M_PI / 2, 1, 1));
  ASSERT_TRUE(VO_TRANSINIT(10, 0, 0, 2, 2));
  double x = 1, y = 0;
  VO_TRANSCOORD(x, y);  // inner: (12, 0); outer: turned, then moved
  EXPECT_NEAR(x, 100, 1e-12);
  EXPECT_NEAR(y, 12, 1e-12);
  EXPECT_EQ(VO_TRANSMODE(), 1);
  VO_TRANSTERM();
  x = 1;
  y = 0;
  VO_TRANSCOORD(x, y);
  EXPECT_NEAR(x, 100, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
}

TEST_F(Trans, UnequalScalesGiveModeTwoAndTheXScaleAsLength) {
  ASSERT_TRUE(VO_TRANSINIT(0, 0, 0, 2, 1));
  EXPECT_EQ(VO_TRANSMODE(), 2);
  double l = 10;
  VO_TRANSLENGTH(l);
  EXPECT_DOUBLE_EQ(l, 20);
}

TEST_F(Trans, SeventeenthLevelIsRefused) {
  for (int i = 0; i < kTransDepthMax; ++i) ASSERT_TRUE(VO_TRANSINIT(1, 0, 0, 1, 1));
  EXPECT_FALSE(VO_TRANSINIT(1000, 0, 0, 5, 5));
  EXPECT_EQ(VO_TRANS_DEPTH(), kTransDepthMax);
  double x = 0, y = 0;
  VO_TRANSCOORD(x, y);
  EXPECT_NEAR(x, 16, 1e-12) << "the refused level takes no part";
  // Its pop would have taken the 16th level: a refused push has no pop.
  VO_TRANSTERM();
  EXPECT_EQ(VO_TRANS_DEPTH(), kTransDepthMax - 1);
}

}  // namespace
