// The code list screen over tables made in a temporary workspace, played by
// console scripts against golden files; the key layout and the ZOKCON
// inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_support.h"
#include "qcore/text.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4appkit/code_list.h"
#include "y4conlib/console.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

using contest::text;

RDB_FIELD_DEF def(const char* name, char type, uint8_t width, uint8_t decimals = 0) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}

std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

class CodeList : public contest::ConsoleTest {
 protected:
  void TearDown() override {
    if (open_) {
      int32_t st = 0;
      RDB_CLS_INDEX(&t_, &st);
      RDB_CLS(&t_, &st);
      RDB_ACCESS_END(&t_);
    }
    ConsoleTest::TearDown();
  }
  // The point-attribute table with points 1 to `count`, keyed on the
  // point number.
  void point_table(int count) {
    const std::vector<RDB_FIELD_DEF> f = {def("点番号", 'N', 5), def("現場属性", 'C', 10),
                                          def("杭種別CD", 'N', 2), def("点精度CD", 'N', 2)};
    make("点属性.DBF", f, "点番号");
    for (int32_t n = 1; n <= count; ++n) add_point(n, "P" + std::to_string(n), n % 3, 1);
  }
  void make(const char* name, const std::vector<RDB_FIELD_DEF>& f, const char* key) {
    int32_t st = -1;
    RDB_GEN(int32_t(f.size()), f.data(), text(name).raw(), &st);
    ASSERT_EQ(st, 0);
    RDB_ACCESS_START(&t_);
    RDB_OPN(&t_, text(name).raw(), &st);
    ASSERT_EQ(st, 0);
    RDB_OPN_INDEX(&t_, text("ZOKLST.IDX").raw(), text(key).raw(), &st);
    ASSERT_EQ(st, 0);
    open_ = true;
  }
  void add_point(int32_t n, const std::string& site, int32_t stake, int32_t accuracy) {
    uint8_t rec[kRdbRecordBytes];
    std::fill(std::begin(rec), std::end(rec), ' ');
    int32_t st = 0;
    RDB_FIELD_PUT(&t_, rec, 1, &n, &st);
    RDB_FIELD_PUT(&t_, rec, 2, text(site).raw(), &st);
    RDB_FIELD_PUT(&t_, rec, 3, &stake, &st);
    RDB_FIELD_PUT(&t_, rec, 4, &accuracy, &st);
    RDB_ADD(&t_, rec, &st);
    ASSERT_EQ(st, 0);
  }
  // The point list as the point-attribute screen opens it.
  int32_t list(std::string& key) {
    uint8_t k[256] = {};
    qor::pstr_set(k, key);
    int32_t result = 99;
    ZOK_LST(&t_, text("点属性リスト").raw(), text("点番号").raw(),
            text("現場属性,杭種別CD,点精度CD").raw(), k, &result);
    key = str(k);
    return result;
  }
  // Site text of point n as stored.
  std::string site_of(int32_t n) {
    int32_t st = 0;
    RDB_SEK(&t_, text(std::string(4 - (n >= 10), ' ') + std::to_string(n)).raw(), &st);
    if (st != 0) return "(none)";
    uint8_t rec[kRdbRecordBytes];
    RDB_GET(&t_, rec, &st);
    uint8_t site[81] = {};
    RDB_FIELD_GET(&t_, rec, 2, site, &st);
    return str(site);
  }
  int32_t count() {
    int32_t n = 0, st = 0;
    RDB_KEY_COUNT(&t_, &n, &st);
    return n;
  }

  qortest::TempWorkspace ws;
  RDB_TABLE_BLOCK t_{};
  bool open_ = false;
};

TEST_F(CodeList, EmptyTableShowsNineBlankRowsAndANewKeyOpensABlankRecord) {
  point_table(0);
  qor::con::use_script("snapshot empty\ntype 7\nsnapshot new\nkey 7\n");
  std::string key;
  EXPECT_EQ(list(key), -1);
  EXPECT_EQ(key, "");
  contest::expect_golden("zoklst_empty.txt", contest::session(qor::con::snapshots()));
  EXPECT_EQ(count(), 0) << "leaving with 7 writes nothing";
  EXPECT_TRUE(qor::con::screen_windows().empty());
}

TEST_F(CodeList, SelectReturnsAnExistingKeyAndEditOpensItForChange) {
  point_table(3);
  qor::con::use_script("type 2\n");
  std::string key = "    9";  // shown on entry, then emptied
  EXPECT_EQ(list(key), 0);
  EXPECT_EQ(key, "    2");

  // Edit: point 2 opened, its fields typed anew (each starts empty), written
  // with the last one; back at the key.
  qor::con::use_script(
      "click 0 6\ntype 2\nsnapshot opened\ntype KUI\ntype 2\ntype 1\nsnapshot saved\nkey 7\n");
  EXPECT_EQ(list(key), -1);
  contest::expect_golden("zoklst_edit.txt", contest::session(qor::con::snapshots()));
  EXPECT_EQ(site_of(2), "KUI       ");
  EXPECT_EQ(count(), 3);
}

TEST_F(CodeList, NewRecordInSelectModeIsWrittenAndPicked) {
  point_table(2);
  qor::con::use_script("type 12\ntype NEW\ntype 4\ntype 1\n");
  std::string key;
  EXPECT_EQ(list(key), 0);
  EXPECT_EQ(key, "   12");
  EXPECT_EQ(site_of(12), "NEW       ");
  EXPECT_EQ(count(), 3);
}

TEST_F(CodeList, PageDownOnRecordFiveOfNineShowsTheLast) {
  point_table(9);
  // The record number typed (83), then a page down (13).
  qor::con::use_script("click 0 27\ntype 5\nsnapshot five\nclick 13 39\nsnapshot last\nkey 7\n");
  std::string key;
  EXPECT_EQ(list(key), -1);
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find(contest::shown("[    5]/    9件")), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[1].find(contest::shown("[    9]/    9件")), std::string::npos) << snaps[1];
}

TEST_F(CodeList, ClickedRowPicksInSelectModeAndDeleteRemovesInEdit) {
  point_table(4);
  qor::con::use_script("click 6 3\n");  // list row 3: record 3
  std::string key;
  EXPECT_EQ(list(key), 0);
  EXPECT_EQ(key, "    3");
  // Edit mode, row of record 4, delete.
  qor::con::use_script("click 0 6\nclick 7 3\nclick 0 11\nkey 7\n");
  EXPECT_EQ(list(key), -1);
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(site_of(4), "(none)");
}

// Key 5 leaves from the key input; in a field it clears and stores the
// field and the input goes on. The user's key 8 leaves without a pick.
TEST_F(CodeList, KeyFiveAndKeyEight) {
  point_table(2);
  std::string key = "x";
  qor::con::use_script("key 5\n");
  EXPECT_EQ(list(key), -1);
  qor::con::use_script("key 8\n");
  EXPECT_EQ(list(key), -1);
  EXPECT_EQ(key, "");
  // Edit point 1: the site cleared by 5, then Enter over the codes.
  qor::con::use_script("click 0 6\ntype 1\nkey 5\nkey 0\nkey 0\nkey 7\n");
  EXPECT_EQ(list(key), -1);
  EXPECT_EQ(site_of(1), "          ");
}

TEST_F(CodeList, WideTableScrollsSideways) {
  std::vector<RDB_FIELD_DEF> f = {def("CODE", 'C', 4)};
  for (int i = 1; i <= 6; ++i) f.push_back(def(("F" + std::to_string(i)).c_str(), 'C', 12));
  make("WIDE.DBF", f, "CODE");
  qor::con::use_script("snapshot wide\nclick 3 73\nsnapshot right\nkey 7\nkey 7\n");
  uint8_t k[256] = {};
  int32_t result = 0;
  ZOK_LST(&t_, text("WIDE").raw(), text("CODE").raw(), text("F1,F2,F3,F4,F5,F6").raw(), k,
          &result);
  EXPECT_EQ(result, -1);
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find("window #1 76x15"), std::string::npos) << snaps[0];
  contest::expect_golden("zoklst_wide.txt", contest::session(snaps));
}

// A field wider than the screen can never be typed: it is passed over as
// after Enter, whatever ended the input before it.
TEST_F(CodeList, FieldWiderThanTheScreenIsPassedOver) {
  make("MEMO.DBF", {def("CODE", 'C', 4), def("MEMO", 'C', 90)}, "CODE");
  uint8_t rec[kRdbRecordBytes];
  std::fill(std::begin(rec), std::end(rec), ' ');
  int32_t st = 0;
  RDB_FIELD_PUT(&t_, rec, 1, text("A").raw(), &st);
  RDB_ADD(&t_, rec, &st);
  // Edit mode, the row clicked: the record is written back at once.
  qor::con::use_script("click 0 6\nclick 4 3\nkey 7\n");
  uint8_t k[256] = {};
  int32_t result = 0;
  ZOK_LST(&t_, text("MEMO").raw(), text("CODE").raw(), text("MEMO").raw(), k, &result);
  EXPECT_EQ(result, -1);
  // Select mode, a new key: written and picked without asking the memo.
  qor::con::use_script("type B\n");
  ZOK_LST(&t_, text("MEMO").raw(), text("CODE").raw(), text("MEMO").raw(), k, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(str(k), "B   ");
  EXPECT_EQ(count(), 2);
}

// A table naming two fields alike (the table library never makes one,
// another writer may): each column is written with its own field's value,
// never the second's value into the first field.
TEST_F(CodeList, FieldsOfOneNameAreEachWrittenByTheirOwnColumn) {
  const std::vector<RDB_FIELD_DEF> f = {def("CODE", 'C', 4), def("AAAA", 'C', 6),
                                        def("AAAB", 'N', 3)};
  int32_t st = -1;
  RDB_GEN(int32_t(f.size()), f.data(), text("DUP.DBF").raw(), &st);
  ASSERT_EQ(st, 0);
  const auto file = qor::host_path("DUP.DBF").path;
  std::string bytes = qortest::read_file(file);
  ASSERT_EQ(bytes.substr(32 + 2 * 32, 4), "AAAB");
  bytes[32 + 2 * 32 + 3] = 'A';
  qortest::write_file(file, bytes);
  RDB_ACCESS_START(&t_);
  RDB_OPN(&t_, text("DUP.DBF").raw(), &st);
  ASSERT_EQ(st, 0);
  RDB_OPN_INDEX(&t_, text("ZOKLST.IDX").raw(), text("CODE").raw(), &st);
  ASSERT_EQ(st, 0);
  open_ = true;

  // Select mode, a new key: its two fields typed, written and picked.
  qor::con::use_script("type K\ntype TXT\ntype 42\n");
  uint8_t k[256] = {};
  int32_t result = 99;
  ZOK_LST(&t_, text("DUP").raw(), text("CODE").raw(), text("AAAA").raw(), k, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(str(k), "K   ");
  RDB_SEK(&t_, text("K   ").raw(), &st);
  ASSERT_EQ(st, 0);
  uint8_t rec[kRdbRecordBytes];
  RDB_GET(&t_, rec, &st);
  uint8_t site[81] = {};
  RDB_FIELD_GET(&t_, rec, 2, site, &st);
  EXPECT_EQ(str(site), "TXT   ");
  int32_t n = 0;
  RDB_FIELD_GET(&t_, rec, 3, &n, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(n, 42);
}

TEST(CodeKeyLayout, DigitsRightAlignedOthersLeft) {
  struct Case { const char* in; int32_t width; const char* out; };
  const Case cases[] = {{" 1 2 ", 5, "   12"}, {"12", 5, "   12"}, {"", 4, "    "},
                        {"A1", 5, "A1   "},     {"1 A", 4, "1 A "},  {"123456", 4, "123456"}};
  for (const Case& c : cases) {
    uint8_t t[256] = {};
    qor::pstr_set(t, c.in);
    ZOK_CODE_MOJI_FORMAT(t, c.width);
    EXPECT_EQ(str(t), c.out) << '"' << c.in << '"';
  }
}

class ZokInputs : public contest::ConsoleTest {};

TEST_F(ZokInputs, CodesDecideWhatTheValueBecomes) {
  CCB w{};
  CON_OPEN(&w, 30, 3);
  qor::con::use_script("type 42\ntype \"43\" 18\ntype \"44\" 7\ntype 1.5\nkey 5\ntype AB\nkey 5\n");
  int32_t v = 0, code = 0;
  ZGET_INT_SP(&w, 0, 0, 5, &v, &code);
  EXPECT_EQ(v, 42);
  ZGET_INT_SP(&w, 0, 0, 5, &v, &code);
  EXPECT_EQ(code, 18);
  EXPECT_EQ(v, 43);
  ZGET_INT_SP(&w, 0, 0, 5, &v, &code);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(v, 0);
  double r = 9;
  ZGET_REL_SP(&w, 1, 0, 4, 3, &r, &code);
  EXPECT_EQ(r, 1.5);
  ZGET_REL_SP(&w, 1, 0, 4, 3, &r, &code);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(r, 0.0);
  uint8_t t[256] = {};
  ZGET_STR_SP(&w, 2, 0, 6, t, &code);
  EXPECT_EQ(str(t), "AB    ");
  ZGET_STR_SP(&w, 2, 0, 6, t, &code);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(str(t), "      ");
  CON_CLOSE(&w);
}

}  // namespace
