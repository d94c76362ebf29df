// The kit loaded after the plane-geometry library, which exports a CRS4TEN of
// its own with other arguments: the kit's own calls still reach its own.
#include <gtest/gtest.h>

#include "y4appkit/survey.h"

namespace {

TEST(BesidePlaneGeometry, TheKitsOwnCallsStayInTheKit) {
  const double down = 3 * 1.5707963267948966;
  double x = -1, y = -1;
  uint8_t err = 9;
  CRSA3TEN(0, 0, 10, 0, 5, 3, down, &x, &y, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(x, 5, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  CRSA3TEN(0, 0, 10, 0, 12, 3, down, &x, &y, &err);
  EXPECT_EQ(err, 1) << "beyond the segment's end";
  EXPECT_NEAR(x, 12, 1e-12);
}

}  // namespace
