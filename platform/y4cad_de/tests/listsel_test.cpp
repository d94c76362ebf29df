// The list windows on a drawing file: the colours and line widths the
// pen table carries, chosen by number, by a click or not at all, and the
// registered line types beside a waiting window.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/golden.h"
#include "qortest/tempdir.h"
#include "y4cad_de/listsel.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/derived.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// From C++20 on a u8 literal is made of char8_t, which std::string does not take, so the bytes are
// read as plain char.
std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Each test starts on a newly built drawing and a reset console. The helpers run START, OPEN and
// END in one go and return the chosen flag with the value as OPEN left it.
class Listsel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    { drawfix::Builder b(kPath); }
    // The builder's scope has ended by now, so it is destroyed before the interface opens the same
    // file.
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    // Pens 1..4 carry colours 1, 3, 5 and 20; three line widths.
    const int16_t colours[] = {1, 3, 5, 20};
    for (int16_t pen = 1; pen <= 4; ++pen) DB_PUT_PENINFO(dbcb, pen, 1, colours[pen - 1]);
    const uint8_t rgbf[][4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}, {10, 20, 30, 0}};
    for (int i = 0; i < 4; ++i) DB_PUT_COLORINFO(dbcb, colours[i], rgbf[i]);
    // With the two added below, the widths are numbers 1 to 3; the cases rely on 3 being accepted
    // and 4 refused.
    DB_PUT_LWIDTHINFO(dbcb, 1, 0.13f, 1);
    DB_ADD_LWIDTHINFO(dbcb, 0.35f, 1);
    DB_ADD_LWIDTHINFO(dbcb, 0.7f, 1);
    qor::con::reset();
  }
  void TearDown() override {
    DB_CLOSE(dbcb);
    qor::con::reset();
  }
  // One colour choice started on `value`.
  std::pair<bool, int32_t> colour(const std::string& script, int32_t value) {
    // The script has to be set before OPEN, which has taken its answer from it by the time it
    // returns.
    qor::con::use_script(script);
    int32_t handle = 0, w1 = 0, w2 = 0, w3 = 0;
    uint8_t work[84] = {};
    // Starts true, so the false expected of a cancelled list must have been written by OPEN.
    bool chosen = !false;
    LISTSEL_COLOR_START(dbcb, &handle);
    EXPECT_NE(handle, 0);
    LISTSEL_COLOR_OPEN(dbcb, &handle, &value, &w1, &w2, &w3, work, &chosen);
    LISTSEL_COLOR_END(&handle);
    EXPECT_EQ(handle, 0);
    return {chosen, value};
  }
  std::pair<bool, int32_t> width(const std::string& script, int32_t value) {
    qor::con::use_script(script);
    int32_t handle = 0, w1 = 0, w2 = 0;
    bool chosen = !false;
    LISTSEL_LW_START(dbcb, &handle);
    LISTSEL_LW_OPEN(dbcb, &handle, &value, &w1, &w2, &chosen);
    LISTSEL_LW_END(&handle);
    return {chosen, value};
  }

  static constexpr const char* kPath = "B:\\LISTSEL.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(Listsel, ColourAndWidthChoices) {
  struct Case {
    const char* name;
    bool colours;
    std::string script;
    int32_t start;
    bool chosen;
    int32_t value;
  };
  // Clicks give row and column, rows counted from 0: row 1 of the colours 1, 3, 5, 20 is colour 3,
  // and row 1 of the widths is number 2. A cancelled case must hand back its start value.
  const Case cases[] = {
      {"colour typed", true, "type 20\n", 5, true, 20},
      {"colour clicked", true, "click 1 3\n", 5, true, 3},
      {"the preset taken with Enter", true, "key enter\n", 5, true, 5},
      {"taken with 8", true, "type \"3\" 8\n", 1, true, 3},
      {"cancelled", true, "type \"20\" 7\n", 5, false, 5},
      {"script ran out", true, "", 5, false, 5},
      {"not in the pen table: asked again", true, "type 2\ntype 7\nkey cancel\n", 5, false, 5},
      {"width typed", false, "type 3\n", 1, true, 3},
      {"width clicked", false, "click 1 0\n", 1, true, 2},
      {"no such width", false, "type 4\nkey 7\n", 2, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::con::reset();
    const auto [chosen, value] = c.colours ? colour(c.script, c.start) : width(c.script, c.start);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(qor::con::snapshot(), "");  // the window is closed again
  }
  // A refused number sounds the buzzer.
  qor::con::reset();
  colour("type 2\nkey 7\n", 5);
  bool buzzed = false;
  // rfind with position 0 can match only at the start of the line, so this tests for a prefix and
  // ignores what follows the name.
  for (const std::string& l : qor::con::call_log()) buzzed = buzzed || l.rfind("BUZZER", 0) == 0;
  EXPECT_TRUE(buzzed);
}

TEST_F(Listsel, ListsAsShown) {
  std::string shots;
  colour("snapshot\nkey 7\n", 3);
  shots += qor::con::snapshots().at(0);
  // Reset between the two lists so that at(0) below is the shot of the widths, not of the colours
  // again.
  qor::con::reset();
  width("snapshot\nkey 7\n", 1);
  shots += qor::con::snapshots().at(0);
  qortest::expect_golden_file(std::string(Y4CAD_DE_GOLDEN) + "/lists.txt", shots);
}

TEST_F(Listsel, ManyColoursArePagedAndTheStartPageHoldsTheValue) {
  // Pens of 256 colours a row (read when the drawing opens).
  DB_SET_PENMODE(dbcb, 256);
  DB_CLOSE(dbcb);
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  // This also replaces the colours SetUp gave pens 1 to 4, which leaves exactly the colours 1 to
  // 40, one for each pen.
  for (int16_t pen = 1; pen <= 40; ++pen) DB_PUT_PENINFO(dbcb, pen, 1, pen);
  // 40 colours: the first page is the one of colour 20; page down, then
  // colour 33 is the second row of the third page.
  colour("snapshot\nkey 11\nsnapshot\nkey 11\nkey 10\nkey 11\nclick 0 0\n", 20);
  const auto shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].find("| 17 "), std::string::npos) << shots[0];
  EXPECT_NE(shots[1].find("| 33 "), std::string::npos) << shots[1];
  // Row 1 being 34 means the page starts at 33: the first key 11 reaches it, and the other two
  // neither leave it nor wrap round to the first page.
  EXPECT_EQ(colour("key 11\nkey 11\nkey 11\nclick 1 0\n", 20), std::make_pair(true, 34));
}

TEST_F(Listsel, HandlesThatAreNotStartedDoNothing) {
  int32_t handle = 77, value = 5, w = 0;
  uint8_t work[84] = {};
  bool chosen = true;
  qor::con::use_script("type 3\n");
  LISTSEL_COLOR_OPEN(dbcb, &handle, &value, &w, &w, &w, work, &chosen);
  EXPECT_FALSE(chosen);
  EXPECT_EQ(value, 5);
  LISTSEL_COLOR_END(&handle);
  EXPECT_EQ(handle, 77);
  // A width handle is no colour handle; ended once, it is gone.
  LISTSEL_LW_START(dbcb, &handle);
  LISTSEL_COLOR_OPEN(dbcb, &handle, &value, &w, &w, &w, work, &chosen);
  EXPECT_FALSE(chosen);
  // END sets the caller's handle to 0, so the old number is kept here to show that the number
  // itself is forgotten.
  int32_t copy = handle;
  LISTSEL_LW_END(&handle);
  LISTSEL_LW_OPEN(dbcb, &copy, &value, &w, &w, &chosen);
  EXPECT_FALSE(chosen);
  // Holds only if each refused OPEN returned before making a console call that is logged.
  EXPECT_TRUE(qor::con::call_log().empty());
}

// Of the four attributes written here the list keeps two rows, $$SXFDASH and then FREE, in the
// order of their attribute numbers.
class RegisteredLtypes : public Listsel {
 protected:
  void register_types() {
    const float dash[10] = {4, 1, 2, 1};
    const float free6[10] = {1, 2, 3, 4, 5, 6};
    ATT_LINE_DETAIL(dbcb, 1, 3, 4, dash, "$$SXFDASH");
    // The pen is not part of the comparison of line types; kind, segment count, name number and
    // segments agree, so this adds no row.
    ATT_LINE_DETAIL(dbcb, 2, 3, 4, dash, "$$SXFDASH");  // the same type with another pen
    ATT_LINE_EX(dbcb, 1, 2, 2, dash);                    // no name: not registered
    // Kind 6 is the highest the list accepts.
    ATT_LINE_DETAIL(dbcb, 1, 6, 6, free6, "FREE");
  }
};

TEST_F(RegisteredLtypes, AClickFillsTheRecordAndEndsTheWaitingInput) {
  register_types();
  CCB screen{};
  CON_OPEN(&screen, 10, 2);
  int32_t handle = 0;
  ltype chosen{};
  // No row can carry this kind, as the list takes only 0 to 6, so any write by the click handler
  // shows.
  chosen.lno = -99;
  LISTSEL_REGISTED_LTYPE_START(dbcb, &handle);
  LISTSEL_REGISTED_LTYPE_OPEN(dbcb, &handle, &chosen);
  ASSERT_NE(qor::con::window_of(&screen), 0);
  qor::con::use_script("snapshot\nkey 3\nclick 1 10 #2\nclick 5 0 #2\nclick 0 0 #2\n");
  GET_FUNCTION(&screen);
  EXPECT_EQ(CON_RTN(&screen), 3);
  EXPECT_EQ(chosen.lno, -99);  // nothing chosen yet
  GET_FUNCTION(&screen);
  EXPECT_EQ(CON_RTN(&screen), kListselLtypeCode);
  EXPECT_EQ(chosen.lno, 6);
  EXPECT_EQ(chosen.segcnt, 6);
  std::vector<float> segs(10);
  // The segments start at byte 3 of the record, which is no float boundary, so their 40 bytes (10
  // floats of 4) are copied out.
  std::memcpy(segs.data(), reinterpret_cast<const uint8_t*>(&chosen) + offsetof(ltype, segs), 40);
  EXPECT_EQ(segs, (std::vector<float>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
  EXPECT_GT(chosen.namNo, 0);
  GET_FUNCTION(&screen);  // below the last row: nothing, then row 1
  EXPECT_EQ(CON_RTN(&screen), kListselLtypeCode);
  EXPECT_EQ(chosen.lno, 3);
  EXPECT_EQ(chosen.segcnt, 4);
  EXPECT_EQ(chosen.segs[2], 2.0f);
  const std::string shot = qor::con::snapshots().at(0);
  // 30 is the fixed width of the list and 2 its height, one line for each row kept.
  EXPECT_NE(shot.find(u8(u8"window #2 30x2 title \"登録線種\"")), std::string::npos) << shot;
  // A row is its number padded to two places, the line kind and the name, hence the blank before
  // the 1.
  EXPECT_NE(shot.find("| 1 3 $$SXFDASH"), std::string::npos) << shot;
  EXPECT_NE(shot.find("| 2 6 FREE"), std::string::npos) << shot;
  LISTSEL_REGISTED_LTYPE_END(&handle);
  EXPECT_EQ(handle, 0);
  // The list is gone: a click where it was hits nothing.
  qor::con::use_script("click 0 0 #2\n");
  chosen.lno = -99;
  GET_FUNCTION(&screen);
  // The click ends no wait any more, so the input runs on to the end of the script.
  EXPECT_EQ(CON_RTN(&screen), qor::con::kEndCode);
  EXPECT_EQ(chosen.lno, -99);
  CON_CLOSE(&screen);
}

TEST_F(RegisteredLtypes, ADrawingWithoutNamesShowsAnEmptyList) {
  CCB screen{};
  CON_OPEN(&screen, 10, 2);
  int32_t handle = 0;
  ltype chosen{};
  LISTSEL_REGISTED_LTYPE_START(dbcb, &handle);
  // Without rows the window is still opened, one line high, but no hit box is set on it, so the
  // click below finds nothing.
  LISTSEL_REGISTED_LTYPE_OPEN(dbcb, &handle, &chosen);
  qor::con::use_script("click 0 0 #2\n");
  GET_FUNCTION(&screen);
  EXPECT_EQ(CON_RTN(&screen), qor::con::kEndCode);
  LISTSEL_REGISTED_LTYPE_END(&handle);
  // The first END set the handle to 0, which is never a started handle, so this call returns
  // before it looks for a window.
  LISTSEL_REGISTED_LTYPE_END(&handle);  // a second end changes nothing
  // Taken while the screen is still open, so only the list's window may be missing.
  EXPECT_EQ(qor::con::snapshot().find("#2"), std::string::npos);
  CON_CLOSE(&screen);
}

}  // namespace
