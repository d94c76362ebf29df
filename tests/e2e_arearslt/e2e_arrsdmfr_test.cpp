// ARRSDMFR under qorhost beside the cases it shares with ARRSLDFR
// (e2e_area_lists_test.cpp): parcels picked by entity id (selection kind
// 2), and a parcel too large to compute; the lists (UTF-8) against golden
// files.
#include "area_lists.h"

namespace {

class E2eArrsdmfr : public arearslt_e2e::AreaLists {};

// Selection kind 2 carries the entity ids in the items themselves: the
// same list as the picks through operation records.
TEST_F(E2eArrsdmfr, SelectionKindTwoGivesTheSameList) {
  pick_entities({triangle, v24});
  auto r = run("ARRSDMFR", 2, kFormFull, {});
  ASSERT_EQ(r.code, 0) << r.out;
  qortest::expect_golden_file(golden("dmd_full.txt"), list_of("06253_01"));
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
