// ARRSDMFR and ARRSLDFR under qorhost: two parcels picked through their
// operation records (ARRSDMFR's selection kind 7; ARRSLDFR reads any kind
// but 2 so, here buffer 3), printed into one list in the full-width and the
// A4 layouts, and with angle digits -60; the lists (UTF-8) against golden
// files, the areas of the area table (python3-dbfread) against the
// figures' own areas.
#include "area_lists.h"

namespace {

struct ListProgram {
  const char* program;
  int kind;
  int full, a4;  // the forms
  const char *full_golden, *a4_golden, *minutes_golden;
  const char *full_list, *a4_list;
  const char *full_sheet, *a4_sheet;  // the sheets' titles before the parcel
};

const ListProgram kPrograms[] = {
    {"ARRSDMFR", 7, arearslt_e2e::AreaLists::kFormFull, arearslt_e2e::AreaLists::kFormA4, "dmd_full.txt",
     "dmd_a4.txt", "dmd_full_min.txt", "06253_01", "06253_GI", "倍横(複)", "倍横複A4"},
    {"ARRSLDFR", 3, arearslt_e2e::AreaLists::kFormLdFull, arearslt_e2e::AreaLists::kFormLdA4, "ld_full.txt",
     "ld_a4.txt", "ld_full_min.txt", "06252_01", "06252_GI", "経緯(複)", "経緯複A4"},
};

class E2eAreaLists : public arearslt_e2e::AreaLists, public ::testing::WithParamInterface<ListProgram> {};

TEST_P(E2eAreaLists, TwoParcelsFullWidthAndA4) {
  const ListProgram& l = GetParam();
  auto r = run(l.program, l.kind, l.full);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  qortest::expect_golden_file(golden(l.full_golden), list_of(l.full_list));
  auto a4 = run(l.program, l.kind, l.a4);
  ASSERT_EQ(a4.code, 0) << a4.out;
  qortest::expect_golden_file(golden(l.a4_golden), list_of(l.a4_list));
  // The titles name the first printed parcel as the sheets show it.
  EXPECT_EQ(title_of(l.full_sheet), std::string(l.full_sheet) + "10   :7-1   ");
  EXPECT_EQ(title_of(l.a4_sheet), std::string(l.a4_sheet) + "10   :7-1   ");
  expect_stored_areas();
}

// Angle digits -60 (whole minutes): the angle columns print degrees and
// minutes only, the seconds left blank.
TEST_P(E2eAreaLists, AngleDigitsMinusSixtyPrintWholeMinutes) {
  const ListProgram& l = GetParam();
  angle_digits(-60);
  auto r = run(l.program, l.kind, l.full);
  ASSERT_EQ(r.code, 0) << r.out;
  qortest::expect_golden_file(golden(l.minutes_golden), list_of(l.full_list));
}

INSTANTIATE_TEST_SUITE_P(Programs, E2eAreaLists, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ListProgram>& i) { return std::string(i.param.program); });

}  // namespace
