// ARRSLDFR under qorhost: two parcels picked through their operation
// records in selection buffer 3 (any kind but 2 is read so), printed into
// one list in the standard and the A4 layouts; the lists (UTF-8) against golden files, the areas of the
// area table (python3-dbfread) against the figures' own areas.
#include "area_lists.h"

namespace {

class E2eArrsldfr : public arearslt_e2e::AreaLists {};

TEST_F(E2eArrsldfr, TwoParcelsFullWidthAndA4) {
  auto r = run("ARRSLDFR", 3, kFormLdFull);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  qortest::expect_golden_file(golden("ld_full.txt"), list_of("06252_01"));
  auto a4 = run("ARRSLDFR", 3, kFormLdA4);
  ASSERT_EQ(a4.code, 0) << a4.out;
  qortest::expect_golden_file(golden("ld_a4.txt"), list_of("06252_GI"));
  // The titles name the first printed parcel as the sheets show it.
  EXPECT_EQ(title_of("経緯(複)"), "経緯(複)10   :7-1   ");
  EXPECT_EQ(title_of("経緯複A4"), "経緯複A410   :7-1   ");
  expect_stored_areas();
}

// Angle digits -60 (whole minutes): the angle columns print degrees and
// minutes only, the seconds left blank.
TEST_F(E2eArrsldfr, AngleDigitsMinusSixtyPrintWholeMinutes) {
  angle_digits(-60);
  auto r = run("ARRSLDFR", 3, kFormLdFull);
  ASSERT_EQ(r.code, 0) << r.out;
  qortest::expect_golden_file(golden("ld_full_min.txt"), list_of("06252_01"));
}

}  // namespace
