// Keyed tables in a temporary sheet data folder: the field list a dBASE
// reader sees, keys and SEQ_NO, reading in order, the table's name, and
// tables that are damaged, of another field list or not readable.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "form_fixture.h"
#include "keyed_fixture.h"
#include "keyed_module.h"
#include "qcore/record.h"
#include "qortest/dbf_reader.h"
#include "y4listct/keyed.h"

namespace {

namespace fs = std::filesystem;
using namespace listct_test;

class KeyedTable : public SheetFolder {
 protected:
  std::unique_ptr<FORM_TABLE> three_items(const char* file, int16_t key_width = 3) {
    auto form = new_form();
    add_item(form.get(), {.kind = 'N', .width = key_width, .title = "NO   "});
    add_item(form.get(), {.kind = 'C', .width = 10, .title = "NAME      "});
    add_item(form.get(), {.kind = 'R', .width = 8, .title = "AREA    ", .decimals = 2});
    FORM_FILE_NAME_PUT(form.get(), qor::PStr(file).raw());
    return form;
  }
};

TEST_F(KeyedTable, FieldsKeysAndSequenceNumbers) {
  auto form = three_items("LIST.DBF");
  auto block = std::make_unique<RDB_ACS_BLOCK>();
  ASSERT_EQ(RDB_ACS_STT(block.get(), form.get()), 0);
  EXPECT_EQ(RDB_ACS_MAX(block.get()), 0);
  bool added = false;
  ITEM_VALUES v = values(7, "SEVEN", 12.5);
  ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), 7, &v, &added), 0);
  EXPECT_TRUE(added);
  EXPECT_EQ(RDB_ACS_MAX(block.get()), 1);
  v = values(3, "THREE", 3.25);
  ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), 3, &v, &added), 0);
  EXPECT_TRUE(added);
  v = values(7, "SEVEN B", 99.75);  // the same key: changed in place
  ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), 7, &v, &added), 0);
  EXPECT_FALSE(added);
  EXPECT_EQ(RDB_ACS_MAX(block.get()), 2);

  ITEM_VALUES got = values(0, "", 0);
  int32_t rc = 99;
  RDB_ACS_GET(block.get(), form.get(), 7, &got, &rc);  // sought as "    7"
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got.slots[1]), 10), "SEVEN B   ");
  EXPECT_EQ(qor::ld_f64(got.slots[2]), 99.75);
  // The order's key is the right-aligned text.
  int32_t st = -1;
  RDB_SEK(&block->main_block, qor::PStr("    7").raw(), &st);
  EXPECT_EQ(st, 0);
  RDB_SEK(&block->main_block, qor::PStr("7").raw(), &st);
  EXPECT_NE(st, 0);
  const ITEM_VALUES before = got;
  RDB_ACS_GET(block.get(), form.get(), 8, &got, &rc);
  EXPECT_EQ(rc, LISTCT_NO_KEY);
  EXPECT_EQ(std::memcmp(&before, &got, sizeof got), 0);

  // Reading in SEQ_NO order.
  std::vector<int32_t> keys;
  for (RDB_ACS_TOP(block.get(), &rc); rc == 0; RDB_ACS_SKP(block.get(), &rc)) {
    int32_t read = -1;
    RDB_ACS_READ(block.get(), form.get(), &got, &read);
    EXPECT_EQ(read, 0);
    keys.push_back(qor::ld_i32(got.slots[0]));
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{7, 3}));

  // A deleted record's SEQ_NO is not given again.
  RDB_ACS_DEL(block.get(), 3, &rc);
  EXPECT_EQ(rc, 0);
  RDB_ACS_DEL(block.get(), 3, &rc);
  EXPECT_NE(rc, 0);
  v = values(12, "TWELVE", 1);
  ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), 12, &v, &added), 0);
  RDB_ACS_END(block.get());
  EXPECT_EQ(RDB_ACS_MAX(block.get()), 0);

  // Opened again: the highest SEQ_NO is found.
  ASSERT_EQ(RDB_ACS_STT(block.get(), form.get()), 0);
  EXPECT_EQ(RDB_ACS_MAX(block.get()), 3);
  RDB_ACS_END(block.get());

  const auto dump = qortest::dbf_dump({in_folder("LIST.DBF")}, ws.root() / "dbf.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(*dump,
            "cp932\n"
            "SEQ_NO:N:9:0;1:N:5:0;2:C:10:0;3:F:8:2\n"
            "1|7|'SEVEN B'|99.75\n"
            "3|12|'TWELVE'|1.0\n");
}

TEST_F(KeyedTable, BySequenceNumberAndFileRemoved) {
  auto form = three_items("SEQ.DBF");
  auto block = std::make_unique<RDB_ACS_BLOCK>();
  ASSERT_EQ(RDB_ACS_STT(block.get(), form.get()), 0);
  bool added = false;
  for (int32_t key : {40, 50}) {
    ITEM_VALUES v = values(key, "ROW", key);
    ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), key, &v, &added), 0);
  }
  ITEM_VALUES got = values(0, "", 0);
  int32_t rc = 99;
  y4listct::RDB_ACS_SEQ_GET(&rc, &got, 2, form.get(), block.get());  // SEQ_NO 9 wide
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(qor::ld_i32(got.slots[0]), 50);
  ITEM_VALUES v = values(50, "CHANGED", 5);
  EXPECT_EQ(y4listct::RDB_ACS_SEQ_DEF(&v, 2, form.get(), block.get()), 0);
  EXPECT_NE(y4listct::RDB_ACS_SEQ_DEF(&v, 3, form.get(), block.get()), 0);  // no such record
  RDB_ACS_GET(block.get(), form.get(), 50, &got, &rc);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got.slots[1]), 7), "CHANGED");
  y4listct::RDB_ACS_SEQ_GET(&rc, &got, 3, form.get(), block.get());
  EXPECT_EQ(rc, LISTCT_NO_KEY);
  RDB_ACS_END(block.get());
  ASSERT_EQ(RDB_ACS_STT(block.get(), form.get()), 0);
  EXPECT_EQ(RDB_ACS_MAX(block.get()), 2);  // nothing appended
  RDB_ACS_END(block.get());
  y4listct::RDB_ACS_FILEDEL(block.get());
  EXPECT_FALSE(fs::exists(in_folder("SEQ.DBF")));
  y4listct::RDB_ACS_FILEDEL(block.get());  // already gone: nothing
}

TEST_F(KeyedTable, WideKeysAreFoundAgain) {
  auto form = three_items("WIDE.DBF", 6);
  auto block = std::make_unique<RDB_ACS_BLOCK>();
  ASSERT_EQ(RDB_ACS_STT(block.get(), form.get()), 0);
  bool added = false;
  for (int round = 0; round < 2; ++round) {
    ITEM_VALUES v = values(123456, "BIG", 1);
    ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), 123456, &v, &added), 0);
    EXPECT_EQ(added, round == 0);
    v = values(5, "SMALL", 1);
    ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), 5, &v, &added), 0);
    EXPECT_EQ(added, round == 0);
  }
  EXPECT_EQ(RDB_ACS_MAX(block.get()), 2);
  RDB_ACS_END(block.get());
}

TEST_F(KeyedTable, NamedInTheSheetDataFolder) {
  // The drive, its ":" and every "\" go: the folders run into the name.
  auto form = three_items("C:\\LISTS\\SUB\\A.DBF");
  auto block = std::make_unique<RDB_ACS_BLOCK>();
  ASSERT_EQ(RDB_ACS_STT(block.get(), form.get()), 0);
  RDB_ACS_END(block.get());
  EXPECT_TRUE(fs::exists(in_folder("LISTSSUBA.DBF")));
  EXPECT_EQ(std::string(qor::pstr_view(block->file_name)), "C:\\LISTS\\SUB\\A.DBF");
}

TEST_F(KeyedTable, DamagedOrForeignTablesLeftAlone) {
  // Not a table: refused, the file as it was.
  {
    std::ofstream(in_folder("BAD.DBF"), std::ios::binary) << "not a table at all";
    auto form = three_items("BAD.DBF");
    auto block = std::make_unique<RDB_ACS_BLOCK>();
    EXPECT_EQ(RDB_ACS_STT(block.get(), form.get()), RDB_DAMAGED);
    bool added = true;
    ITEM_VALUES v = values(1, "X", 1);
    EXPECT_NE(RDB_ACS_DEF(block.get(), form.get(), 1, &v, &added), 0);
    EXPECT_FALSE(added);
    EXPECT_EQ(qortest::read_file(in_folder("BAD.DBF")), "not a table at all");
  }
  // A table of another form: refused, nothing appended.
  {
    auto first = three_items("OTHER.DBF");
    auto block = std::make_unique<RDB_ACS_BLOCK>();
    ASSERT_EQ(RDB_ACS_STT(block.get(), first.get()), 0);
    RDB_ACS_END(block.get());
    const auto size = fs::file_size(in_folder("OTHER.DBF"));
    auto other = new_form();
    add_item(other.get(), {.kind = 'N', .width = 3, .title = "NO   "});
    FORM_FILE_NAME_PUT(other.get(), qor::PStr("OTHER.DBF").raw());
    EXPECT_EQ(RDB_ACS_STT(block.get(), other.get()), LISTCT_OTHER_FIELDS);
    bool added = true;
    ITEM_VALUES v = values(1, "X", 1);
    EXPECT_NE(RDB_ACS_DEF(block.get(), other.get(), 1, &v, &added), 0);
    EXPECT_FALSE(added);
    EXPECT_EQ(fs::file_size(in_folder("OTHER.DBF")), size);
  }
}

TEST_F(KeyedTable, RecordFoundButNotReadableIsNotDoubled) {
  auto form = three_items("CUT.DBF");
  auto block = std::make_unique<RDB_ACS_BLOCK>();
  ASSERT_EQ(RDB_ACS_STT(block.get(), form.get()), 0);
  bool added = false;
  ITEM_VALUES v = values(7, "SEVEN", 1);
  ASSERT_EQ(RDB_ACS_DEF(block.get(), form.get(), 7, &v, &added), 0);
  // The key is in the order, its record no longer in the file.
  const fs::path file = in_folder("CUT.DBF");
  const auto size = fs::file_size(file);
  fs::resize_file(file, size - 10);
  v = values(7, "AGAIN", 2);
  EXPECT_NE(RDB_ACS_DEF(block.get(), form.get(), 7, &v, &added), 0);
  EXPECT_FALSE(added);
  EXPECT_EQ(fs::file_size(file), size - 10);
  RDB_ACS_END(block.get());
}

}  // namespace
