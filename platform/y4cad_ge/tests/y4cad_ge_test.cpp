#include <gtest/gtest.h>

#include <cmath>

#include "y4cad_ge/y4cad_ge.h"

TEST(GmAtan2, QuadrantsAndTheVerticals) {
  const double pi = std::acos(-1.0);
  struct Case {
    double dy, dx, want;
  } cases[] = {
      {1, 1, pi / 4},        {1, -1, 3 * pi / 4},  {-1, -1, -3 * pi / 4},
      {-1, 1, -pi / 4},      {0, -1, pi},          {1, 0.000005, pi / 2},
      {-1, -0.000005, -pi / 2}, {0, 0, pi / 2},
  };
  for (const auto& c : cases) EXPECT_NEAR(GM_ATAN2(c.dy, c.dx), c.want, 1e-12) << c.dy << " " << c.dx;
}
