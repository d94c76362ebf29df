// Value texts of the console and the packed degrees input.
#include <cmath>

#include <gtest/gtest.h>

#include "y4conlib/console.h"

namespace qor::con {
namespace {

double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * M_PI / 180; }

// Code page 932 "°" is two bytes, so the texts below hold "\x81\x8B".
TEST(Format, NumbersRightAlignedWholeWhenTooWide) {
  struct Case { double v; int places, decimals; const char* want; } cases[] = {
      {1234.5678, 4, 4, "1234.568"},  // the decimals count the point
      {-2.5, 4, 4, "  -2.500"},
      {2.0005, 2, 4, " 2.001"},       // half away from zero
      {-0.0001, 3, 3, "  0.00"},      // no negative zero
      {12.6, 4, 1, "   13"},          // 1 or 0: no decimals
      {123456.0, 2, 2, "123456.0"},   // wider than the field: whole
      {3.25, -1, 3, "3.25"},          // no width given
  };
  for (auto& c : cases) EXPECT_EQ(format_real(c.v, c.places, c.decimals), c.want) << c.v;
  EXPECT_EQ(format_int(42, 5), "   42");
  EXPECT_EQ(format_int(-123456, 3), "-123456");
  EXPECT_EQ(format_int(7, 0), "7");
}

TEST(Format, DegreesMinutesSeconds) {
  EXPECT_EQ(format_dms(dms(12, 30, 15), 11, 0, DmsForm::Absolute), "  12\x81\x8B" "30'15");
  EXPECT_EQ(format_dms(-dms(90, 0, 0), 11, 0, DmsForm::Absolute), " 270\x81\x8B" "00'00");
  EXPECT_EQ(format_dms(-dms(90, 0, 0), 11, 0, DmsForm::Signed), " -90\x81\x8B" "00'00");
  EXPECT_EQ(format_dms(dms(270, 0, 0), 10, 0, DmsForm::Absolute), "270\x81\x8B" "00'00");
  EXPECT_EQ(format_dms(dms(1, 2, 3.456), 0, 2, DmsForm::Direction), "1\x81\x8B" "02'03.46");
  // 359°59'59.6" rounds to a whole turn: shown as 0 in the absolute forms
  EXPECT_EQ(format_dms(dms(359, 59, 59.6), 0, 0, DmsForm::Absolute), "0\x81\x8B" "00'00");
  EXPECT_EQ(format_dms(dms(359, 59, 59.6), 0, 0, DmsForm::Signed), "360\x81\x8B" "00'00");
}

TEST(Format, PackedDegreesInput) {
  double r = 0;
  ASSERT_TRUE(parse_dms("12.3015", r));
  EXPECT_NEAR(r, dms(12, 30, 15), 1e-12);
  ASSERT_TRUE(parse_dms("12.3", r));  // 12°30'
  EXPECT_NEAR(r, dms(12, 30, 0), 1e-12);
  ASSERT_TRUE(parse_dms("-0.00305", r));
  EXPECT_NEAR(r, -dms(0, 0, 30.5), 1e-12);
  ASSERT_TRUE(parse_dms(" 270 ", r));
  EXPECT_NEAR(r, 1.5 * M_PI, 1e-12);
  for (const char* bad : {"", "-", "12.60", "12.0060", "1a.00", "1.2.3", "."})
    EXPECT_FALSE(parse_dms(bad, r)) << bad;
}

}  // namespace
}  // namespace qor::con
