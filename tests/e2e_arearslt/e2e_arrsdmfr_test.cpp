// ARRSDMFR under qorhost: two parcels picked through their operation
// records (selection kind 7) or by entity id (kind 2), printed into one
// list in the full-width and the A4 layouts, and with angle digits -60;
// the lists (UTF-8) against golden files, the areas of the area table
// (python3-dbfread) against the figures' own areas.
#include "area_lists.h"

namespace {

class E2eArrsdmfr : public arearslt_e2e::AreaLists {};

TEST_F(E2eArrsdmfr, TwoParcelsFullWidthAndA4) {
  auto r = run("ARRSDMFR", 7, kFormFull);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  qortest::expect_golden_file(golden("dmd_full.txt"), list_of("06253_01"));
  auto a4 = run("ARRSDMFR", 7, kFormA4);
  ASSERT_EQ(a4.code, 0) << a4.out;
  qortest::expect_golden_file(golden("dmd_a4.txt"), list_of("06253_GI"));
  // The titles name the first printed parcel as the sheets show it.
  EXPECT_EQ(title_of("倍横(複)"), "倍横(複)10   :7-1   ");
  EXPECT_EQ(title_of("倍横複A4"), "倍横複A410   :7-1   ");
  expect_stored_areas();
}

// Selection kind 2 carries the entity ids in the items themselves: the
// same list as the picks through operation records.
TEST_F(E2eArrsdmfr, SelectionKindTwoGivesTheSameList) {
  pick_entities({triangle, v24});
  auto r = run("ARRSDMFR", 2, kFormFull, {});
  ASSERT_EQ(r.code, 0) << r.out;
  qortest::expect_golden_file(golden("dmd_full.txt"), list_of("06253_01"));
}

// Angle digits -60 (whole minutes): the angle columns print degrees and
// minutes only, the seconds left blank.
TEST_F(E2eArrsdmfr, AngleDigitsMinusSixtyPrintWholeMinutes) {
  angle_digits(-60);
  auto r = run("ARRSDMFR", 7, kFormFull);
  ASSERT_EQ(r.code, 0) << r.out;
  qortest::expect_golden_file(golden("dmd_full_min.txt"), list_of("06253_01"));
}

// A parcel of 2001 points is refused: the error window names the
// refusal, no table of it is printed, and the parcels before and after it
// print as they do alone.
TEST_F(E2eArrsdmfr, ParcelOverTwoThousandPointsPrintsNoTable) {
  int32_t big = 0;
  with_servers([&] { big = file_parcel("    16#Q1", arearslt_e2e::polygon(2001), 1000); });
  std::string rec(42, '\0');
  std::memcpy(rec.data() + 3, &big, 4);
  ops.push_back(oplogsrv::add_record(rec));
  const std::filesystem::path record = host.dir() / "console.txt";
  auto r = run("ARRSDMFR", 7, kFormFull, {0, ops.size() - 1, 1},
               {{"QOR_CONSOLE_RECORD", record.string()}});
  ASSERT_EQ(r.code, 0) << r.out;
  qortest::expect_golden_file(golden("dmd_full.txt"), list_of("06253_01"));
  const std::string refusal = reinterpret_cast<const char*>(u8"2000点を超える画地は計算できません");
  EXPECT_NE(qortest::read_file(record).find(refusal), std::string::npos);
}

}  // namespace
