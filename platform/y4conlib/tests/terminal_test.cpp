// The terminal back end through a pseudo-terminal: the key table, the mouse,
// the pick prompt, the popup menu, typing with line editing, and input it
// must refuse or survive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qortest/pty.h"
#include "qortest/tempdir.h"

namespace {

class Probe {
 public:
  Probe() : out_(dir_.path() / "codes.txt") {
    const char* bin = std::getenv("QOR_BIN");
    std::string probe = std::string(bin ? bin : ".") + "/contty_probe";
    started_ = pty_.start({probe, out_.string()}, {{"QOR_CONSOLE", "tty"}, {"TERM", "xterm"}});
    pty_.pump(300);  // the first screen
  }
  bool started() const { return started_; }
  qortest::PtyProcess& pty() { return pty_; }

  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::string all = qortest::read_file(out_), l;
    for (char c : all) {
      if (c == '\n') {
        v.push_back(l);
        l.clear();
      } else {
        l += c;
      }
    }
    return v;
  }

  // Types the bytes and gives the next line the probe writes ("" when none
  // comes in `wait_ms`).
  std::string answer(const std::string& bytes, int settle_ms = 0, int wait_ms = 5000) {
    size_t before = lines().size();
    pty_.type(bytes);
    if (settle_ms) pty_.pump(settle_ms);
    if (!pty_.wait_for([&] { return lines().size() > before; }, wait_ms)) return "";
    return lines()[before];
  }

 private:
  qortest::TempDir dir_;
  std::filesystem::path out_;
  qortest::PtyProcess pty_;
  bool started_ = false;
};

TEST(Terminal, KeyTable) {
  Probe p;
  ASSERT_TRUE(p.started());
  const struct {
    const char* bytes;
    const char* line;  // the status, then the text typed in hex
  } table[] = {
      {"\r", "0"},               {"\033[A", "1"},          {"\033OA", "1"},
      {"\033[D", "2"},           {"\033[B", "3"},          {"\033[C", "4"},
      {"\t", "9"},               {"\033[15~", "5"},        {"\033[19~", "8"},
      {"\033OQ", "18"},          {"\033[5~", "10"},        {"\033[6~", "11"},
      {"\033[1~", "12"},         {"\033[4~", "13"},        {"\033[1;2D", "19"},
      {"\033[1;2C", "20"},       {"\033[20~", "-10001"},   {"\033[23~", "-32701"},
      {"\033[24~", "-32702"},
      // the pick prompt, the shift pick, the popup menu, a hit box clicked
      {"\033[17~12.5 -3\r", "6"}, {"\033[17;2~1,2,0.5\r", "951"},
      {"\033[21~1", "-700"},     {"\033[<0;4;3M", "-101"},
      // typing with line editing; double-byte characters kept whole
      {"abX\x7f" "c\r", "0 616263"},
      {"\xE6\xB8\xAC\xE9\x87\x8F\r", "0 91AA97CA"},      // 測量
      {"\xE6\xB8\xAC\xE9\x87\x8F\x7f\r", "0 91AA"},      // Backspace takes 量 whole
      {"\xEF\xBD\xB1\r", "0 B1"},                        // half-width katakana
      {"xy\x15z\033[B", "3 7A"},                         // Ctrl-U, then a field move
  };
  for (auto& row : table) EXPECT_EQ(p.answer(row.bytes), row.line) << "sequence: " << row.bytes + (row.bytes[0] == '\033');
  // Esc alone is the cancel key once nothing follows it.
  EXPECT_EQ(p.answer("\033"), "7");
}

TEST(Terminal, BadInputIsRefusedAndNothingBreaks) {
  Probe p;
  ASSERT_TRUE(p.started());
  // Invalid UTF-8 and a character without a code page 932 form are dropped.
  EXPECT_EQ(p.answer("\xFFx\r"), "0 78");
  EXPECT_EQ(p.answer("\xF0\x9F\x98\x80y\r"), "0 79");
  EXPECT_EQ(p.answer("\xED\xA0\x80" "z\r"), "0 7A");  // a surrogate
  // A pick prompt with no number stays open; Esc closes it, no input ends.
  p.pty().type("\033[17~abc\r");
  p.pty().pump(200);
  EXPECT_EQ(p.answer("\033", 300, 500), "");
  EXPECT_EQ(p.answer("\r"), "0");
  EXPECT_EQ(p.answer("\033[17~1\r 4\r"), "6");  // one number is refused, then two
  // A click on the frame or on no box, and a menu with nothing chosen.
  p.pty().type("\033[<0;1;1M\033[<0;10;5M\033[21~");
  p.pty().pump(200);
  EXPECT_EQ(p.answer("\033", 300, 500), "");
  // A tiny terminal: clipped, and the input goes on.
  p.pty().resize(5, 10);
  p.pty().pump(300);
  EXPECT_NE(p.pty().screen().find("too small"), std::string::npos);  // redrawn before any key
  EXPECT_EQ(p.answer("q\r"), "0 71");
  EXPECT_NE(p.pty().screen().find("too small"), std::string::npos);
  p.pty().resize(32, 100);
  EXPECT_EQ(p.answer("\033[A"), "1");
  EXPECT_EQ(p.pty().wait_exit(0), -1);  // still running
}

TEST(Terminal, ModesComeBackWhenTheProgramIsEnded) {
  Probe p;
  ASSERT_TRUE(p.started());
  termios running{};
  ASSERT_TRUE(p.pty().modes(running));
  EXPECT_FALSE(running.c_lflag & ICANON);  // raw while it runs
  ::kill(p.pty().pid(), SIGTERM);
  EXPECT_EQ(p.pty().wait_exit(5000), 128 + SIGTERM);
  termios after{};
  ASSERT_TRUE(p.pty().modes(after));
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_lflag & ECHO);
}

}  // namespace
