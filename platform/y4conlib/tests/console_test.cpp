// The console's windows, fields, hit boxes and popups, played from scripts.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "qcore/paths.h"
#include "qcore/session.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"

namespace {

namespace con = qor::con;

std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

void show(CCB* c, const std::string& cp932) {
  DSP_STRING(c, static_cast<int32_t>(cp932.size()), cp932.data());
}

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QOR_CONSOLE_SCRIPT");
    unsetenv("QOR_CONSOLE_RECORD");
    con::reset();
  }
  void TearDown() override { con::reset(); }
  CCB ccb{};
};

std::string golden_path(const std::string& name) {
  return std::string(Y4CONLIB_GOLDEN) + "/" + name;
}

void expect_golden(const std::string& name, const std::string& got) {
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') {
    std::ofstream(golden_path(name), std::ios::binary) << got;
    return;
  }
  std::ifstream in(golden_path(name), std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << name << " (QOR_UPDATE_GOLDEN=1 writes it)";
  std::string want((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, want);
}

// A dialogue as a program runs it: a window with title, buttons, colours,
// hit boxes and a popup; an integer, an angle, a pick, a popup choice, a
// click and a title-bar button; then the script runs out.
TEST_F(Console, ScriptedDialogueMatchesGolden) {
  con::use_script(u8(u8R"(# the integer field refuses a number too wide, then takes 42
type 123456
type 42
snapshot before-angle
# a negative absolute angle is refused
type -1.0
type 123.4530
click 5 5
pick 100.5 -20.25 1.5
popup "ＳｔｅｐＵＮＤＯ"
popup 9
click 0 8
button 2
)"));
  ConModeRec41 rec{};
  rec.head = ConModeRec{0, 2, 3, 24, 12, 20, 3, 0, 0, 0, 0};
  CON_OPEN_MODE_SET(&ccb, &rec.head);
  DSP_TITLE_AND_BUTTON(&ccb, qor::PStr("座標入力").raw(),
                       qor::PStr("\xF4\xDC\xF4\xDD\xF4\xDE\xF4\xDF").raw());
  ConButtonTable table{2, {{0, 4, -999}, {4, 4, -32702}}};
  SET_WINDOW_FUNCTION(&ccb, &table);
  CON_LOCATE(&ccb, 0, 0);
  std::string colours = "11111112222211111111\r\n11111112222222222111";
  SET_CON_COLOR(&ccb, static_cast<int32_t>(colours.size()), colours.data());
  show(&ccb, "点番号[     ]\r\n角度  [          ]\r\n図形\xF3\x44：");
  int16_t id = 0;
  GET_HITBOX_ID(&ccb, &id);
  SET_HIT_LIST(&ccb, id, 0, 7, 0, 11, qor::PStr("").raw(), -101);
  SET_HIT_LIST(&ccb, id, 1, 7, 1, 16, qor::PStr("").raw(), -102);
  HIT_BOX_AWAKE(&ccb, id);
  SET_POPUP_MENU(&ccb, qor::PStr("    ＳｔｅｐＵＮＤＯ    ").raw(), -700);
  SET_POPUP_MENU(&ccb, qor::PStr("      範囲指定      ").raw(), -651);

  std::ostringstream out;
  int32_t number = 7;
  CON_COLOR(&ccb, 2);
  CON_LOCATE(&ccb, 0, 7);
  GET_INT(&ccb, &number, 5);
  out << "integer " << CON_RTN(&ccb) << ' ' << number << '\n';
  double angle = 0;
  CON_LOCATE(&ccb, 1, 7);
  GET_ABS_DMS(&ccb, &angle, 10, 0, 0);
  out << "angle " << CON_RTN(&ccb) << ' ' << con::show_text(con::format_dms(angle, 0, 1,
                                                                             con::DmsForm::Signed))
      << '\n';
  CON_COLOR(&ccb, -1);
  CON_LOCATE(&ccb, 2, 8);
  GET_FUNCTION(&ccb);
  double x = 0, y = 0, r = 0;
  int32_t s = CON_RTN2(&ccb, &x, &y, &r);
  out << "pick " << s << ' ' << x << ' ' << y << ' ' << r << ' ' << int(ccb.rd) << '\n';
  for (const char* what : {"popup", "click", "button", "end"}) {
    GET_FUNCTION(&ccb);
    out << what << ' ' << CON_RTN(&ccb) << ' ' << ccb.fun << '\n';
  }
  ASSERT_EQ(con::snapshots().size(), 1u);
  std::string got = "statuses\n" + out.str() + "snapshot before-angle\n" + con::snapshots()[0] +
                    "snapshot at the end\n" + con::snapshot() + "log\n";
  for (auto& line : con::call_log()) got += line + "\n";
  expect_golden("dialogue.txt", got);
}

TEST_F(Console, DoubleByteTextIsNeverSplitAtTheEdge) {
  CON_OPEN(&ccb, 6, 3);
  CON_LOCATE(&ccb, 0, 5);
  show(&ccb, "あ");  // one cell left: a blank, not half a character
  CON_LOCATE(&ccb, 1, 0);
  show(&ccb, "ABCあいう");  // あ fits at 3-4, い does not
  CON_LOCATE(&ccb, 2, 0);
  show(&ccb, "あい");
  CON_LOCATE(&ccb, 2, 1);
  show(&ccb, "X");  // over the second half of あ
  EXPECT_EQ(con::window_line(1, 0), "      ");
  EXPECT_EQ(con::window_line(1, 1), u8(u8"ABCあ "));
  EXPECT_EQ(con::window_line(1, 2), u8(u8" Xい  "));
  CHG_WINDSIZE(&ccb, 3, 3);  // a resize through a character keeps no half
  EXPECT_EQ(con::window_line(1, 1), "ABC");
  EXPECT_EQ(con::window_line(1, 2), " X ");
}

TEST_F(Console, UserDefinedCharactersShownByCode) {
  CON_OPEN(&ccb, 10, 1);
  show(&ccb, "\xF3\xA0" "A\xF0\x40\xF9\xFC");
  EXPECT_EQ(con::window_line(1, 0), "<F3A0>A<F040><F9FC>   ");
  EXPECT_EQ(con::show_text("\x82\xA0\xF4\xDC"), u8(u8"あ<F4DC>"));
}

// A glyph installed for a code: the snapshot shows it under the cells;
// codes without one and records that name no code stay as they were.
TEST_F(Console, InstalledGlyphShownInSnapshot) {
  uint8_t block[152] = {};
  block[16] = 120;  // data size
  const uint16_t index = 9092 + 5 * 188 + (0x80 - 64) - 1;  // F580
  std::memcpy(block + 20, &index, 2);
  block[32] = 0x80;  // row 0: the first pixel
  block[32 + 29 * 4 + 3] = 0x10;  // row 29: pixel 27
  VioFontRecord r{14, 0, 28, 30, block, 152};
  EXPECT_EQ(VIOSETFONT(&r, 0), 0);
  uint8_t bad[152] = {};
  bad[16] = 120;  // index 0: no user-defined code
  VioFontRecord r2{14, 0, 28, 30, bad, 152};
  EXPECT_EQ(VIOSETFONT(&r2, 0), 1);
  CON_OPEN(&ccb, 6, 1);
  show(&ccb, "\xF5\x80\xF5\x81");
  const std::string snap = con::snapshot();
  const std::string glyph = "glyph <F580>\n|#" + std::string(27, '.') + "|\n";
  EXPECT_NE(snap.find(glyph), std::string::npos) << snap;
  EXPECT_NE(snap.find("|" + std::string(27, '.') + "#|\n"), std::string::npos) << snap;
  EXPECT_EQ(snap.find("glyph <F581>"), std::string::npos);
  EXPECT_EQ(con::user_glyph(0xF580).size(), 30u);
}

TEST_F(Console, ScriptRunningOutEndsEveryInputWithTheEndCode) {
  con::use_script("type 5\n");
  CON_OPEN(&ccb, 20, 2);
  int32_t v = 0;
  GET_INT(&ccb, &v, 3);
  EXPECT_EQ(CON_RTN(&ccb), 0);
  EXPECT_EQ(v, 5);
  GET_INT(&ccb, &v, 3);
  EXPECT_EQ(CON_RTN(&ccb), con::kEndCode);
  EXPECT_EQ(v, 5);
  // A window that waits for 1, 5, 7 or 8 closes.
  int32_t status = 0, rounds = 0;
  do {
    CON_SCAN(&ccb, &status);
  } while (status != 1 && status != 5 && status != 7 && status != 8 && ++rounds < 10);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(rounds, 0);
  // No window at all: the input ends at once.
  CCB none{};
  GET_FUNCTION(&none);
  EXPECT_EQ(CON_RTN(&none), con::kEndCode);
}

TEST_F(Console, ProgramLoopingPastTheEndIsStopped) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CCB c{};
        CON_OPEN(&c, 10, 1);
        for (;;) {
          GET_FUNCTION(&c);  // ignores the end code
        }
      },
      ::testing::ExitedWithCode(86), "after the script ended");
}

TEST_F(Console, FieldsTakeTypedValuesAndEndCodes) {
  con::use_script(u8(u8R"(type "ABC" 18
type "あいう"
key 0
type 12.5
type 3,4
type "2.5 x"
type 1 2
type y
key 5
key cancel
type "  "
)"));
  CON_OPEN(&ccb, 30, 4);
  char chars[20];
  std::memset(chars, '*', sizeof chars);
  int32_t n = 10;
  GET_STRING(&ccb, &n, chars);
  EXPECT_EQ(CON_RTN(&ccb), 18);
  EXPECT_EQ(std::string(chars, n), "ABC");
  EXPECT_EQ(con::window_line(1, 0), "ABC" + std::string(27, ' '));

  qor::PStr text("OLD");
  n = 5;  // five bytes: the third character does not fit whole
  CON_LOCATE(&ccb, 1, 0);
  GET_STRING_SCROOL(&ccb, 4, &n, text.raw());
  EXPECT_EQ(n, 4);
  EXPECT_EQ(text.view(), "あい");
  n = 5;
  GET_STRING_SCROOL(&ccb, 4, &n, text.raw());  // Enter alone keeps the text
  EXPECT_EQ(CON_RTN(&ccb), 0);
  EXPECT_EQ(text.view(), "あい");

  double len = 0;
  CON_LOCATE(&ccb, 2, 0);
  GET_LENGTH2(&ccb, &len, 4, 4, 0);
  EXPECT_EQ(len, 12.5);
  EXPECT_EQ(con::window_line(1, 2).substr(0, 8), "  12.500");

  double x = 9, y = 9;
  GET_XY3(&ccb, 0, 3, 0, 12, &x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(con::window_line(1, 3).substr(0, 23), "      3.000       4.000");
  GET_XY3(&ccb, 0, 3, 0, 12, &x, &y);  // "2.5 x" refused with the buzzer, then 1 2
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);

  EXPECT_TRUE(GET_YN(&ccb));   // y
  EXPECT_TRUE(GET_YN(&ccb));   // key 5
  EXPECT_FALSE(GET_YN(&ccb));  // key 7
  char none[4] = {'a', 'b', 'c', 'd'};
  n = 4;
  GET_STRING(&ccb, &n, none);  // blanks typed are a text of blanks
  EXPECT_EQ(n, 2);

  int buzzers = 0;
  for (auto& line : con::call_log()) buzzers += line.rfind("BUZZER", 0) == 0;
  EXPECT_EQ(buzzers, 1);
}

// A back end that keeps the messages it is given.
class MessageBackend : public con::Backend {
 public:
  explicit MessageBackend(std::vector<std::pair<int, std::string>>* got) : got_(got) {}
  con::InputEvent next(con::Console&, const con::InputRequest&) override { return {}; }
  void error_message(int number, std::string_view text) override {
    got_->emplace_back(number, std::string(text));
  }

 private:
  std::vector<std::pair<int, std::string>>* got_;
};

TEST_F(Console, NumberedMessagesReachTheBackEndWithTheirTexts) {
  std::vector<std::pair<int, std::string>> got;
  con::set_backend(std::make_unique<MessageBackend>(&got));
  CON_OPEN(&ccb, 10, 1);
  for (int number : {231, 0, 100, 999}) ERROR_DISP(&ccb, number);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], std::make_pair(231, con::error_text(231)));
  EXPECT_EQ(con::show_text(got[0].second), u8(u8"層が定義されていません"));
  EXPECT_EQ(got[1].second, "");  // the error sound alone
  EXPECT_EQ(con::show_text(got[2].second), u8(u8"図形が見つかりません"));
  EXPECT_EQ(con::show_text(got[3].second), u8(u8"入力エラー 999"));
  // The call log keeps the numbers only.
  EXPECT_EQ(con::call_log().back(), "ERROR_DISP #1 999");
}

TEST_F(Console, HitBoxesAnswerOnlyWhenAwake) {
  con::use_script(
      "click 0 1\nkey 3\n"        // asleep: the click hits nothing
      "click 0 1\n"               // awake: -201
      "click 1 8\n"               // a box without code types its text
      "click 0 1\nclick 1 5\n"    // group a asleep again; the array box answers
      "click 1 5\nbutton 1\npopup 1\n");  // killed, no buttons, no popup: the end
  CON_OPEN(&ccb, 10, 2);
  CCB copy = ccb;  // a copied block names the same window
  int16_t a = 0, b = 0;
  GET_HITBOX_ID(&ccb, &a);
  CON_GET_HITBOX_ID(&copy, &b);
  EXPECT_NE(a, b);
  SET_HIT_LIST(&ccb, a, 0, 0, 0, 3, qor::PStr("").raw(), -201);
  ConHitEntry e[1] = {{b, 1, 4, 1, 6, -5}};
  CON_SET_HITLIST_ARRAY(&copy, 1, e);
  SET_HIT_LIST(&ccb, b, 1, 8, 1, 9, qor::PStr("XYZ").raw(), 0);

  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), 3);
  HIT_BOX_AWAKE(&ccb, a);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), -201);
  HIT_BOX_AWAKE(&copy, b);
  char chars[8] = {};
  int32_t n = 8;
  GET_STRING(&ccb, &n, chars);
  EXPECT_EQ(CON_RTN(&ccb), 0);
  EXPECT_EQ(std::string(chars, n), "XYZ");
  HIT_BOX_SLEEP(&ccb, a);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), -5);
  HIT_BOX_KILL(&ccb, b);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), con::kEndCode);

  CCB other{};  // a click in another window than the waiting one
  CON_OPEN(&other, 4, 1);
  HIT_BOX_AWAKE(&ccb, a);
  con::use_script("click 0 0 #1\n");
  GET_FUNCTION(&other);
  EXPECT_EQ(CON_RTN(&other), -201);

  CON_CLOSE(&copy);
  CON_CLOSE(&other);
  EXPECT_EQ(con::window_of(&ccb), 0);
  EXPECT_EQ(con::snapshot(), "");
}

// A list beside the waiting window learns which of its rows was clicked
// before the input ends with the row's code; its handler goes with it.
TEST_F(Console, ClickHandlerOfAnotherWindowRunsBeforeTheInputEnds) {
  CON_OPEN(&ccb, 10, 2);
  CCB list{};
  CON_OPEN(&list, 6, 3);
  int16_t g = 0;
  GET_HITBOX_ID(&list, &g);
  for (int line = 0; line < 3; ++line) SET_HIT_LIST(&list, g, line, 0, line, 5, qor::PStr("").raw(), -751);
  HIT_BOX_AWAKE(&list, g);
  std::vector<std::pair<int, int>> clicks;
  int32_t status_seen = 0;
  con::on_click(&list, [&](int line, int column) {
    clicks.emplace_back(line, column);
    status_seen = CON_RTN(&ccb);  // the console may be called; the input has not ended yet
  });
  con::use_script("key 3\nclick 2 4 #2\nclick 9 9 #2\nclick 0 0 #2\n");
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), 3);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), -751);
  EXPECT_EQ(status_seen, 3);
  GET_FUNCTION(&ccb);  // a click on no box: the handler is not called
  EXPECT_EQ(CON_RTN(&ccb), -751);
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 4}, {0, 0}}));

  // A handler that closes its own window; then the window is gone and
  // with it the handler.
  con::on_click(&list, [&](int, int) { CON_CLOSE(&list); });
  con::use_script("click 1 1 #2\nclick 1 1 #2\n");
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), -751);
  EXPECT_EQ(con::window_of(&list), 0);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), con::kEndCode);
}

// A long-running program makes and kills groups all day: the 16-bit ids
// it is given keep naming working groups.
TEST_F(Console, HitBoxIdsStayWithinSixteenBits) {
  CON_OPEN(&ccb, 10, 2);
  int16_t keep = 0, id = 0;
  GET_HITBOX_ID(&ccb, &keep);
  for (int i = 0; i < 40000; ++i) {
    GET_HITBOX_ID(&ccb, &id);
    ASSERT_GT(id, 0) << i;
    ASSERT_NE(id, keep) << i;
    HIT_BOX_KILL(&ccb, id);
  }
  con::clear_log();
  GET_HITBOX_ID(&ccb, &id);
  SET_HIT_LIST(&ccb, id, 0, 0, 0, 3, qor::PStr("").raw(), -77);
  HIT_BOX_AWAKE(&ccb, id);
  con::use_script("click 0 1\n");
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), -77);
}

TEST_F(Console, PicksCursorPatternsGridAndPopups) {
  con::use_script("pcur 2\ngrid 0.5\nshiftpick 1.2 3.7 0.4\nshiftpick 1 1\npopup 1\nkey 8\n"
                  "popup \"A\"\nbutton 2\n");
  CON_OPEN(&ccb, 10, 1);
  CHG_PCUR(&ccb, 1, 2, 4);
  int32_t p = 0;
  GET_PCUR(&ccb, &p);
  EXPECT_EQ(p, 1);  // the script has not chosen yet
  GET_FUNCTION(&ccb);
  double x = 0, y = 0, r = 0;
  EXPECT_EQ(CON_RTN2(&ccb, &x, &y, &r), 951);
  EXPECT_EQ(r, 0.4);
  GET_PCUR2(&ccb, &p);
  EXPECT_EQ(p, 2);
  GRID_COORD(&ccb, x, y, &x, &y);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 3.5);
  CON_SHIFT_READ_OP(&ccb, 0);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN2(&ccb, &x, &y, &r), 6);
  SET_POPUP_MENU(&ccb, qor::PStr(" A ").raw(), -44);
  ConButtonTable t{1, {{0, 4, -32701}}};
  SET_WINDOW_FUNCTION(&ccb, &t);
  POPUP_OFF(&ccb);
  GET_FUNCTION(&ccb);  // the popup is off: read past
  EXPECT_EQ(CON_RTN(&ccb), 8);
  EXPECT_EQ(CON_RTN3(&ccb, &x, &y, &r), 8);
  EXPECT_EQ(x, 0);  // no point with this input
  GET_FUNCTION(&ccb);  // still off; button 2 does not exist
  EXPECT_EQ(CON_RTN(&ccb), con::kEndCode);
  CLR_POPUP_MENU(&ccb);
  SET_POPUP_MENU(&ccb, qor::PStr(" A ").raw(), -44);  // a new item switches the menu on
  con::use_script("popup \"A\"\nbutton 1\n");
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), -44);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), -32701);
}

TEST_F(Console, ColoursAttributesAndModeRecord) {
  ConModeRec41 rec{};
  rec.head = ConModeRec{1, 0, 10, 24, 0, 4, 2, 2, 0, 1, -5};
  CON_OPEN_MODE_SET(&ccb, &rec.head);
  CON_LOCATE(&ccb, 0, 2);
  SET_CON_COLOR(&ccb, 6, "12\r\n34");
  CON_COLOR(&ccb, 5);
  CON_ATTR(&ccb, 2);
  CON_LOCATE(&ccb, 1, 3);
  show(&ccb, "A");
  CON_ATTR(&ccb, 0);
  CON_COLOR(&ccb, -1);
  CON_LOCATE(&ccb, 0, 2);
  show(&ccb, "BC");
  SET_CON_COLOR(&ccb, -2, "");  // an empty block shows nothing
  CON_ERASE(&ccb, 0, 3, 1, 3);
  EXPECT_EQ(con::snapshot(),
            "window #1 4x2 at 10,24 marks 1/0/0\n"
            "cursor 0,4 colour -1 attribute 0\n"
            "|  B |\n|    |\n"
            "colours\n|1112|\n|3415|\n");
  auto log = con::call_log();
  EXPECT_EQ(log[0], "CON_OPEN_MODE_SET #1 move 1 title 0 base 10 24 close 0 size 4 2 colours 2 "
                    "tabs 0 change 1 -5");
  CON_BACK_COLOR(&ccb, 1, 2, 5, 9, 1);   // cut to the window
  CON_ATTR_COLOR(&ccb, 0, -1, 0, 1, 2);
  CON_REFRESH_WINDOW_BOX(&ccb, 0, 0, 1, 3);
  std::string snap = con::snapshot();
  EXPECT_NE(snap.find("backgrounds\n|0000|\n|0011|\nattributes\n|2200|\n|0000|\n"),
            std::string::npos) << snap;
  EXPECT_NE(snap.find("|  B |\n"), std::string::npos) << snap;
  CON_CLEAR(&ccb);
  EXPECT_EQ(con::window_line(1, 0), "    ");
}

TEST_F(Console, ScriptAndRecordFilesFromTheEnvironment) {
  qortest::TempDir dir;
  auto script = dir.path() / "input.txt";
  auto record = dir.path() / "record.txt";
  qortest::write_file(script, "snapshot first\ntype 77\nbogus line\n");
  setenv("QOR_CONSOLE_SCRIPT", script.c_str(), 1);
  setenv("QOR_CONSOLE_RECORD", record.c_str(), 1);
  con::reset();
  CON_OPEN(&ccb, 4, 1);
  int32_t v = 0;
  GET_INT(&ccb, &v, 4);
  EXPECT_EQ(v, 77);
  GET_INT(&ccb, &v, 4);
  EXPECT_EQ(CON_RTN(&ccb), con::kEndCode);
  std::string rec = qortest::read_file(record);
  EXPECT_NE(rec.find("--- snapshot first\nwindow #1 4x1\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find("GET_INT #1 4: type \"77\" -> 0\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find("# script line 3 not understood: bogus line\n"), std::string::npos) << rec;
  setenv("QOR_CONSOLE_SCRIPT", (dir.path() / "missing").c_str(), 1);
  con::reset();
  CON_OPEN(&ccb, 4, 1);
  GET_FUNCTION(&ccb);
  EXPECT_EQ(CON_RTN(&ccb), con::kEndCode);
}

TEST_F(Console, ValueOutputAndButtonImage) {
  qor::PStr labels("\xF4\xDC\xF4\xDD\xF4\xE2\xF4\xE3");
  SET_BUTTON_IMAGE(labels.raw());  // for the next window opened
  ConModeRec rec{0, 0, 0, 0, 10, 30, 5, 0, 0, 0, 0};
  CON_OPEN_MODE_SET(&ccb, &rec);
  CON_LOCATE(&ccb, 0, 0);
  DSP_INT(&ccb, -42, -1);  // no width given
  DSP_INT(&ccb, 7, 4);
  DSP_REAL(&ccb, 3.14159, 4, 3, 0);
  CON_LOCATE(&ccb, 1, 0);
  DSP_LENGTH(&ccb, 12.3456);
  DSP_DIRECT_DMS(&ccb, -M_PI / 2, 11, 0, 0);
  CON_LOCATE(&ccb, 2, 2);
  DISP_XY2(&ccb, -1.5, 20000.25);
  DISP_XY3(&ccb, 3, 0, 15, 1, 2);
  DSP_DMS(&ccb, -M_PI / 4, 0, 1, 0);
  EXPECT_EQ(con::window_line(1, 0), "-42   7   3.14" + std::string(16, ' '));
  EXPECT_EQ(con::window_line(1, 1), u8(u8"  12.346 270°00'00") + std::string(11, ' '));
  EXPECT_EQ(con::window_line(1, 2), "       -1.500   20000.250     ");
  // the angle runs past the edge: cut before the double-byte degree sign
  EXPECT_EQ(con::window_line(1, 3), "      1.000          2.000-45 ");
  EXPECT_NE(con::snapshot().find("buttons \"<F4DC><F4DD><F4E2><F4E3>\"\n"), std::string::npos)
      << con::snapshot();
  CCB next{};
  CON_OPEN(&next, 1, 1);  // the image went to the first window only
  EXPECT_EQ(con::snapshot().find("buttons", con::snapshot().find("window #2")), std::string::npos);
}

TEST(Stformat, FitsWholeCharactersToTheWidth) {
  struct Case { const char* in; int width; const char* want; } cases[] = {
      {"あAB", 3, "あA"},
      {"あAB", 1, " "},
      {"ABC", 10, "ABC       "},
      {"", 2, "  "},
      {"ABC", 0, ""},
  };
  for (auto& c : cases) {
    qor::PStr t(c.in);
    STFORMAT(t.raw(), c.width);
    EXPECT_EQ(t.view(), c.want) << c.width;
  }
  // The text holds 80 characters: a wider width pads it to 80, never past
  // the caller's 81 bytes.
  uint8_t text80[256];
  std::memset(text80, 0xEE, sizeof text80);
  qor::pstr_set(text80, "AB", 80);
  STFORMAT(text80, 100);
  EXPECT_EQ(text80[0], 80);
  EXPECT_EQ(text80[80], ' ');
  for (int i = 81; i < 256; ++i) ASSERT_EQ(text80[i], 0xEE) << i;
}

}  // namespace

// In a host's session, a window of a few lines that waits for a key (an
// error, a question) is noted for the host, once for the same text; a
// field's window, a large window and anything outside a session are not.
TEST_F(Console, MessageWindowsAreNotedForTheHostOfTheSession) {
  qortest::TempDir dir;
  ASSERT_TRUE(qor::Workspace::open(dir.path() / "ws"));
  qor::set_session_key("123-456");
  const auto log = qor::session_log_path(qor::kMessageLog);
  CON_OPEN(&ccb, 40, 1);
  show(&ccb, "精度区分が許容範囲表にありません。");
  GET_FUNCTION(&ccb);
  GET_FUNCTION(&ccb);  // asked again: noted once
  CCB menu{}, field{}, question{};
  CON_OPEN(&menu, 20, 10);
  show(&menu, "1 MENU");
  GET_FUNCTION(&menu);
  CON_OPEN(&field, 20, 1);
  show(&field, "NUMBER ");
  int32_t v = 0;
  GET_INT(&field, &v, 4);
  CON_OPEN(&question, 20, 2);
  CON_LOCATE(&question, 1, 2);
  show(&question, "OVERWRITE?");
  GET_YN(&question);
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(qortest::read_file(log),
            pid + "\t" + u8(u8"精度区分が許容範囲表にありません。") + "\n" + pid + "\tOVERWRITE?\n");
  qor::set_session_key(nullptr);
  CON_OPEN(&menu, 20, 1);
  show(&menu, "OUTSIDE");
  GET_FUNCTION(&menu);
  EXPECT_FALSE(std::filesystem::exists(qor::Workspace::run_dir() / qor::kMessageLog));
  qor::Workspace::close();
}
