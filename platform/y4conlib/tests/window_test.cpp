// The window back end over its socket as the host's window drives it: the
// screen it sends at each wait, keys as a terminal's bytes, picks as
// drawing points, the end of the input when the window goes; and the
// link's messages refused when they are not whole or not sound.
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "y4conlib/console.h"
#include "y4conlib/window_link.h"
#include "y4conlib/y4conlib.h"

namespace {

namespace con = qor::con;
namespace link = qor::con::link;

// The screen's text of one line (cells joined, wide characters once).
std::string line_text(const link::Screen& s, int line) {
  std::string t;
  for (int c = 0; c < s.columns; ++c) t += s.cells[size_t(line) * size_t(s.columns) + size_t(c)].utf8;
  return t;
}

class WindowLink : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QOR_CONSOLE_SCRIPT");
    unsetenv("QOR_CONSOLE_SAVE_SCRIPT");
    con::reset();
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv_), 0);
    con::set_backend(con::window_backend(sv_[0]));
  }
  void TearDown() override {
    if (window_.joinable()) window_.join();
    con::reset();
    ::close(sv_[1]);
  }
  int sv_[2] = {-1, -1};
  std::thread window_;
};

TEST_F(WindowLink, KeysAndPicksComeInAndTheScreenGoesOut) {
  // 4, 2, Enter (one key a message), a shift pick, Esc alone, then the
  // window goes.
  const int fd = sv_[1];
  for (const char* k : {"4", "2", "\r"}) link::send(fd, link::kKeys, k);
  link::send(fd, link::kPick, link::encode(link::Pick{1.5, -2.25, 0.5, true}));
  link::send(fd, link::kKeys, "\033");
  ::shutdown(fd, SHUT_WR);
  std::vector<link::Screen> screens;
  window_ = std::thread([&] {
    uint8_t type;
    std::string bytes;
    while (link::receive(fd, type, bytes)) {
      link::Screen s;
      if (type == link::kScreen && link::decode(bytes, s)) screens.push_back(s);
    }
  });
  CCB ccb{};
  CON_OPEN(&ccb, 12, 2);
  CON_LOCATE(&ccb, 0, 0);
  DSP_STRING(&ccb, 6, "\x93\x5f\x94\xd4\x8d\x86");  // 点番号
  int32_t v = 0;
  GET_INT(&ccb, &v, 5);
  EXPECT_EQ(CON_RTN(&ccb), 0);
  EXPECT_EQ(v, 42);
  GET_INT(&ccb, &v, 5);
  double x = 0, y = 0, r = 0;
  const int32_t picked = CON_RTN2(&ccb, &x, &y, &r);
  EXPECT_TRUE(picked == 6 || picked == 951) << picked;
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -2.25);
  EXPECT_EQ(r, 0.5);
  GET_INT(&ccb, &v, 5);
  EXPECT_EQ(CON_RTN(&ccb), 7);
  GET_INT(&ccb, &v, 5);
  EXPECT_EQ(CON_RTN(&ccb), con::kEndCode);
  ::shutdown(sv_[0], SHUT_RDWR);
  window_.join();
  // A screen at each wait and after each key that changed it.
  ASSERT_GE(screens.size(), 4u);
  // The main window and its status line; the window cascaded to line 1,
  // column 2 as on the terminal, its text a cell further in.
  const link::Screen& s = screens[0];
  EXPECT_EQ(s.lines, 26);
  EXPECT_EQ(s.columns, 80);
  EXPECT_EQ(line_text(s, 2).substr(0, 14), "  \xE2\x94\x82\xE7\x82\xB9\xE7\x95\xAA\xE5\x8F\xB7");  // │点番号
  EXPECT_EQ(s.cells[2 * 80 + 3].cells, 2);
  EXPECT_EQ(s.cells[2 * 80 + 4].cells, 0);
  EXPECT_EQ(line_text(s, 25).rfind("F6 pick", 0), 0u) << line_text(s, 25);
  // What was typed shows at the field, the caret after it.
  const link::Screen& typed = screens[1];
  EXPECT_EQ(typed.cells[2 * 80 + 9].utf8, "4");
  EXPECT_TRUE(typed.cells[2 * 80 + 9].reverse);
  EXPECT_EQ(typed.caret_line, 2);
  EXPECT_EQ(typed.caret_column, 10);
}

TEST_F(WindowLink, MessagesThatAreNotWholeOrSoundAreRefused) {
  link::Screen s;
  s.lines = 1;
  s.columns = 2;
  s.cells = {link::Cell{"\xE7\x82\xB9", 2, '2', '0', true, false, 0}, link::Cell{"", 0}};
  s.glyphs[0xF580] = {"#..", ".#."};
  const std::string whole = link::encode(s);
  link::Screen back;
  ASSERT_TRUE(link::decode(whole, back));
  EXPECT_EQ(back.cells[0].utf8, s.cells[0].utf8);
  EXPECT_EQ(back.cells[0].fg, '2');
  EXPECT_TRUE(back.cells[0].bold);
  EXPECT_EQ(back.glyphs, s.glyphs);
  EXPECT_FALSE(link::decode(whole.substr(0, whole.size() - 1), back));
  EXPECT_FALSE(link::decode(whole + "x", back));
  link::Screen huge;
  huge.lines = 5000;
  EXPECT_FALSE(link::decode(link::encode(huge), back));  // lines past what a screen has

  link::Pick p;
  struct Case {
    double x, y, r;
    bool ok;
  } cases[] = {{1, 2, 0.5, true}, {NAN, 2, 0, false}, {1, INFINITY, 0, false}, {1, 2, -1, false}};
  for (const auto& c : cases)
    EXPECT_EQ(link::decode(link::encode(link::Pick{c.x, c.y, c.r, false}), p), c.ok) << c.x << ' ' << c.y << ' ' << c.r;
  EXPECT_FALSE(link::decode(std::string(24, '\0'), p));  // no shift byte

  // A message that says it is longer than the most the link carries.
  const std::string head = std::string(1, char(link::kKeys)) + "\xFF\xFF\xFF\x7F";
  ASSERT_EQ(::write(sv_[1], head.data(), head.size()), ssize_t(head.size()));
  uint8_t type;
  std::string bytes;
  EXPECT_FALSE(link::receive(sv_[0], type, bytes));
}

// The screen of one wait in a window of two lines: its status line and the
// cells of the first line.
link::Screen wait_once(int fd, const std::string& first, const std::string& second, std::thread& window) {
  link::Screen got;
  ::shutdown(fd, SHUT_WR);
  window = std::thread([fd, &got] {
    uint8_t type;
    std::string bytes;
    link::Screen s;
    while (link::receive(fd, type, bytes))
      if (type == link::kScreen && link::decode(bytes, s) && got.lines == 0) got = s;
  });
  CCB ccb{};
  CON_OPEN(&ccb, 20, 2);
  CON_LOCATE(&ccb, 0, 0);
  DSP_STRING(&ccb, int32_t(first.size()), first.data());
  CON_LOCATE(&ccb, 1, 0);
  DSP_STRING(&ccb, int32_t(second.size()), second.data());
  CON_LOCATE(&ccb, 1, 6);
  GET_FUNCTION(&ccb);
  return got;
}

// A wait for a key where the window shows the confirmation prompt names
// the keys that confirm; any other wait keeps the pick and menu keys.
TEST_F(WindowLink, TheStatusLineNamesTheConfirmingKeysAtTheConfirmationPrompt) {
  struct Case {
    const char* second;
    const char* starts;
  } cases[] = {{"確認：", "F8 or F5 confirm (not Enter)"}, {"確認してください", "F6 pick"}, {"点番号", "F6 pick"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starts);
    TearDown();
    SetUp();
    const link::Screen s = wait_once(sv_[1], "abc", c.second, window_);
    ::shutdown(sv_[0], SHUT_RDWR);
    window_.join();
    ASSERT_EQ(s.lines, 26);
    EXPECT_EQ(line_text(s, 25).rfind(c.starts, 0), 0u) << line_text(s, 25);
  }
}

// The kind icons of the attribute change and their highlighted forms, which
// code page 932 lacks, show as a choice and the one chosen in their two
// cells, never as "??".
TEST_F(WindowLink, KindIconsWithoutACodePageFormShowTheirStandIns) {
  const std::string row = "\x86\xDD\x86\xE2\x86\xEB\x86\xF0\x86\xE5";  // plain 1, 6, highlighted 1, 6, none
  const link::Screen s = wait_once(sv_[1], row, "", window_);
  ::shutdown(sv_[0], SHUT_RDWR);
  window_.join();
  ASSERT_EQ(s.lines, 26);
  const char8_t* want[] = {u8"○ ", u8"○ ", u8"● ", u8"● ", u8"??"};
  for (int k = 0; k < 5; ++k) {
    std::string got;
    for (int c = 3 + 2 * k; c < 5 + 2 * k; ++c) got += s.cells[2 * 80 + size_t(c)].utf8;
    EXPECT_EQ(got, reinterpret_cast<const char*>(want[k])) << k;
  }
}

}  // namespace
