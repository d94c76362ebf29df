// The survey sheet access on the sheet server in process: items read and
// written, entity names kept to 40 bytes without splitting a double-byte
// character, and the records of a sheet-data label.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <string>

#include "elmsrv/server.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr int32_t kSheet = 7;
constexpr int16_t kLabel = 3;
constexpr int16_t kRecordLength = 10;

class SheetRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    EFADB_LNK(edb);
    SET_EDB(edb);
    SDBM_LNK(&link_);
    SET_SDBM(&link_);
    shtdbmgr::Form form;
    form.name = "SURVIN";
    form.items = 4;
    form.per_page = {5, 5, 5, 5};
    form.dbs.push_back({kLabel, kRecordLength, {}});
    ASSERT_TRUE(shtdbmgr::put_form(form));
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(form);
    s.number = kSheet;
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
    int32_t st = -1;
    READ_SHEET(qor::PStr("SURVIN  ").raw(), kSheet, &sheet_, &st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    SDBM_UNLNK(&link_);
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
  alignas(8) uint8_t edb[1536] = {};
  TCB link_{};
  SHEET_REC sheet_{};
};

TEST_F(SheetRecords, ItemsAreWrittenAndReadBack) {
  const int32_t value = 123456;
  EXPECT_EQ(survcalc::put_item(&sheet_, 2, 3, &value, 4), 0);
  int32_t back = 0;
  EXPECT_EQ(survcalc::get_item(&sheet_, 2, 3, &back, 4), 0);
  EXPECT_EQ(back, value);
}

TEST_F(SheetRecords, NamesAreKeptTo40BytesWithoutSplittingACharacter) {
  struct Case {
    std::string text;     // the item's text (its length byte may say more)
    uint8_t length;       // the length byte as stored
    std::string expected; // the name read
  };
  const std::string a39(39, 'A');
  const Case cases[] = {
      {"P12", 3, "P12"},
      {"", 0, ""},
      // A length byte over 40 is cut at 40 ...
      {std::string(40, 'B'), 45, std::string(40, 'B')},
      // ... and before a double-byte character that would straddle it.
      {a39 + "点", 45, a39},
  };
  for (const Case& c : cases) {
    uint8_t item[41] = {};
    item[0] = c.length;
    std::memcpy(item + 1, c.text.data(), std::min<size_t>(c.text.size(), 40));
    ASSERT_EQ(survcalc::put_item(&sheet_, 1, 1, item, 41), 0);
    uint8_t enm[41];
    std::memset(enm, 0xEE, sizeof enm);
    EXPECT_EQ(survcalc::read_name(&sheet_, 1, 1, 1, enm), 0) << c.expected;
    EXPECT_EQ(std::string(qor::pstr_view(enm)), c.expected);
  }
}

TEST_F(SheetRecords, RecordsOfALabel) {
  const survcalc::SheetLabel label = survcalc::label_of(&sheet_, kLabel);
  ASSERT_TRUE(label.ok);
  EXPECT_EQ(survcalc::record_count(label), 0);
  const uint8_t rec[kRecordLength] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_TRUE(survcalc::write_record(label, 1, rec, kRecordLength));
  EXPECT_EQ(survcalc::record_count(label), 1);
  uint8_t back[kRecordLength] = {};
  EXPECT_TRUE(survcalc::read_record(label, 1, back, kRecordLength));
  EXPECT_EQ(0, std::memcmp(back, rec, sizeof rec));

  // A label the form does not have: no handle, nothing read or written.
  const survcalc::SheetLabel none = survcalc::label_of(&sheet_, 9);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(survcalc::record_count(none), 0);
  EXPECT_FALSE(survcalc::read_record(none, 1, back, kRecordLength));
  EXPECT_FALSE(survcalc::write_record(none, 1, rec, kRecordLength));
}

}  // namespace
