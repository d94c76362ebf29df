// The memo table: land-number order, a parcel listed twice held once, two
// parcels with equal land numbers both held.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "coordarea/rdb_mem.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace {

using namespace coordarea;

TEST(MemoTable, LandNumberOrderAndRepeatedParcels) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("C:\\TEMP").path);
  RDB_MEMO_INIT();
  for (const char* name : {"    12#10-1", "     5#9-1", "    12#10-1", "     7#0009-1",
                           "    30#2"})
    KAKU_ENM_RDBSET(qor::PStr(name).raw());
  RDB_MEMO_REP_STT();
  std::vector<std::pair<std::string, int32_t>> rows;
  uint8_t land[81] = {};
  int32_t number = 0;
  while (RDB_MEMO_REP(land, &number))
    rows.emplace_back(std::string(qor::trim_right(qor::pstr_view(land))), number);
  RDB_MEMO_FINI();
  // Numbers in their values' order; 5 and 7 share the land number 9-1 and
  // are both held in the order listed; 12 listed twice is held once.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].second, 30);
  EXPECT_EQ(rows[1].second, 5);
  EXPECT_EQ(rows[2].second, 7);
  EXPECT_EQ(rows[1].first, rows[2].first);
  EXPECT_EQ(rows[3].second, 12);
}

}  // namespace
