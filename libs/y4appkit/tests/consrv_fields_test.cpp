// The console field services CONSRV and CONSRV0 over scripted console
// sessions: fields with range checks, text and point fields, the error and
// confirmation windows, output at a position and the hit-box shortcut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console_support.h"
#include "y4appkit/consrv.h"
#include "y4appkit/consrv0.h"
#include "y4conlib/console.h"

namespace {

using contest::text;

// The base class resets the console around each test, so window numbers start at #1 again. The log
// runs on within a test, and inputs() counts every read since its start.
class ConsrvFields : public contest::ConsoleTest {
 protected:
  // Input lines of the log (those with a colon after their arguments).
  static std::vector<std::string> inputs() {
    std::vector<std::string> out;
    for (auto& l : qor::con::call_log())
      if (l.find(": ") != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(ConsrvFields, IntegerFieldReadsUntilAValueInRange) {
  CCB w{};
  CON_OPEN(&w, 20, 2);
  // 0 and 11 lie just outside the range 1 to 10 and are refused; 10 is on the limit and is
  // accepted. Key 8 is left over for the second call.
  qor::con::use_script("type 0\ntype 11\ntype 10\nkey 8\n");
  // Starting values that differ from the expected ones, so a call that writes nothing fails the
  // checks.
  int32_t value = 5, status = -1;
  GET_INT_SP(&w, 0, 4, 3, 1, 10, &value, &status);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(status, 0);
  // One input for each typed value: the two refused ones were read as well, and only the third
  // ended the call.
  EXPECT_EQ(inputs().size(), 3u);
  // A function key returns its status, the value unchanged.
  GET_INT_SP(&w, 0, 4, 3, 1, 10, &value, &status);
  EXPECT_EQ(status, 8);
  EXPECT_EQ(value, 10);
  // Without a drawing a pick finds no number: the field is read again.
  qor::con::use_script("pick 1 1 1\nkey 7\n");
  GET_INT_SP(&w, 0, 4, 3, 1, 10, &value, &status);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(value, 10);
  const auto log = qor::con::call_log();
  EXPECT_EQ(log.front(), "CON_OPEN #1 20 2");
  // All three cursor patterns are set to kind 3, whereas the point field sets 1 2 4.
  EXPECT_NE(std::find(log.begin(), log.end(), "CHG_PCUR #1 3 3 3"), log.end());
}

TEST_F(ConsrvFields, RealFieldChecksItsRange) {
  CCB w{};
  CON_OPEN(&w, 20, 2);
  // -0.5 is below the lower limit 0.0, so the field reads on and takes 2.75.
  qor::con::use_script("type -0.5\ntype 2.75\n");
  double value = 1.0;
  int32_t status = -1;
  GET_REL_SP(&w, 1, 0, 4, 3, 0.0, 10.0, &value, &status);
  EXPECT_EQ(value, 2.75);
  EXPECT_EQ(status, 0);
}

TEST_F(ConsrvFields, TextFieldPadsToItsWidth) {
  CCB w{};
  CON_OPEN(&w, 20, 2);
  qor::con::use_script(
      reinterpret_cast<const char*>(u8"type AB\nkey 5\nkey 8\ntype 測点12345\npick 0 0 1\n"));
  // One length byte and 80 bytes of text; all zero is the empty text.
  uint8_t t[81] = {};
  int32_t status = -1;
  GET_STR_SP(&w, 0, 0, 6, t, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::pstr_view(t), "AB    ");
  GET_STR_SP(&w, 0, 0, 6, t, &status);
  EXPECT_EQ(status, 5);
  // Key 5 blanks the field to its full width of six while still returning its own status.
  EXPECT_EQ(qor::pstr_view(t), "      ");
  // Set without padding, so that the next check shows key 8 neither replaces nor pads the text.
  qor::pstr_set(t, "XY", 80);
  GET_STR_SP(&w, 0, 0, 6, t, &status);
  EXPECT_EQ(status, 8);
  EXPECT_EQ(qor::pstr_view(t), "XY");
  // The console keeps whole characters within the width.
  GET_STR_SP(&w, 0, 0, 6, t, &status);
  EXPECT_EQ(status, 0);
  // Six bytes in code page 932: two characters of two bytes and two digits. The digits 345 no
  // longer fit.
  EXPECT_EQ(qor::pstr_view(t), "測点12");
  // No drawing: a pick leaves the text and the status 6.
  GET_STR_SP(&w, 0, 0, 6, t, &status);
  EXPECT_EQ(status, 6);
  EXPECT_EQ(qor::pstr_view(t), "測点12");
}

TEST_F(ConsrvFields, PointFieldByCursorPattern) {
  CCB w{};
  CON_OPEN(&w, 20, 2);
  // Pattern 1 (kind 1): the read point; pattern 3 (kind 4): the grid.
  qor::con::use_script("pick 12.4 -3.6 1\npcur 3\ngrid 5\npick 12.4 -3.6 1\nkey 5\n");
  double x = 0, y = 0;
  int32_t status = -1;
  GET_XY_SP(&w, 0, 0, &x, &y, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(x, 12.4);
  EXPECT_EQ(y, -3.6);
  // This call takes three script lines: the pattern change and the grid setting do not end the
  // field, the pick does.
  GET_XY_SP(&w, 0, 0, &x, &y, &status);
  EXPECT_EQ(status, 0);
  // On a grid of 5, 12.4 is 2.4 from 10 and 2.6 from 15, so it goes to 10; -3.6 goes to -5.
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, -5);
  GET_XY_SP(&w, 0, 0, &x, &y, &status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, -5);
  const auto log = qor::con::call_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "CHG_PCUR #1 1 2 4"), log.end());
}

TEST_F(ConsrvFields, ErrorWindowIsEvenAndOneCellWider) {
  qor::con::use_script("snapshot\nkey 0\nsnapshot\nkey 7\n");
  // Ten characters and one cell make 11, raised to the even 12; the eleven characters of the next
  // message make 12 directly. Both windows are therefore 12 wide.
  DSP_ERROR(text("0123456789").raw());
  DSP_ERROR(text("0123456789A").raw());
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(snaps[0].substr(0, snaps[0].find('\n')), "window #1 12x1");
  EXPECT_NE(snaps[0].find("cursor 0,10 colour 6"), std::string::npos) << snaps[0];
  // The message colour 6 covers just the ten text cells; the two cells left over keep colour 1.
  EXPECT_NE(snaps[0].find("|666666666611|"), std::string::npos) << snaps[0];
  EXPECT_EQ(snaps[1].substr(0, snaps[1].find('\n')), "window #2 12x1");
  EXPECT_NE(snaps[1].find("cursor 0,11"), std::string::npos) << snaps[1];
  const auto log = qor::con::call_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "CHG_WND_TYPE #1 2"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "BUZZER #2"), log.end());
  EXPECT_TRUE(qor::con::screen_windows().empty());  // both closed
}

TEST_F(ConsrvFields, ConfirmationWindow) {
  // One answer for each of the four calls: keys 5 and 8 confirm, key 7 and a typed Y do not. The
  // snapshot line is used up by the first window only.
  qor::con::use_script("snapshot\nkey 5\nkey 7\nkey 8\ntype Y\n");
  EXPECT_TRUE(ERROR_KAKUNIN0(text("0123456789").raw()));
  EXPECT_FALSE(ERROR_KAKUNIN0(text("0123456789").raw()));
  EXPECT_TRUE(ERROR_KAKUNIN0(text("A\r\nB").raw()));
  EXPECT_FALSE(ERROR_KAKUNIN0(text(std::string(20, 'E')).raw()));
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("consrv_confirm.txt", snaps[0]);
  const auto log = qor::con::call_log();
  // A message of 20 characters: width 22, 2 lines, at column 29, line 7;
  // the two-line message: 3 lines from line 7.
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) {
                           // Each call opens a window of its own, so #4 is the 20-character
                           // message; the blank after the number keeps #40 and the like from
                           // matching.
                           return l.rfind("CON_OPEN_MODE_SET #4 ", 0) == 0 &&
                                  l.find("7 29") != std::string::npos;
                         }),
            log.end());
  EXPECT_TRUE(qor::con::screen_windows().empty());
}

TEST_F(ConsrvFields, OutputAtPositionsAndHitBoxes) {
  CCB w{};
  CON_OPEN(&w, 24, 4);
  DSP_STR_SP(&w, 0, 1, text("測点").raw());
  DSP_INT_SP(&w, 0, 8, 4, 42);
  DSP_REL_SP(&w, 1, 1, 4, 3, 12.345);
  DSP_STR_ATTR_SP(&w, 2, 1, text("ATTR").raw(), 2);
  DSP_STR_SP_ATTR(&w, 2, 8, text("BOLD").raw(), 1);
  SET_CON_SP(&w, 3, 0, text("2233").raw());
  DISP_STR0(&w, 3, 5, text("S0").raw());
  DISP_INTEGER0(&w, 3, 8, 3, 7);
  DEF_CON_COLOR0(&w, 3, 8, text("444").raw());
  int16_t id = 0;
  GET_HITBOX_ID(&w, &id);
  // Four cells from column 8 reach to column 11, so "click 0 11" hits the last cell of the box.
  SET_HIT_FUNC(&w, id, 0, 8, 4, -101);
  SET_HIT_FUNC0(&w, id, 1, 1, 8, -102);
  HIT_BOX_AWAKE(&w, id);
  qor::con::use_script("snapshot\nclick 0 11\nclick 1 9\nclick 1 8\n");
  int32_t status = 0;
  // The snapshot is taken inside this first wait, after all the output and the boxes are in place;
  // the same wait then ends on the first click.
  GET_FUN_SP(&w, 3, 0, &status);
  EXPECT_EQ(status, -101);
  GET_FUN_SP(&w, 3, 0, &status);  // column 9 is beyond the second box
  EXPECT_EQ(status, -102);
  contest::expect_golden("consrv_output.txt", qor::con::snapshots().at(0));
}

TEST_F(ConsrvFields, IntegerField0ReadsOnceWithThePoint) {
  CCB w{};
  CON_OPEN(&w, 20, 2);
  qor::con::use_script("type 123\npick 4.5 6.5 2\n");
  int32_t value = 0, status = -1;
  double x = 0, y = 0, r = 0;
  GET_INTEGER0(&w, 0, 0, 5, &value, &x, &y, &r, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 123);
  // Unlike GET_INT_SP, which reads again after such a pick, this field returns at once with status
  // 6, keeps the 123 and hands out the picked position and radius.
  GET_INTEGER0(&w, 0, 0, 5, &value, &x, &y, &r, &status);
  EXPECT_EQ(status, 6);
  EXPECT_EQ(value, 123);
  EXPECT_EQ(x, 4.5);
  EXPECT_EQ(y, 6.5);
  EXPECT_EQ(r, 2);
}

}  // namespace
