// The general work sheet "M8861FOM" read from the sheet-database manager in
// process: settings with their defaults by generation, the coordinate
// system of item 4, the parcels into the memo table in land-number order.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "coordarea/gwks_ctl.h"
#include "coordarea/rdb_mem.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;
using namespace coordarea;

// Copies the value's memory in host byte order. The tests name T explicitly because its width
// decides the record's length: an item read as 16 bits needs int16_t, not a plain literal's int.
template <typename T>
std::string bytes(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// Builds a parcel record of fixed size: up to 40 bytes of text and one for the length. The
// explicit 41 keeps the zero bytes of the unused tail, which a conversion from a C string would
// drop.
std::string name41(const char* enm) {
  uint8_t n[41] = {};
  qor::pstr_set(n, enm, 40);
  return std::string(reinterpret_cast<const char*>(n), 41);
}

class WorkSheet : public ::testing::Test {
 protected:
  // Both servers are registered before SDBM_LNK, so the link finds them in process. SET_SDBM then
  // hands the linked block to the readers, which take no TCB argument themselves.
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    fs::create_directories(qor::host_path("C:\\TEMP").path);
    SDBM_LNK(&sdbm_);
    SET_SDBM(&sdbm_);
  }
  // Reverse order of the set-up: the block is unlinked while its server is still registered, and
  // the process state is reset last so that nothing carries over to the next test.
  void TearDown() override {
    SDBM_UNLNK(&sdbm_);
    for (const char* s : {flsvc::kServerName, shtdbmgr::kServerName}) nubex::unregister_server(s);
    nubex::reset_process_state();
  }
  // A work sheet of that number with record 1 of each item given.
  static void store(int32_t number, const std::vector<std::pair<int, std::string>>& items,
                    const std::vector<std::string>& parcels) {
    // Item numbers count from 1 and the vector from 0, so items[8] is item 9, the parcel list.
    // Items not given stay as new_sheet made them, which is how the tests reach the defaults.
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("M8861FOM"));
    s.number = number;
    for (const auto& [item, data] : items) s.items[size_t(item - 1)].records = {{2, data}};
    for (const std::string& p : parcels) s.items[8].records.push_back({2, name41(p.c_str())});
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }
  // Reads the memo table in its own order and keeps only the land numbers. RDB_MEMO_REP_STT
  // restarts the walk, so the helper can be called repeatedly.
  std::vector<int32_t> memo() {
    std::vector<int32_t> out;
    RDB_MEMO_REP_STT();
    uint8_t land[81] = {};
    int32_t number = 0;
    while (RDB_MEMO_REP(land, &number)) out.push_back(number);
    return out;
  }
  qortest::TempWorkspace ws_;
  TCB sdbm_{};
};

// Parcel 12#10-1 is stored twice and ahead of 5#9-1, yet the memo must give 5, 12: sorted by land
// number, with the duplicate entered once. Items 13 to 18 are left out so that each takes its
// default.
TEST_F(WorkSheet, DefaultsOfBothGenerations) {
  store(5, {{2, bytes<int32_t>(500)}, {4, bytes<int32_t>(109)}, {8, bytes<int32_t>(3)}},
        {"    12#10-1", "     5#9-1", "    12#10-1"});
  struct Case {
    bool b;
    int16_t item16;
  };
  // Item 16 is the one default that differs: 1 in generation A, 0 in B. B runs last because the
  // checks after the loop read what its reader still holds.
  for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.b ? "generation B" : "generation A");
    RDB_MEMO_INIT();
    SHEET_REC sheet{};
    int32_t st = -1;
    (c.b ? gen_b::GEN_WORK_SHEET_CALC_INIT : gen_a::GEN_WORK_SHEET_CALC_INIT)(5, &sheet, &st);
    ASSERT_EQ(st, 0);
    // The full readers leave the status argument alone, so a caller cannot detect a failed read
    // through it. The odd preset would show any write.
    int32_t untouched = 77;
    (c.b ? gen_b::GEN_WORK_SHEET_READ : gen_a::GEN_WORK_SHEET_READ)(&sheet, &untouched);
    EXPECT_EQ(untouched, 77);
    GWKS_SETTINGS s{};
    int32_t item8 = 0, item2 = 0;
    (c.b ? gen_b::JYO_KEN_GET : gen_a::JYO_KEN_GET)(&s, &item8, &item2);
    EXPECT_EQ(item2, 500);
    EXPECT_EQ(item8, 3);
    EXPECT_EQ(s.item4, 109);
    EXPECT_EQ(s.item13, 2.5);
    EXPECT_EQ(s.item14, 2);
    EXPECT_EQ(s.item15, 2.0);
    EXPECT_EQ(s.item16, c.item16);
    EXPECT_EQ(s.item17, 1);
    EXPECT_EQ(s.item18, 1);
    EXPECT_EQ(memo(), (std::vector<int32_t>{5, 12}));
    (c.b ? gen_b::GEN_WORK_SHEET_CALC_FINISH : gen_a::GEN_WORK_SHEET_CALC_FINISH)(&sheet, &st);
    EXPECT_EQ(st, 0);
    RDB_MEMO_FINI();
  }
  int32_t system = -1;
  // The values outlive GEN_WORK_SHEET_CALC_FINISH. Item 4 was 109 and gives system 9.
  gen_b::ZKEI_GET(&system);
  EXPECT_EQ(system, 9);
  int32_t count = 0, i1 = -1, i2 = 0, i3 = -1;
  gen_b::KAKU_HEAD_GET(&count, &i1, &i2, &i3);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(i2, 500);
  // KAKU_END is what empties the head values: the count goes from 3 to 0.
  gen_b::KAKU_END();
  gen_b::KAKU_HEAD_GET(&count, &i1, &i2, &i3);
  EXPECT_EQ(count, 0);
}

TEST_F(WorkSheet, GivenSettingsAndSystemOne) {
  // Each setting differs from generation B's default, so a fallback would show. The zeros in items
  // 17 and 18, whose default is 1, prove that a stored zero is not taken for a missing value.
  store(6, {{4, bytes<int32_t>(1)}, {13, bytes<double>(3.5)}, {14, bytes<int16_t>(10)},
            {15, bytes<double>(1.5)}, {16, bytes<int16_t>(1)}, {17, bytes<int16_t>(0)},
            {18, bytes<int16_t>(0)}},
        {});
  RDB_MEMO_INIT();
  SHEET_REC sheet{};
  int32_t st = -1;
  gen_b::GEN_WORK_SHEET_CALC_INIT(6, &sheet, &st);
  ASSERT_EQ(st, 0);
  gen_b::GEN_WORK_SHEET_READ(&sheet, &st);
  GWKS_SETTINGS s{};
  int32_t item8 = 0, item2 = 0;
  gen_b::JYO_KEN_GET(&s, &item8, &item2);
  EXPECT_EQ(s.item13, 3.5);
  EXPECT_EQ(s.item14, 10);
  EXPECT_EQ(s.item15, 1.5);
  EXPECT_EQ(s.item16, 1);
  EXPECT_EQ(s.item17, 0);
  EXPECT_EQ(s.item18, 0);
  int32_t system = -1;
  gen_b::ZKEI_GET(&system);
  EXPECT_EQ(system, 0);
  EXPECT_TRUE(memo().empty());
  gen_b::GEN_WORK_SHEET_CALC_FINISH(&sheet, &st);
  RDB_MEMO_FINI();
}

// The reduced reader of the sheet-output editions: the head items and the
// parcels, no settings; then a sheet whose reads all fail (the manager's
// test setting): a failed status, no parcels, the full reader's defaults.
TEST_F(WorkSheet, ReducedReaderAndUnreadableSheet) {
  // There is no item 8 here, so the count of 2 expected below comes from the two parcel records.
  // Item 13 is stored as 9.0 for the last part, where the default must replace it.
  store(7, {{1, bytes<int32_t>(4)}, {2, bytes<int32_t>(250)}, {3, bytes<int16_t>(2)},
            {13, bytes<double>(9.0)}},
        {"    12#10-1", "     5#9-1"});
  RDB_MEMO_INIT();
  SHEET_REC sheet{};
  int32_t st = -1;
  sheet_output::GEN_WORK_SHEET_CALC_INIT(7, &sheet, &st);
  ASSERT_EQ(st, 0);
  // Reset so that the 0 expected next must come from the read: unlike the full readers, this one
  // reports its status.
  st = -1;
  sheet_output::GEN_WORK_SHEET_READ(&sheet, &st);
  EXPECT_EQ(st, 0);
  int32_t count = 0, i1 = 0, i2 = 0, i3 = 0;
  sheet_output::KAKU_HEAD_GET(&count, &i1, &i2, &i3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(i1, 4);
  EXPECT_EQ(i2, 250);
  EXPECT_EQ(i3, 2);
  EXPECT_EQ(memo(), (std::vector<int32_t>{5, 12}));
  sheet_output::GEN_WORK_SHEET_CALC_FINISH(&sheet, &st);
  EXPECT_EQ(st, 0);
  RDB_MEMO_FINI();

  // Written only now, since the first part needs working reads. Sheet 7 stays stored and CALC_INIT
  // still succeeds; the failure first appears in the read.
  qortest::write_file(shtdbmgr::forms_file(), "[test]\nfailreads=M8861FOM\n");
  RDB_MEMO_INIT();
  sheet_output::GEN_WORK_SHEET_CALC_INIT(7, &sheet, &st);
  ASSERT_EQ(st, 0);
  sheet_output::GEN_WORK_SHEET_READ(&sheet, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(memo(), (std::vector<int32_t>{})) << "an unreadable parcel list adds nothing";
  sheet_output::GEN_WORK_SHEET_CALC_FINISH(&sheet, &st);
  RDB_MEMO_FINI();
  // The memo is set up afresh so that the empty list checked below is the full reader's own
  // result.
  RDB_MEMO_INIT();
  gen_a::GEN_WORK_SHEET_CALC_INIT(7, &sheet, &st);
  ASSERT_EQ(st, 0);
  gen_a::GEN_WORK_SHEET_READ(&sheet, &st);
  GWKS_SETTINGS s{};
  int32_t item8 = 0, item2 = 0;
  gen_a::JYO_KEN_GET(&s, &item8, &item2);
  // The sheet holds 9.0, so 2.5 shows that the failed read fell back to the default.
  EXPECT_EQ(s.item13, 2.5) << "a setting that does not read takes its default";
  EXPECT_EQ(s.item16, 1);
  EXPECT_EQ(memo(), (std::vector<int32_t>{}));
  gen_a::GEN_WORK_SHEET_CALC_FINISH(&sheet, &st);
  RDB_MEMO_FINI();
}

}  // namespace
