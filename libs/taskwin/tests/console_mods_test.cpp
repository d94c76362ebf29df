// Console window modules, error and message windows, as the task programs
// build them: scripted console sessions, snapshots and golden files.
#include <gtest/gtest.h>

#include <string>

#include "framework/framework.h"
#include "support.h"
#include "taskwin/taskwin.h"

namespace con = qor::con;
using twtest::logged;
using twtest::script;
using twtest::u8;

namespace {

// Window numbers start again at #1 in each test and go on rising when a window has been closed, so
// a number in an expected log line counts the opens since con::reset.
class ConsoleMods : public ::testing::Test {
 protected:
  // The mode flag has to be set back here: TextFieldFormatsClearsAndPicks leaves it at 1, and with
  // that a pick in a later test would read the drawing.
  void SetUp() override {
    con::reset();
    taskwin::set_outside(&drawing);
    OPNCLS(0);
  }
  // The pointer to the drawing is withdrawn first, because the drawing is a member and dies with
  // the fixture.
  void TearDown() override {
    taskwin::set_outside(nullptr);
    con::reset();
  }
  twtest::FakeDrawing drawing;
  CCB ccb{};
};

// Without a line break find gives npos and substr returns the whole snapshot.
std::string first_line(const std::string& snap) { return snap.substr(0, snap.find('\n')); }

// Odd widths go up to the next even one, and the title gets four bytes less than the rounded
// width: 31 becomes 32 with 28 bytes of title, 30 stays 30 with 26.
TEST_F(ConsoleMods, OpenRoundsColumnsUpAndCutsTheTitle) {
  qor::PStr title(std::string(40, 'T'));
  OCON_OPEN(&ccb, 3, 31, title.raw());
  EXPECT_EQ(first_line(con::snapshot()), "window #1 32x3 title \"" + std::string(28, 'T') + "\"");
  OCON_CLOSE(&ccb);
  OCON_OPEN(&ccb, 2, 30, title.raw());
  EXPECT_EQ(first_line(con::snapshot()), "window #2 30x2 title \"" + std::string(26, 'T') + "\"");
  OCON_CLOSE(&ccb);
  // a cut never splits a double-byte character; an empty title is not shown
  qor::PStr kanji("表表表表");
  // 9 columns become 10, which leaves 6 bytes of title: three of the four double-byte characters.
  OCON_OPEN(&ccb, 1, 9, kanji.raw());
  EXPECT_EQ(first_line(con::snapshot()), u8(u8"window #3 10x1 title \"表表表\""));
  OCON_CLOSE(&ccb);
  qor::PStr none("");
  OCON_OPEN(&ccb, 1, 4, none.raw());
  EXPECT_FALSE(logged("DSP_TITLE #4 \"\""));
  EXPECT_EQ(first_line(con::snapshot()), "window #4 4x1");
}

// Texts, integers and reals, plain, in a colour and in an attribute, and
// the colour and message blocks.
TEST_F(ConsoleMods, OutputAndBlocksMatchGolden) {
  qor::PStr none("");
  OCON_OPEN(&ccb, 8, 30, none.raw());
  qor::PStr abc("ABC"), colour("COLOUR"), attr("ATTR");
  OMSG(&ccb, 0, 0, abc.raw());
  OMSG2(&ccb, 0, 5, colour.raw(), 3);
  OINT(&ccb, 0, 12, 5, -42);  // the colour stays set
  OMSG_ATTR(&ccb, 0, 18, attr.raw(), 2);
  OREL(&ccb, 1, 0, 4, 3, 3.14159);
  OINT2(&ccb, 1, 10, 4, 7, 5);
  OINT2_ATR(&ccb, 1, 15, 3, 8, 1);
  OREL2(&ccb, 2, 0, 4, 4, 12.5, 6);
  OREL2_ATR(&ccb, 2, 10, 4, 4, -1.25, 2);
  BUFFER(&ccb);
  // Each text lives for one pass of the loop, so the block must not depend on it later. The lines
  // add up to 7 + 2 + 0 + 2 + 2 = 13 bytes, the count in the log line below; the empty line still
  // adds its CR LF.
  for (const char* l : {"1111222", "", "33"}) {
    qor::PStr line(l);
    DSP_CLR_SET(&ccb, line.raw());
  }
  DSP_CLR_STT(&ccb, 3);
  DSP_MSG_INT(&ccb);
  for (const char* l : {"line one", "", "表の三行目"}) {
    qor::PStr line(l);
    DSP_MSG_SET(&ccb, line.raw());
  }
  DSP_MSG_STT(&ccb, 5);
  // three lines joined by CR LF, without the last CR LF
  EXPECT_TRUE(logged("SET_CON_COLOR #1 13 \"1111222\\r\\n\\r\\n33\""));
  // a block without lines shows nothing
  DSP_MSG_INT(&ccb);
  DSP_MSG_STT(&ccb, 0);
  // The golden text holds the call log as well as the screen, so a changed order of console calls
  // fails even when the picture stays the same.
  twtest::expect_golden("output.txt", con::snapshot() + "log\n" + [] {
    std::string s;
    for (auto& l : con::call_log()) s += l + "\n";
    return s;
  }());
}

// The same two blocks through another set of names: BUFFER, BUFFER_STR_SET and BUFFER_COLOR_OUT
// for the colours, BUFFER_NEW2, BUFFER_STR_SET2 and BUFFER_STR_OUT for the text. Two lines of four
// bytes and one CR LF between them make the 10 bytes logged.
TEST_F(ConsoleMods, BlocksUnderTheOtherProgramsNames) {
  qor::PStr none("");
  OCON_OPEN(&ccb, 4, 10, none.raw());
  BUFFER(&ccb);
  qor::PStr c1("2222"), t1("ABCD");
  BUFFER_STR_SET(&ccb, c1.raw());
  BUFFER_COLOR_OUT(&ccb, 1);
  BUFFER_NEW2(&ccb);
  BUFFER_STR_SET2(&ccb, t1.raw());
  BUFFER_STR_SET2(&ccb, t1.raw());
  // Shown from row 1, so the second line lands in row 2, padded to the window's 10 columns.
  BUFFER_STR_OUT(&ccb, 1);
  EXPECT_TRUE(logged("SET_CON_COLOR #1 4 \"2222\""));
  EXPECT_TRUE(logged("DSP_STRING #1 10 \"ABCD\\r\\nABCD\""));
  EXPECT_EQ(con::window_line(1, 2), "ABCD      ");
}

// A line goes in whole or not at all: 18 lines take 18 x 82 = 1476 bytes, and a 19th would reach
// 1558.
TEST_F(ConsoleMods, BlockKeepsItsLinesWithinItsSize) {
  qor::PStr none("");
  OCON_OPEN(&ccb, 25, 80, none.raw());
  DSP_MSG_INT(&ccb);
  qor::PStr line(std::string(80, 'x'));
  for (int i = 0; i < 20; ++i) DSP_MSG_SET(&ccb, line.raw());  // 20 x 82 bytes > 1536
  // These 4 bytes and their CR LF would still fit after 1476, so their absence shows that the
  // block takes nothing more once a line has been refused.
  qor::PStr last("last");
  DSP_MSG_SET(&ccb, last.raw());  // after a line that did not fit: left out too
  DSP_MSG_STT(&ccb, 0);
  // 18 whole lines (1476 bytes) less the last CR LF
  EXPECT_TRUE(logged("DSP_STRING #1 1474 \"" + [] {
    // The log writes CR LF as visible escapes, so the expected text spells them with doubled
    // backslashes.
    std::string s;
    for (int i = 0; i < 18; ++i) s += std::string(80, 'x') + (i < 17 ? "\\r\\n" : "");
    return s;
  }() + "\""));
  // The 18 lines fill rows 0 to 17; row 18 has to be blank.
  EXPECT_EQ(con::window_line(1, 18), std::string(80, ' '));
}

// Each input call uses up one script line, so calls and lines must stay in step. A number after
// typed text is the status that ends the entry, a key gives its own number, and a pick gives 6;
// keys and picks leave the value as it was.
TEST_F(ConsoleMods, IntegerAndRealFieldsTakeStatuses0And18) {
  script(u8R"(type "5" 18
pick 1 2
key 5
key 0
type 9
type "2.5" 18
key 8
)");
  qor::PStr none("");
  OCON_OPEN(&ccb, 2, 20, none.raw());
  int32_t v = 1, st = -1;
  IINT(&ccb, 0, 0, 4, &v, &st);
  EXPECT_EQ(st, 18);
  EXPECT_EQ(v, 5);
  IINT(&ccb, 0, 0, 4, &v, &st);
  EXPECT_EQ(st, 6);
  EXPECT_EQ(v, 5);
  IINT(&ccb, 0, 0, 4, &v, &st);
  EXPECT_EQ(st, 5);
  EXPECT_EQ(v, 5);
  IINT(&ccb, 0, 0, 4, &v, &st);  // Enter alone keeps the value
  EXPECT_EQ(st, 0);
  EXPECT_EQ(v, 5);
  IINT(&ccb, 0, 0, 4, &v, &st);
  EXPECT_EQ(v, 9);
  double r = 0;
  IREL(&ccb, 1, 0, 4, 3, &r, &st);
  EXPECT_EQ(st, 18);
  EXPECT_EQ(r, 2.5);
  IREL(&ccb, 1, 0, 4, 3, &r, &st);
  EXPECT_EQ(st, 8);
  EXPECT_EQ(r, 2.5);
  EXPECT_TRUE(logged("CON_LOCATE #1 1 0"));
}

// IFUN puts the cursor at the row and column it is given before it waits; I_SCAN takes no
// position.
TEST_F(ConsoleMods, FunctionKeyAndScan) {
  script(u8R"(key 10
pick 3 4
)");
  qor::PStr none("");
  OCON_OPEN(&ccb, 2, 20, none.raw());
  int32_t st = 0;
  IFUN(&ccb, 1, 3, &st);
  EXPECT_EQ(st, 10);
  EXPECT_TRUE(logged("CON_LOCATE #1 1 3"));
  I_SCAN(&ccb, &st);
  EXPECT_EQ(st, 6);
  I_SCAN(&ccb, &st);
  EXPECT_EQ(st, 7);  // the script has run out
}

// With the flag false, typed text is padded to the field width and key 5 blanks the field with
// status 0. With it true, the text comes back as typed, and key 5 is returned as status 5 with the
// text untouched.
TEST_F(ConsoleMods, TextFieldFormatsClearsAndPicks) {
  script(u8R"(type ABC
type ABC
key 5
key 5
type "表表表表表表" 18
pick 10 10
pick 10 10
pick 50 50
)");
  qor::PStr none("");
  OCON_OPEN(&ccb, 2, 20, none.raw());
  qor::PStr t("old");
  int32_t st = -1;
  IMSG(&ccb, 0, 2, 10, false, t.raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t.view(), "ABC       ");
  IMSG(&ccb, 0, 2, 10, true, t.raw(), &st);
  EXPECT_EQ(t.view(), "ABC");
  IMSG(&ccb, 0, 2, 10, false, t.raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t.view(), std::string(10, ' '));
  t = qor::PStr("keep");
  IMSG(&ccb, 0, 2, 10, true, t.raw(), &st);
  EXPECT_EQ(st, 5);
  EXPECT_EQ(t.view(), "keep");
  // 12 bytes typed into a field of 9: whole characters
  IMSG(&ccb, 0, 2, 9, false, t.raw(), &st);
  // Four characters fill 8 of the 9 bytes; the fifth would be split, so a blank takes the last
  // byte.
  EXPECT_EQ(st, 18);
  EXPECT_EQ(t.view(), "表表表表 ");
  // a pick reads the drawing only while the mode flag is 1
  drawing.elements = {{2, 10, 10, ""}, {7, 10, 10, "文字列ABC"}};
  IMSG(&ccb, 1, 0, 12, false, t.raw(), &st);
  EXPECT_EQ(st, 6);
  EXPECT_EQ(t.view(), "表表表表 ");
  OPNCLS(1);
  // The pick passes over the element of kind 2 and takes the text of kind 7. It is padded from 9
  // to 12 bytes although the flag is true, and the status turns from 6 to 0.
  IMSG(&ccb, 1, 0, 12, true, t.raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t.view(), "文字列ABC   ");
  EXPECT_EQ(con::window_line(1, 1), u8(u8"文字列ABC") + std::string(11, ' '));
  // nothing there: the status stays 6
  IMSG(&ccb, 1, 0, 12, true, t.raw(), &st);
  EXPECT_EQ(st, 6);
  EXPECT_EQ(t.view(), "文字列ABC   ");
}

// All three elements lie at the picked point, so the search has to step past kinds 2 and 4 to
// reach the text of kind 8. The fake stores the full length 100 in front of the text, which makes
// the limit of 80 the caller's work.
TEST_F(ConsoleMods, PickedTextSkipsOtherKindsAndStaysInItsField) {
  uint8_t dbcb[284] = {};
  qor::PStr t("");
  EXPECT_FALSE(ST_CHK(dbcb, 0, 0, 1, t.raw()));
  // Calls logged by the search in the empty drawing would otherwise stand before PIC_PRM 1.
  drawing.calls.clear();
  drawing.elements = {{2, 0, 0, ""}, {4, 0, 0, ""}, {8, 0, 0, std::string(100, 'L')}};
  EXPECT_TRUE(ST_CHK(dbcb, 0, 0, 1, t.raw()));
  EXPECT_EQ(t.view(), std::string(80, 'L'));  // the stored text reads 80 characters at most
  EXPECT_EQ(drawing.calls, (std::vector<std::string>{"PIC_PRM 1", "PIC_NEXT_SP 2", "PIC_NEXT_SP 3"}));
}

// ---------------------------------------------------------------- windows

TEST_F(ConsoleMods, ErrorWindowMatchesGolden) {
  script(u8R"(snapshot
key 3
key 0
key 8
)");
  // A zero byte separates the lines. It is added as a character because a literal given to
  // std::string ends at its first zero.
  std::string msg = std::string("AB") + '\0' + "エラーです";
  qor::PStr m(msg);
  ERRWND(m.raw());
  // two lines, the longest (10 bytes) last: width 12; top (25 - 2) / 2 - 2
  EXPECT_TRUE(logged("CON_OPEN_MODE_SET #1 move 1 title 0 base 9 34 close 0 size 12 2 colours 2 "
                     "tabs 0 change 0 0"));
  EXPECT_TRUE(logged("KEY_FLUSH #1"));
  EXPECT_TRUE(logged("CON_CLOSE #1"));
  twtest::expect_golden("errwnd.txt", twtest::session(), CONMODS_GOLDEN);
}

TEST_F(ConsoleMods, WindowWidthsAndPlaces) {
  // The widths follow from the longest line. When it is the last one, a column is added before
  // rounding up to even: 3 gives 4, 10 gives 12, 30 gives 32. When it comes earlier, 10 stays 10.
  // Left is (80 - width) / 2, as in (80 - 32) / 2 = 24.
  struct Case { std::string msg; const char* open; } cases[] = {
      {std::string(30, 'M'), "base 10 24 close 0 size 32 1"},
      {std::string("AB") + '\0' + "CDE", "base 9 38 close 0 size 4 2"},
      {std::string(10, 'L') + '\0' + "SSSS", "base 9 35 close 0 size 10 2"},
      {std::string(4, 'S') + '\0' + std::string(10, 'L'), "base 9 34 close 0 size 12 2"},
  };
  int id = 0;
  for (auto& c : cases) {
    qor::PStr m(c.msg);
    ERRWND(m.raw());
    ++id;
    bool found = false;
    // The comparison is by prefix, so the colours, tabs and change values at the end of the log
    // line are not checked here.
    for (auto& l : con::call_log())
      found |= l.find("CON_OPEN_MODE_SET #" + std::to_string(id) + " move 1 title 0 " + c.open) == 0;
    EXPECT_TRUE(found) << c.open;
  }
  // a message window does not widen an even width
  qor::PStr m(std::string(4, 'S') + '\0' + std::string(10, 'L'));
  MSGWND(m.raw());
  EXPECT_TRUE(logged("CON_OPEN_MODE_SET #5 move 1 title 0 base 9 35 close 4 size 10 2 colours 0 "
                     "tabs 0 change 0 0"));
  MSGWND_CLOSE();
  // ten lines at most
  std::string eleven;
  // The separator goes before each line but the first. The eleventh line, L10, is the one with
  // three characters; the expected width of 2 shows that it is dropped before the width is
  // measured.
  for (int i = 0; i < 11; ++i) eleven += std::string(i ? 1 : 0, '\0') + "L" + std::to_string(i);
  qor::PStr e(eleven);
  MSGWND(e.raw());
  EXPECT_TRUE(logged("CON_OPEN_MODE_SET #6 move 1 title 0 base 5 39 close 4 size 2 10 colours 0 "
                     "tabs 0 change 0 0"));
  MSGWND_CLOSE();
}

// Keys 1 and 7 answer no. In the last case key 3, key 0 and a pick give no answer, and the window
// waits on until key 8.
TEST_F(ConsoleMods, QuestionWindowAnswersYesOn5And8) {
  struct Case { const char8_t* keys; bool yes; } cases[] = {
      {u8"key 1\n", false}, {u8"key 7\n", false}, {u8"key 5\n", true},
      {u8"key 8\n", true},  {u8"key 3\nkey 0\npick 1 1\nkey 8\n", true},
  };
  for (auto& c : cases) {
    con::reset();
    script(c.keys);
    qor::PStr m(std::string("上書きしますか") + '\0' + "Y/N");
    EXPECT_EQ(ERRWND2(m.raw()), c.yes) << u8(c.keys);
  }
}

TEST_F(ConsoleMods, QuestionWindowMatchesGolden) {
  script(u8R"(snapshot
key 4
key 5
)");
  qor::PStr m(std::string("上書きしますか") + '\0' + "ABCDEFGHIJKLMN");
  EXPECT_TRUE(ERRWND2(m.raw()));
  // three lines, width 14 + 2, top (25 - 2) / 2 - 3, left (80 - 16) / 2
  EXPECT_TRUE(logged("CON_OPEN_MODE_SET #1 move 1 title 0 base 8 32 close 0 size 16 3 colours 0 "
                     "tabs 0 change 0 0"));
  EXPECT_FALSE(logged("KEY_FLUSH #1"));
  // The first session is taken before con::reset starts the console afresh for the second
  // question; the golden file holds both in this order.
  std::string both = twtest::session();
  // a short question still shows its whole prompt
  con::reset();
  script(u8"snapshot\nkey 7\n");
  qor::PStr s("OK?");
  EXPECT_FALSE(ERRWND2(s.raw()));
  twtest::expect_golden("funwnd.txt", both + twtest::session());
}

TEST_F(ConsoleMods, MessageWindowStaysOpenUntilClosed) {
  qor::PStr m(std::string("計算中です") + '\0' + "お待ち下さい");
  MSGWND(m.raw());
  // The snapshot has to be taken before MSGWND_CLOSE, which leaves nothing on the screen. The
  // second line sets the width at 12, so the first, of 10 bytes, gets two blanks without the
  // attribute.
  std::string snap = con::snapshot();
  EXPECT_NE(snap.find(u8(u8"|計算中です  |")), std::string::npos) << snap;
  EXPECT_NE(snap.find("attributes\n|111111111100|\n|111111111111|"), std::string::npos) << snap;
  MSGWND_CLOSE();
  EXPECT_EQ(con::snapshot(), "");
  twtest::expect_golden("msgwnd.txt", snap);
}

}  // namespace
