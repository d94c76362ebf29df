// Display fields and colours, the pointer cursor and the last read
// coordinate, cut-ins, the message windows, the input-only lock and the
// names-and-observations services the console routines call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "console_support.h"
#include "entities/mojsrv.h"
#include "qortest/tempdir.h"
#include "y4appkit/console.h"
#include "y4nubexd/y4nubexd.h"

using contest::ConsoleTest;
using contest::text;

TEST(DisplayColours, KindTable) {
  // The index is the kind and the value the colour number. The field calls in the next test rely
  // on this table: kind 8 appears there as colour 6, kind 2 as colour 5.
  const int32_t want[] = {1, 4, 5, 1, 2, 1, 3, 4, 6, 1, 1, 1};  // kinds 0 to 11
  for (int32_t k = 0; k <= 11; ++k) {
    int32_t c = -9;
    GET_COLOR_NO(k, &c);
    EXPECT_EQ(c, want[k]) << k;
  }
  int32_t c = -9;
  // A kind below the table falls back to colour 1; the -9 set before shows that the value was
  // really written.
  GET_COLOR_NO(-1, &c);
  EXPECT_EQ(c, 1);
}

// What each field hands the console, in order.
TEST_F(ConsoleTest, FieldsCallTheConsoleAsTold) {
  // The window opening is logged as well, so the mark is taken after it and the comparison starts
  // with the first field.
  CCB w{};
  OPN_WND(&w, 6, 40, 7);
  const COD_REC p{1234.5, -6.25, 99, 7};
  const size_t mark = qor::con::call_log().size();
  // The CDSP forms take a colour kind ahead of the row and column and log a CON_COLOR; the UDSP
  // forms leave the colour as it is. Three decimals are handed on as 4, which makes room for the
  // point: 7 + 4 gives the 11 characters of "     12.500".
  CDSP_REAL(&w, 8, 1, 2, 7, 3, 12.5);
  UDSP_REAL(&w, 1, 2, 4, 3, 1.0);
  UDSP_LNG(&w, 2, 0, 4, 4, 3.5);
  CDSP_INT(&w, 4, 0, 0, 5, 42);
  // Angles are passed in radians: 1.0 is 57°17'45". The coloured and plain direction fields use
  // different console calls, and the rotation field keeps its sign.
  CDSP_HOUKOU(&w, 2, 3, 0, 12, 0, 1.0);
  UDSP_HOUKOU(&w, 3, 0, 12, 0, 1.0);
  CDSP_KAITEN(&w, 2, 3, 0, 12, 0, -1.0);
  // Coordinate fields hand their position to DISP_XY3 themselves, so no CON_LOCATE is logged. The
  // height 99 and the flag 7 of the record do not reach the console.
  UDSP_XY(&w, 4, 0, 12, p);
  CDSP_XY(&w, 0, 4, 0, 12, p);
  CDSP_TYTLE(&w, text("題").raw());
  CHG_ATR(&w, 2);
  FLASH_ST_DSP(&w, 1, 5, 0, text("OK").raw());
  const std::vector<std::string> want = {
      "CON_LOCATE #1 1 2", "CON_COLOR #1 6", "DSP_REAL #1 12.5 7 4 0 \"     12.500\"",
      "CON_LOCATE #1 1 2", "DSP_REAL #1 1 4 4 0 \"   1.000\"",
      "CON_LOCATE #1 2 0", "DSP_LENGTH2 #1 3.5 4 4 0 \"   3.500\"",
      "CON_LOCATE #1 0 0", "CON_COLOR #1 2", "DSP_INT #1 42 5",
      "CON_LOCATE #1 3 0", "CON_COLOR #1 5", "DSP_DIRECT_DMS #1 1 12 0 0 \"   57" + contest::shown("°") + "17'45\"",
      "CON_LOCATE #1 3 0", "DSP_ABS_DMS #1 1 12 0 0 \"   57" + contest::shown("°") + "17'45\"",
      "CON_LOCATE #1 3 0", "CON_COLOR #1 5", "DSP_DMS #1 -1 12 0 0 \"  -57" + contest::shown("°") + "17'45\"",
      "DISP_XY3 #1 4 0 12 1234.5 -6.25",
      "CON_COLOR #1 1", "DISP_XY3 #1 4 0 12 1234.5 -6.25",
      "DSP_TITLE #1 \"" + contest::shown("題") + "\"",
      "CON_ATTR #1 2",
      "CON_LOCATE #1 5 0", "CON_COLOR #1 4", "DSP_STRING #1 2 \"OK\"", "CON_BUF_FLASH #1"};
  EXPECT_EQ(contest::log_from(mark), want);
}

TEST_F(ConsoleTest, TextsAreCutTo80WholeCharacters) {
  CCB w{};
  OPN_WND(&w, 1, 90, 7);
  // 79 single bytes and two double-byte characters make 83 bytes. A cut at 80 would keep half of
  // the first character, so 79 are shown; the 85 single bytes in the second call are cut to
  // exactly 80.
  std::string s(79, 'A');
  s += "測点";  // the first double-byte character would straddle byte 80
  const size_t mark = qor::con::call_log().size();
  UDSP_STR(&w, 0, 0, text(s).raw());
  UDSP_STR(&w, 0, 0, text(std::string(85, 'B')).raw());
  auto log = contest::log_from(mark);
  ASSERT_EQ(log.size(), 4u);
  // Each call logs its CON_LOCATE first, so the texts are entries 1 and 3.
  EXPECT_EQ(log[1].rfind("DSP_STRING #1 79 ", 0), 0u) << log[1];
  EXPECT_EQ(log[3].rfind("DSP_STRING #1 80 ", 0), 0u) << log[3];
}

TEST_F(ConsoleTest, CursorKindsAndPatternClasses) {
  CCB w{};
  OPN_WND(&w, 1, 10, 7);
  const size_t mark = qor::con::call_log().size();
  // Kinds 0 to 5 log one line each and 6 logs none, which is why the expected list has six lines
  // here and not seven.
  for (uint8_t k = 0; k <= 6; ++k) CHG_CURSOL(&w, k);  // 6 names no cursor
  // Kinds 0 and 9 give the same three patterns as kind 2, which serves as the default.
  for (int32_t k : {1, 2, 3, 0, 9}) SET_ZKI_CURSOL(&w, k);
  const std::vector<std::string> want = {
      "CHG_PCUR #1 1 2 4", "CHG_PCUR #1 2 2 2", "CHG_PCUR #1 3 3 3", "CHG_PCUR #1 6 6 6",
      "CHG_PCUR #1 4 4 4", "CHG_PCUR #1 1 2 4",
      "CHG_PCUR #1 1 2 4", "CHG_PCUR #1 1 3 4", "CHG_PCUR #1 1 6 4", "CHG_PCUR #1 1 3 4",
      "CHG_PCUR #1 1 3 4"};
  EXPECT_EQ(contest::log_from(mark), want);

  // Patterns 0 to 6 through the three set by CHG_PCUR and the script's
  // choice of one of them.
  struct Case { int32_t a, b, c; int pick; int32_t pattern_class; } cases[] = {
      {0, 1, 5, 1, 1}, {0, 1, 5, 2, 1}, {0, 1, 5, 3, 1},
      {2, 3, 6, 1, 2}, {2, 3, 6, 2, 2}, {2, 3, 6, 3, 2}, {4, 4, 4, 1, 3}};
  for (auto c : cases) {
    CHG_PCUR(&w, c.a, c.b, c.c);
    qor::con::use_script("pcur " + std::to_string(c.pick) + "\n");
    GET_FUNCTION(&w);  // the script's pcur line is taken by an input
    int32_t cls = -1;
    GET_CURSOL_PAT(&w, &cls);
    EXPECT_EQ(cls, c.pattern_class) << c.a << c.b << c.c << " #" << c.pick;
  }
}

TEST_F(ConsoleTest, CorrectedPositionAndLastRead) {
  CCB w{};
  OPN_WND(&w, 1, 10, 7);
  // Only pattern 4 snaps to the grid: with a spacing of 5, 10.4 goes to 10 and 6.4 to 5. The other
  // patterns tried return the position unchanged.
  struct Case { int32_t pattern; double x, y; } cases[] = {
      {0, 10.4, 6.4}, {1, 10.4, 6.4}, {5, 10.4, 6.4}, {6, 10.4, 6.4}, {4, 10.0, 5.0}};
  for (auto c : cases) {
    CHG_PCUR(&w, c.pattern, c.pattern, c.pattern);
    qor::con::use_script("grid 5\n");
    GET_FUNCTION(&w);
    double x = 0, y = 0;
    CORRECT_COORD(&w, 10.4, 6.4, 3.0, &x, &y);
    EXPECT_DOUBLE_EQ(x, c.x) << c.pattern;
    EXPECT_DOUBLE_EQ(y, c.y) << c.pattern;
  }
  SET_READ_ZHY(nullptr, 10.5, -3.0, 7.0);
  // The record is filled with ones so that the zero height and flag checked below must have been
  // written by the call.
  COD_REC p{1, 1, 1, 1};
  double r = 0;
  GET_READ_ZHY(nullptr, &p, &r);
  EXPECT_EQ(p.x, 10.5);
  EXPECT_EQ(p.y, -3.0);
  EXPECT_EQ(p.height, 0.0);
  EXPECT_EQ(p.flag, 0);
  EXPECT_EQ(r, 7.0);
}

// Cut-in codes over the application message area of a session.
TEST(CutIn, HelperTasksAndTheMessageArea) {
  qortest::TempWorkspace ws;
  // The first byte marks the area as occupied, the kind and its byte 1 follow, and the mark is the
  // last of the 257 bytes. A failed ASSERT leaves only this lambda, not the test.
  auto post = [](uint8_t kind, uint8_t byte1, char mark) {
    uint8_t area[257] = {};
    area[0] = 1;
    area[1] = kind;
    area[2] = byte1;
    area[256] = uint8_t(mark);
    ASSERT_EQ(SYS_MEM_PUT(0xFCE0, area, sizeof area), 0);
  };
  // A post kind of -1 posts nothing. Code -32702 starts its helper without a message, while -32701
  // depends on the answer in the area; the other codes start none.
  struct Case { int32_t code; int post_kind; uint8_t byte1; char mark; const char* runs; } cases[] = {
      {0, -1, 0, 0, ""}, {-1, -1, 0, 0, ""}, {-32700, -1, 0, 0, ""},
      {-32702, -1, 0, 0, "Z"},
      {-32701, -1, 0, 0, "Y"},     // an empty area allows it
      {-32701, 3, 0, 'I', ""},     // a refusal
      {-32701, 3, 1, 'X', "Y"},    // kind 3 answers by its byte 1
      {-32701, 1, 0, 'X', ""},     // other kinds by the mark
      {-32701, 2, 0, 'I', "Y"}};
  for (auto c : cases) {
    // The runs add up over the process, so without this a case would also see the helpers of the
    // cases before it.
    appkit::clear_helper_runs();
    if (c.post_kind >= 0) post(uint8_t(c.post_kind), c.byte1, c.mark);
    EXPECT_TRUE(FUNC_CUT_IN(c.code));
    EXPECT_EQ(appkit::helper_runs(), c.runs) << c.code << " kind " << c.post_kind;
    uint8_t flag = 9;
    SYS_MEM_GET(0xFCE0, &flag, 1);
    EXPECT_EQ(flag, 0) << "the answer takes the message";
  }
}

// Message windows: widths 12, 12, 74, a message of 74 and one of 80 with a
// double-byte character at the cut shown cut to the widest window; the
// acknowledgement ignores other statuses; the message line.
TEST_F(ConsoleTest, MessageWindows) {
  std::string wide(72, 'W');
  wide += "警告ABCDEF";  // byte 73 is the second byte of a double-byte character
  // Each line of this script serves one of the six message calls, in order. The second call passes
  // over key 0, the pick and the button and ends on key 8; keys 5 and 7 acknowledge as well.
  qor::con::use_script(
      "key 5\n"
      "snapshot eleven\nkey 0\npick 1 2 3\nbutton 1\nkey 8\n"
      "key 7\n"
      "snapshot cut74\nkey 5\n"
      "snapshot cut80\nkey 5\n"
      "key 5\n");
  APERROR(101, text("0123456789").raw());
  APWARNING(0, text("01234567890").raw());
  APERROR(501, text(std::string(73, 'M')).raw());
  APERROR(0, text(std::string(74, 'N')).raw());
  APWARNING(0, text(wide).raw());
  APERROR(0, text("").raw());
  END_MSG();  // without STT_MSG: nothing
  STT_MSG(text("計算中").raw());
  // The message line has to be captured while it is open, before END_MSG. It is added behind the
  // scripted snapshots, and the golden file expects that order.
  const std::string line = qor::con::snapshot();
  END_MSG();
  END_MSG();
  SYSERROR(12);
  auto snaps = qor::con::snapshots();
  snaps.push_back(line);
  contest::expect_golden("messages.txt", contest::session(snaps));

  std::vector<std::string> widths;
  for (auto& l : qor::con::call_log())
    if (l.rfind("CON_OPEN_MODE_SET", 0) == 0) widths.push_back(l.substr(l.find("size")));
  // A message window takes the next even width above the text length, at most 74: 10 and 11 give
  // 12, 73 gives 74, an empty text gives 2. The line of STT_MSG is exactly as wide as its 6 bytes.
  // SYSERROR adds no entry.
  const std::vector<std::string> want = {
      "size 12 1 colours 0 tabs 0 change 0 0", "size 12 1 colours 0 tabs 0 change 0 0",
      "size 74 1 colours 0 tabs 0 change 0 0", "size 74 1 colours 0 tabs 0 change 0 0",
      "size 74 1 colours 0 tabs 0 change 0 0", "size 2 1 colours 0 tabs 0 change 0 0",
      "size 6 1 colours 0 tabs 0 change 0 0"};
  EXPECT_EQ(widths, want);
}

TEST_F(ConsoleTest, InputOnlyLock) {
  LOCK_INPUT_ONLY();
  UNLOCK_INPUT_ONLY();
  EXPECT_EQ(qor::con::call_log(), (std::vector<std::string>{"IONLY_LOCK", "IONLY_UNLOCK"}));
}

TEST(NameServices, ListFormOfAName) {
  // The form is 16 bytes long: the part before '#' without its first character, a colon, then the
  // rest, padded or cut. A name without '#' gives five blanks, the colon and ten blanks.
  struct Case { const char* name; const char* form; } cases[] = {
      {"    12#ABC", "   12:ABC       "},
      {"#ABC", ":ABC            "},
      {"NONAME", "     :          "},
      {"", "     :          "},
      {"    12#ABCDEFGHIJKLMNOP", "   12:ABCDEFGHIJ"},
      {"    12#ABCDEFGHI測点", "   12:ABCDEFGHI "},  // not split at the 16th byte
      {"測#A", ":A              "}};                    // a whole first character goes
  for (auto c : cases) {
    qor::PStr n(c.name);
    uint8_t buf[41] = {};
    // The extra byte is the length in front of the text. ENM_FORMAT rewrites the buffer in place,
    // so it must have room for the 16-byte result even when the name is empty.
    std::memcpy(buf, n.raw(), 1 + n.len);
    appkit::mojsrv::ENM_FORMAT(buf);
    EXPECT_EQ(qor::pstr_view(buf), c.form) << c.name;
  }
}
