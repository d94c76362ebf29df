// The map-sheet grid: sizes by scale and the grid-line tests.
#include <gtest/gtest.h>

#include "coordarea/zuka_chk.h"

namespace {

using namespace coordarea;

TEST(Grid, SizesByScale) {
  struct Case {
    int32_t scale, x, y;
    bool whole;
  };
  // Columns are scale, X size, Y size and the returned flag. A false return means the sizes are in
  // tenths: 1/250 gives 625 and 875 for a sheet of 62.5 by 87.5. A scale off the list, 600 here,
  // takes the sizes of 1/500.
  for (const Case& c : {Case{5000, 1250, 1750, true}, Case{2500, 625, 875, true},
                        Case{1000, 250, 350, true}, Case{500, 125, 175, true},
                        Case{250, 625, 875, false}, Case{600, 125, 175, true}}) {
    int32_t x = 0, y = 0;
    EXPECT_EQ(SCL_TYPEX(c.scale, &x), c.whole) << c.scale;
    EXPECT_EQ(SCL_TYPEY(c.scale, &y), c.whole) << c.scale;
    EXPECT_EQ(x, c.x) << c.scale;
    EXPECT_EQ(y, c.y) << c.scale;
  }
}

TEST(Grid, LinesAtOrBelow) {
  struct Case {
    int32_t scale;
    double v;
    bool on;
    double line;
  };
  // Just above a line counts as on it, but at 1/1000 a value 0.000005 below does not and drops to
  // 0. At 1/250 a value 0.00001 below still snaps up to 62.5. Negative values round downwards, not
  // towards zero: -130 with lines every 125 gives -250.
  for (const Case& c : {Case{1000, 250.0, true, 250.0}, Case{1000, 250.000005, true, 250.0},
                        Case{1000, 249.999995, false, 0.0}, Case{250, 62.49999, true, 62.5},
                        Case{250, 62.6, false, 62.5}, Case{500, -125.0, true, -125.0},
                        Case{500, -130.0, false, -250.0}, Case{600, 375.0, true, 375.0},
                        Case{600, 380.0, false, 375.0}}) {
    // The argument is input and output, so each case works on a copy.
    double x = c.v;
    EXPECT_EQ(ZUKAKU_ZHY_CHK_X(c.scale, &x), c.on) << c.scale << " " << c.v;
    EXPECT_DOUBLE_EQ(x, c.line) << c.scale << " " << c.v;
  }
  // Along Y the sizes and the offset of Y.
  double y = 350.0;
  EXPECT_TRUE(ZUKAKU_ZHY_CHK_Y(1000, &y));
  y = 87.5 * 3;
  EXPECT_TRUE(ZUKAKU_ZHY_CHK_Y(250, &y));
  EXPECT_DOUBLE_EQ(y, 262.5);
  y = 300.0;
  EXPECT_FALSE(ZUKAKU_ZHY_CHK_Y(500, &y));
  EXPECT_DOUBLE_EQ(y, 175.0);
  // Far off any grid: no line, the value left.
  double far = 1e300;
  EXPECT_FALSE(ZUKAKU_ZHY_CHK_X(1000, &far));
  EXPECT_EQ(far, 1e300);
}

}  // namespace
