// The cross-section transform: values through it and back.
#include <gtest/gtest.h>

#include "y4gr_vor/y4gr_vor.h"

namespace {

TEST(Y4grVor, ThereAndBack) {
  // 1:100 across, 1:50 up: 10 and 20 drawing units per metre.
  GR_TRANS_INFSET(0.0, 100.0, 10.0, 20.0, 250.0, 80.0);
  double x = 280.0, y = 40.0;
  GR_TRNPE_ZHY(&x, &y);
  EXPECT_DOUBLE_EQ(x, 3.0);
  EXPECT_DOUBLE_EQ(y, 98.0);
  GR_TRNEP_ZHY(&x, &y);
  EXPECT_DOUBLE_EQ(x, 280.0);
  EXPECT_DOUBLE_EQ(y, 40.0);
  // A zero scale leaves the identity.
  GR_TRANS_INFSET(0.0, 100.0, 0.0, 20.0, 250.0, 80.0);
  x = 5.5;
  y = -2.0;
  GR_TRNPE_ZHY(&x, &y);
  EXPECT_EQ(x, 5.5);
  EXPECT_EQ(y, -2.0);
}

}  // namespace
