#include "y4shaped/y4shaped.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qcore/record.h"

namespace {

struct Parts {
  int32_t n = 0;
  uint8_t b[kArrowMaxParts * kArrowPartSize] = {};
  int16_t kind(int i) const { return qor::ld_i16(b + i * kArrowPartSize); }
  double v(int i, int k) const { return qor::ld_f64(b + i * kArrowPartSize + 2 + 8 * k); }
};

// The head at the start of a line along the x axis, size 2, half angle 45 degrees.
Parts head(int16_t kind, double tip_x) {
  Parts p;
  ARROW_MAKE_DIMARROW(0, 0, 10, 0, kind, 2, std::atan(1.0), tip_x, 0, &p.n, p.b);
  return p;
}

TEST(Y4Shaped, KindsGiveTheirParts) {
  const double s = std::sqrt(2.0);
  Parts open = head(1, 0);
  ASSERT_EQ(open.n, 2);
  EXPECT_EQ(open.kind(0), 2);
  // at the start the head points to the start: its wings lie towards the line
  EXPECT_NEAR(open.v(0, 0), s, 1e-12);
  EXPECT_NEAR(std::fabs(open.v(0, 1)), s, 1e-12);
  EXPECT_EQ(open.v(0, 2), 0);
  Parts filled = head(2, 0);
  ASSERT_EQ(filled.n, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(filled.kind(i), -2);
  Parts closed = head(5, 0);
  ASSERT_EQ(closed.n, 3);
  EXPECT_EQ(closed.kind(2), 2);
  Parts dot = head(3, 0);
  ASSERT_EQ(dot.n, 1);
  EXPECT_EQ(dot.kind(0), 8);
  EXPECT_EQ(dot.v(0, 2), 0.5);
  EXPECT_EQ(head(4, 0).n, 1);
  EXPECT_EQ(head(0, 0).n, 0);
  EXPECT_EQ(head(9, 0).n, 0);
}

TEST(Y4Shaped, NegativeKindAndEndTip) {
  // reversed: the wings lie outside the line
  Parts rev = head(-1, 0);
  ASSERT_EQ(rev.n, 2);
  EXPECT_NEAR(rev.v(0, 0), -std::sqrt(2.0), 1e-12);
  // at the end the head arrives from the start: wings before the tip
  Parts end = head(1, 10);
  ASSERT_EQ(end.n, 2);
  EXPECT_NEAR(end.v(0, 0), 10 - std::sqrt(2.0), 1e-12);
  // a line without length has no direction
  Parts none;
  ARROW_MAKE_DIMARROW(1, 1, 1, 1, 1, 2, 0.3, 1, 1, &none.n, none.b);
  EXPECT_EQ(none.n, 0);
}

}  // namespace
