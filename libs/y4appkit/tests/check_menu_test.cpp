// The console text buffer, the pick error window of the form input, the
// check-program menu over "SVYCHECK.INF" (scripted sessions against golden
// files, the commands caught at the base system) and the message-board
// reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_support.h"
#include "qortest/tempdir.h"
#include "y4appkit/console.h"
#include "y4appkit/message_board.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"

namespace {

using contest::text;

// ------------------------------------------------------------ text buffer

TEST(ConsoleTextBuffer, LinesAppendWithCrLfAndARefusedLineLeavesAllAsItWas) {
  uint8_t buf[256] = {};
  int32_t pos = 1;
  SET_CON_ADDR(buf, text("AB").raw(), &pos);
  SET_CON_ADDR(buf, text("点").raw(), &pos);
  EXPECT_EQ(pos, 9);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf + 1), 8), "AB\r\n点\r\n");
  EXPECT_EQ(buf[0], 8) << "the buffer reads as a length-prefixed text";

  // Lines of 80 up to the last byte: 3 x 82 = 246, then 7 more fit exactly
  // (bytes 247 to 255), an eighth does not.
  uint8_t full[256] = {};
  pos = 1;
  const std::string eighty(80, 'x');
  for (int i = 0; i < 3; ++i) SET_CON_ADDR(full, text(eighty).raw(), &pos);
  EXPECT_EQ(pos, 247);
  SET_CON_ADDR(full, text("1234567").raw(), &pos);
  EXPECT_EQ(pos, 256);
  EXPECT_EQ(full[255], 10);
  EXPECT_EQ(full[0], 255);
  const std::vector<uint8_t> before(full, full + 256);
  SET_CON_ADDR(full, text("").raw(), &pos);  // even CR LF alone no longer fits
  EXPECT_EQ(pos, 256);
  EXPECT_EQ(std::vector<uint8_t>(full, full + 256), before);

  // A line longer than 80 is cut at 80 without splitting a double-byte
  // character; a position outside the buffer writes nothing.
  uint8_t cut[256] = {};
  pos = 1;
  SET_CON_ADDR(cut, text(std::string(79, 'y') + "点").raw(), &pos);
  EXPECT_EQ(pos, 1 + 79 + 2);
  pos = 0;
  SET_CON_ADDR(cut, text("Z").raw(), &pos);
  EXPECT_EQ(pos, 0);
}

// --------------------------------------------------------- pick error window

class PickOut : public contest::ConsoleTest {};

TEST_F(PickOut, RepeatsTheBuzzerUntilAnEndKey) {
  qor::con::use_script("snapshot\nkey 0\npick 1 1\nkey 5\n");
  PICK_OPERATION_OUT();
  contest::expect_golden("chkmenu_pick_out.txt", contest::session(qor::con::snapshots()));
  EXPECT_TRUE(qor::con::screen_windows().empty());
}

TEST_F(PickOut, EachEndKeyClosesAtOnce) {
  for (const char* key : {"key 5", "key 7", "key 8"}) {
    qor::con::reset();
    qor::con::use_script(std::string(key) + "\nkey 8\n");
    PICK_OPERATION_OUT();
    int waits = 0, beeps = 0;
    for (const std::string& l : qor::con::call_log()) {
      waits += l.rfind("GET_FUNCTION", 0) == 0;
      beeps += l.rfind("BUZZER", 0) == 0;
    }
    EXPECT_EQ(waits, 1) << key;
    EXPECT_EQ(beeps, 1) << key;
    EXPECT_TRUE(qor::con::screen_windows().empty()) << key;
  }
}

// ---------------------------------------------------------- check menu

class CheckMenu : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    nubex::set_command_handler([this](std::string_view code) {
      run.emplace_back(code);
      return 0;
    });
  }
  void TearDown() override {
    nubex::set_command_handler(nullptr);
    ConsoleTest::TearDown();
  }
  static void menu_file(const std::string& cp932) {
    qortest::write_suite_file("SVYCHECK.INF", cp932);
  }
  qortest::TempWorkspace ws;
  std::vector<std::string> run;
};

// Three lines of programs and a closing line (never an entry); a line
// whose code holds a blank or a control character is left out, and so is
// a code of fewer than four characters.
const char kMenu[] =
    "CHK1 閉合差点検\r\n"
    "rm -rf /\r\n"
    "CHK2 座標点検  \r\n"
    "C\x01K3 制御\r\n"
    "AB\r\n"
    "XY_9 面積\r\n"
    "END\r\n";

TEST_F(CheckMenu, AClickedEntryRunsItsCommand) {
  menu_file(kMenu);
  qor::con::use_script("snapshot\nclick 2 3\n");
  SEL_CHK_PROG();
  contest::expect_golden("chkmenu_menu.txt", contest::session(qor::con::snapshots()));
  EXPECT_EQ(run, (std::vector<std::string>{"CHK2"}));
  EXPECT_TRUE(qor::con::screen_windows().empty());
}

TEST_F(CheckMenu, EndKeysRunNothing) {
  menu_file(kMenu);
  for (const char* key : {"key 5", "key 7", "key 8"}) {
    qor::con::reset();
    // A click on the frame is no choice: the menu goes on waiting.
    qor::con::use_script("click 0 3\nkey 0\n" + std::string(key) + "\nclick 1 3\n");
    SEL_CHK_PROG();
    EXPECT_TRUE(run.empty()) << key;
    EXPECT_TRUE(qor::con::screen_windows().empty()) << key;
  }
}

TEST_F(CheckMenu, TwelveEntriesAtMost) {
  std::string file;
  for (int i = 1; i <= 14; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "P%03d 検査%02d\r\n", i, i);
    file += line;
  }
  menu_file(file + "END\r\n");
  qor::con::use_script("snapshot\nclick 12 3\n");
  SEL_CHK_PROG();
  EXPECT_EQ(run, (std::vector<std::string>{"P012"}));
  const std::string snap = qor::con::snapshots().at(0);
  EXPECT_NE(snap.find("window #1 12x15"), std::string::npos) << snap;
  // Row 13 is the frame: no program there.
  run.clear();
  qor::con::reset();
  qor::con::use_script("click 13 3\n");
  SEL_CHK_PROG();
  EXPECT_TRUE(run.empty());
}

TEST_F(CheckMenu, NoFileOrNoEntryOpensNoWindow) {
  SEL_CHK_PROG();
  EXPECT_TRUE(qor::con::call_log().empty());
  menu_file("CHK1 only line\r\n");  // the last line is not an entry
  SEL_CHK_PROG();
  EXPECT_TRUE(qor::con::call_log().empty());
  EXPECT_TRUE(run.empty());
}

// ------------------------------------------------------ message board

TEST(MessageBoardReset, LeavesAnEmptyMessageOfKindZero) {
  qortest::TempWorkspace ws;
  PUT_MBD_ZPNT_NAME(text("   12").raw());
  PUT_MBD_INIT_NAME();
  uint8_t area[256];
  std::fill(std::begin(area), std::end(area), 0xEE);
  ASSERT_TRUE(GET_MESSAGE_APAREA(area));
  EXPECT_EQ(std::vector<uint8_t>(area, area + 256), std::vector<uint8_t>(256, 0));
  uint8_t name[41] = {};
  EXPECT_FALSE(REP_MBD_ZPNT_NAME(name));
  nubex::reset_process_state();
}

}  // namespace
