// The land-category lookup and its list window: a table made in a
// temporary workspace, its index in the sheet data folder of the
// file-and-folder service in process, the window played by console scripts
// against golden files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console_support.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "y4appkit/land_category.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

RDB_FIELD_DEF def(const char* name, char type, uint8_t width) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = type;
  f.width = width;
  return f;
}

class LandCategory : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    fs::create_directories(qor::host_path("B:\\SHEET").path);
  }
  void TearDown() override {
    TKIND_END();
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
    ConsoleTest::TearDown();
  }
  // The table with codes 1 to `count` (added last first, so that the list
  // shows the key order).
  static void make_table(int count, char code_type = 'N') {
    static const char* const kNames[] = {"田",     "畑",   "宅地", "学校用地", "鉄道用地", "塩田",
                                         "鉱泉地", "池沼", "山林", "牧場",     "原野",     "墓地"};
    const RDB_FIELD_DEF f[2] = {def("コード", code_type, 3), def("名称", 'C', 16)};
    int32_t st = -1;
    RDB_GEN(2, f, contest::text("土地種別.DBC").raw(), &st);
    ASSERT_EQ(st, 0);
    RDB_TABLE_BLOCK t{};
    RDB_ACCESS_START(&t);
    RDB_OPN(&t, contest::text("土地種別.DBC").raw(), &st);
    for (int32_t code = count; code >= 1; --code) {
      uint8_t rec[kRdbRecordBytes];
      std::fill(std::begin(rec), std::end(rec), ' ');
      if (code_type == 'N')
        RDB_FIELD_PUT(&t, rec, 1, &code, &st);
      else
        RDB_FIELD_PUT(&t, rec, 1, contest::text(std::to_string(code)).raw(), &st);
      RDB_FIELD_PUT(&t, rec, 2, contest::text(kNames[code - 1]).raw(), &st);
      RDB_ADD(&t, rec, &st);
      ASSERT_EQ(st, 0);
    }
    RDB_CLS(&t, &st);
    RDB_ACCESS_END(&t);
  }

  static std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

  qortest::TempWorkspace ws;
};

TEST_F(LandCategory, AKnownCodeAnswersWithoutAWindow) {
  EXPECT_FALSE(TKIND_START());  // no table yet
  TKIND_END();
  for (char type : {'N', 'C'}) {
    make_table(12, type);
    ASSERT_TRUE(TKIND_START()) << type;
    EXPECT_TRUE(fs::exists(qor::host_path("B:\\SHEET\\土地種別.IDX").path));
    // The key as the index holds the field: a number right-aligned in its
    // width, a text from the left.
    uint8_t key[81] = {};
    SEEK_CODE_CHENG(5, key);
    EXPECT_EQ(str(key), type == 'N' ? "  5" : "5  ");
    int32_t code = 11;
    uint8_t name[81] = {};
    TKIND_GET(&code, name);
    EXPECT_EQ(code, 11);
    EXPECT_EQ(str(name), contest::text("原野            ").str()) << type;
    TKIND_END();
  }
  EXPECT_TRUE(qor::con::call_log().empty());
}

TEST_F(LandCategory, ListScrollsWithinWhatItShowsAndTakesAClickedRow) {
  make_table(12);
  ASSERT_TRUE(TKIND_START());
  qor::con::use_script(
      "snapshot first\n"
      "click 0 5\n"     // one up at the first record: nothing
      "click 10 5\n"    // one down: records 2 to 10
      "click 10 25\n"   // a page down: not beyond 10, the last shown
      "snapshot page\n"
      "click 6 3\n"     // a blank row: no area
      "click 10 5\n"    // one down: 11
      "click 10 25\n"   // a page down: 12
      "click 10 5\n"    // one down at the last shown: nothing
      "click 0 25\n"    // a page up: 4
      "click 0 5\n"     // one up: 3
      "snapshot back\n"
      "click 2 10\n");  // the row of record 4
  int32_t code = 0;
  uint8_t name[81] = {};
  TKIND_GET(&code, name);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(str(name), contest::text("学校用地        ").str());
  contest::expect_golden("land_category_list.txt", contest::session(qor::con::snapshots()));
}

TEST_F(LandCategory, LeavingTheListKeepsTheCodeWithoutAName) {
  make_table(3);
  ASSERT_TRUE(TKIND_START());
  for (const char* leave : {"key 5\n", "key 7\n", "key 8\n"}) {
    qor::con::use_script(std::string("click 5 3\n") + leave);  // a blank row first
    int32_t code = 99;
    uint8_t name[81] = {};
    qor::pstr_set(name, "old");
    TKIND_GET(&code, name);
    EXPECT_EQ(code, 99) << leave;
    EXPECT_EQ(str(name), "") << leave;
  }
}

}  // namespace
