/*
 * Checks the splitting of areas and the text made from their sums; text_of runs add_area over a
 * list and passes both sums to MEN_STR.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadlist/split_sum.h"

namespace {

std::string text_of(const std::vector<double>& areas, int32_t d) {
  cadlist::SplitSum s;
  for (double a : areas) cadlist::add_area(s, a);
  return cadlist::MEN_STR(d, s.whole, s.fraction);
}

TEST(SplitSum, SplitsAndTexts) {
  double w = 0, f = 0;
  cadlist::MEN_DIV(-2.25, &w, &f);
  EXPECT_EQ(w, -2.0);
  EXPECT_DOUBLE_EQ(f, -0.25);
  struct Case {
    std::vector<double> areas;
    int32_t d;
    std::string want;
  };
  // Rounding applies to the sum, not to each area: three times 0.005 gives 0.02, where rounding
  // each half up first would give 0.03.
  const Case cases[] = {
      {{12.345, 0.7}, 2, "     13.05"},  // exact sum 13.045, half up
      {{12.345, 0.7}, 0, "     13"},
      {{12.345, 0.7}, 3, "     13.045"},
      {{0.005, 0.005, 0.005}, 2, "      0.02"},  // 0.015
      {{1234567.5, 0.25}, 1, "1234567.8"},      // wider than 7 columns
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.areas, c.d), c.want) << c.want;
}

}  // namespace
