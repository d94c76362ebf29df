// Names on sheets and the sheet input windows over an entity store in
// process: the text routines, the display forms, cell texts turned into
// entities (refusals with their messages, new entities with a reserved
// figure point, the naming window), the coordinate cell, the range window,
// the error and message windows and the table-reference popup.
#include <gtest/gtest.h>

#include <string>

#include "console_support.h"
#include "entity_fixture.h"
#include "qcore/text.h"
#include "sheets/sheet_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/sheet_input.h"
#include "y4appkit/sheet_names.h"
#include "y4conlib/console.h"

using contest::shown;
using enttest::Name;

namespace {

std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

struct Cell {
  uint8_t b[17] = {};
  explicit Cell(std::string_view s) { qor::pstr_set(b, s, 16); }
  std::string str() const { return std::string(qor::pstr_view(b)); }
};

class SheetNames : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    SET_EDB(edb);
    qor::con::reset();
    PUT_NAMSNC(5, 1);  // entity kind 1: numbers only
  }
  void TearDown() override {
    qor::con::reset();
    EntityStoreTest::TearDown();
  }
  // A point entity of kind 1 with its figure point.
  int32_t point_entity(const std::string& name) {
    COD_REC c{};
    int32_t fip = 0;
    WT_FDB_PNT(edb, &fip, &c);
    return file(1, 1, fip, name);
  }
  std::string esnm(const std::string& text, int32_t* result, Cell* out = nullptr) {
    Cell cell(text);
    Name n("unchanged");
    SHT_ESNM(edb, cell.b, 1, 1, n.p(), result);
    if (out) *out = cell;
    return n.str();
  }
};

}  // namespace

TEST(SheetTexts, DigitsBlanksAndDoubleByteCharacters) {
  struct Case { const char* text; int32_t from, to; double value; int32_t error; } cases[] = {
      {"12345", 1, 5, 12345, 0}, {"12a4", 1, 4, 124, 1}, {"98765", 2, 3, 87, 0},
      {"123", 3, 1, 0, 0},       {"1 2", 1, 3, 12, 1},
  };
  for (auto& c : cases) {
    qor::PStr t(c.text);
    double v = -1;
    int32_t e = -1;
    SH_SETREAL(t.raw(), c.from, c.to, &v, &e);
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(e, c.error) << c.text;
  }
  uint8_t t[256];
  qor::pstr_set(t, "  A B ");
  SPC_CUT(t);
  EXPECT_EQ(str(t), "A B ");
  SPC_CUT_ALL(t);
  EXPECT_EQ(str(t), "AB");
  EXPECT_TRUE(CHK_ZENMOJI(0x80));
  EXPECT_TRUE(CHK_ZENMOJI(0x9F));
  EXPECT_FALSE(CHK_ZENMOJI(0xA0));
  EXPECT_FALSE(CHK_ZENMOJI(0xDF));
  EXPECT_TRUE(CHK_ZENMOJI(0xE0));
  // A character beginning at the position loses its lead byte; one whose
  // trail byte stands there is left whole.
  qor::pstr_set(t, "A漢字");
  KANJI_CHK(4, t);
  EXPECT_EQ(str(t).substr(0, 4), std::string("A漢") + " ");
  qor::pstr_set(t, "A漢字");
  KANJI_CHK(3, t);
  EXPECT_EQ(str(t), "A漢字");
}

TEST_F(SheetNames, DisplayFormsByTheConditionAndBySense) {
  Name n;
  qor::PStr part("A1");
  DEF_ENM_FM_NUMNAM(12, part.raw(), n.p());
  struct Case { uint8_t condition; std::string want; } cases[] = {
      {2, "12   :A1" + std::string(8, ' ')},
      {1, "12" + std::string(14, ' ')},
      {0, "A1"},
      {3, "A1"},
      {7, ""},
  };
  for (auto& c : cases) {
    appkit::sheet_display_condition() = c.condition;
    Cell cell("old");
    SHT_DISP(0, n.p(), cell.b);
    EXPECT_EQ(cell.str(), c.want) << int(c.condition);
  }
  // A double-byte character on position 16 becomes a blank: the form
  // never ends in half a character.
  qor::PStr long_part("ABCDEFGHI漢");
  DEF_ENM_FM_NUMNAM(12, long_part.raw(), n.p());
  appkit::sheet_display_condition() = 2;
  Cell cell("");
  SHT_DISP(0, n.p(), cell.b);
  EXPECT_EQ(cell.str(), "12   :ABCDEFGHI ");
  // By sense: kind 1 numbers only here, then number and name.
  DEF_ENM_FM_NUMNAM(12, part.raw(), n.p());
  SHT_DISP2(1, n.p(), cell.b);
  EXPECT_EQ(cell.str(), "12" + std::string(14, ' '));
  PUT_NAMSNC(5, 2);
  SHT_DISP2(1, n.p(), cell.b);
  EXPECT_EQ(cell.str(), "12   :A1" + std::string(8, ' '));
}

TEST_F(SheetNames, RefusedNumberTextsShowTheirMessage) {
  qor::con::use_script("snapshot big\nkey 5\nsnapshot chars\nkey 5\n");
  int32_t result = -1;
  EXPECT_EQ(esnm("100000", &result), "unchanged");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(esnm("12a", &result), "unchanged");
  EXPECT_EQ(result, 1);
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find(shown("入力ＮＯが大きすぎます")), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[0].find("32x1"), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[0].find("cursor 0,29"), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[1].find(shown("ＮＯモードで文字が入力された")), std::string::npos) << snaps[1];
  // An empty text: result 1, an empty name, no window.
  EXPECT_EQ(esnm("", &result), "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(qor::con::snapshots().size(), 2u);
}

TEST_F(SheetNames, NumbersFindTheirEntityOrRegisterANewOne) {
  point_entity("    30#B1");
  int32_t result = -1;
  Cell cell("");
  EXPECT_EQ(esnm(" 3 0 ", &result, &cell), "    30#B1");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cell.str(), "30" + std::string(14, ' '));
  const int32_t before = records();
  const std::string made = esnm("44", &result);
  EXPECT_EQ(made.substr(0, 7), "    44#");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(records(), before + 1);
  // The new entity has a reserved figure point.
  int32_t jid = 0, fip = 0, oprc = 0;
  Name n(made);
  REP_INF_FM_ENM(edb, 1, 1, n.p(), &jid, &fip, &oprc);
  EXPECT_GT(jid, 0);
  EXPECT_NE(fip, 0);
}

TEST_F(SheetNames, NumberAndNameAsksTheNameAndRenames) {
  PUT_NAMSNC(5, 2);
  point_entity("    12#OLD");
  qor::con::use_script("snapshot name\ntype NEW\n");
  int32_t result = -1;
  EXPECT_EQ(esnm("  12:ABC", &result), "    12#NEW");
  EXPECT_EQ(result, 0);
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(snaps[0].find(shown("名称入力")), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[0].find("OLD"), std::string::npos) << snaps[0];
  Name found;
  int32_t rc = 0;
  GET_ENM_FM_NO(edb, 1, 12, found.p(), &rc);
  EXPECT_EQ(found.str(), "    12#NEW");
}

TEST_F(SheetNames, CoordinateCellTakesZeroAndFilingKeepsTheRegisteredName) {
  SHT_POINT p{};
  Cell cell("0");
  SHT_ZAHYO_INP(1, cell.b, &p);
  EXPECT_EQ(p.resolved, 1);
  EXPECT_TRUE(qor::con::snapshots().empty());
  // The same text refused by the cell routine.
  qor::con::use_script("key 5\n");
  int32_t result = -1;
  esnm("0", &result);
  EXPECT_EQ(result, 1);

  point_entity("    12#KEEP");
  Name n;
  qor::PStr blanks(std::string(16, ' '));
  FILED_JITAI(12, blanks.raw(), 1, 1, n.p(), &result);
  EXPECT_EQ(n.str(), "    12#KEEP");
  EXPECT_EQ(result, 0);
}

TEST_F(SheetNames, RangeWindowRefusesANameRangeThatIsNoSeries) {
  PUT_NAMSNC(5, 0);  // by name
  Name from("     1#P1"), to;
  int32_t sense = -1, code = -1;
  // The window starts on the to line; back on the from line, a click on
  // the to line before the from line is confirmed stays there.
  qor::con::use_script(
      "snapshot range\nkey -101\nkey -102\nsnapshot from\ntype P1\ntype Q9\n");
  SHEET_FROM_TO(1, from.p(), to.p(), &sense, &code);
  EXPECT_EQ(sense, 0);
  EXPECT_EQ(code, 99);
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find(shown("連続ＮＯ／名称入力")), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[0].find("|11122222122222222222222221|"), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[0].find("2,0-2,25:-102"), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[0].find("cursor 2,9"), std::string::npos) << snaps[0];
  EXPECT_NE(snaps[1].find("cursor 1,9"), std::string::npos) << snaps[1];

  qor::con::use_script("type P5\n");
  SHEET_FROM_TO(1, from.p(), to.p(), &sense, &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(from.str().find("#P1"), std::string::npos) << from.str();
  EXPECT_NE(to.str().find("#P5"), std::string::npos) << to.str();
}

TEST_F(SheetNames, ErrorAndMessageWindowsAndThePopup) {
  qor::con::use_script("snapshot err\nkey 5\n");
  qor::PStr err("123456789012345678901234567890");
  SHEET_ERR(err.raw(), 0);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  EXPECT_NE(qor::con::snapshots()[0].find("|1234567890123456789012    |"), std::string::npos)
      << qor::con::snapshots()[0];
  EXPECT_NE(qor::con::snapshots()[0].find("cursor 0,23"), std::string::npos);

  for (auto [text, width] : {std::pair{"1234567", 10}, {"12345678", 10}, {"123456789", 12}}) {
    qor::PStr t(text);
    SHT_MESSAGE_OPEN(t.raw());
    const auto windows = qor::con::screen_windows();
    ASSERT_EQ(windows.size(), 1u) << text;  // one at a time
    EXPECT_EQ(windows[0].columns, width) << text;
    SHT_MESSAGE_CLOSE();
  }
  EXPECT_TRUE(qor::con::screen_windows().empty());

  CCB w{};
  OPN_WND(&w, 2, 20, 7);
  const size_t mark = qor::con::call_log().size();
  SET_RDB_POP(&w, 2);
  EXPECT_EQ(qor::con::call_log().size(), mark);
  SET_RDB_POP(&w, 38);
  const auto after = contest::log_from(mark);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].find("SET_POPUP_MENU"), std::string::npos) << after[0];
  EXPECT_NE(after[0].find("8888"), std::string::npos) << after[0];
}

TEST_F(SheetNames, NamesakeChoiceLeftTakesNothing) {
  PUT_NAMSNC(5, 0);  // by name
  point_entity("    11#MON");
  point_entity("    12#MON");
  const int32_t before = records();
  qor::con::use_script("snapshot choice\nkey 7\n");
  int32_t result = -1;
  EXPECT_EQ(esnm("MON", &result), "unchanged");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(records(), before);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  EXPECT_NE(qor::con::snapshots()[0].find(shown("同一名称選択")), std::string::npos);
}
