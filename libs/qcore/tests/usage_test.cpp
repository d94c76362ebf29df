// What a person reads on a terminal: the locale decides between code page
// 932 and UTF-8, and the usage of every program goes out that way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qcore/terminal.h"
#include "qcore/usage.h"

namespace {

// The locale variables for the life of the object; the old ones come back.
class Locale {
 public:
  // All three variables are cleared first, since LC_ALL outranks LC_CTYPE and LC_CTYPE outranks
  // LANG; a null value leaves none of them set.
  explicit Locale(const char* value) {
    for (int k = 0; k < 3; ++k) {
      const char* v = std::getenv(kNames[k]);
      had_[k] = v != nullptr;
      // Copied before the unsetenv, which may invalidate the pointer getenv returned.
      if (v) old_[k] = v;
      ::unsetenv(kNames[k]);
    }
    if (value) ::setenv("LC_CTYPE", value, 1);
  }
  ~Locale() {
    for (int k = 0; k < 3; ++k) {
      // Overwrites, because the constructor may have put its own LC_CTYPE there.
      if (had_[k]) ::setenv(kNames[k], old_[k].c_str(), 1);
      else ::unsetenv(kNames[k]);
    }
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  // Tells a variable that was unset from one set to an empty text; old_ is empty for both.
  bool had_[3] = {};
  std::string old_[3];
};

TEST(Terminal, TheLocaleNamesTheEncoding) {
  // The same three characters: six bytes in code page 932, nine in UTF-8.
  const std::string cp932 = "\x8E\x67\x82\xA2\x95\xFB", utf8 = reinterpret_cast<const char*>(u8"使い方");
  struct Case {
    const char* locale;
    bool cp932;
  } cases[] = {{"ja_JP.SJIS", true}, {"ja_JP.Shift_JIS", true}, {"ja_JP.CP932", true}, {"C.UTF-8", false},
               {"ja_JP.UTF-8", false}, {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale ? c.locale : "(none)");
    Locale l(c.locale);
    EXPECT_EQ(qor::terminal_is_cp932(), c.cp932);
    // The input is code page 932 in every case: it comes back unchanged for such a locale and
    // converted otherwise, also with no locale set.
    EXPECT_EQ(qor::terminal_text(cp932), c.cp932 ? cp932 : utf8);
  }
}

TEST(Usage, HelpAmongTheArgumentsPrintsTheUsageInTheTerminalsEncoding) {
  Locale l("C.UTF-8");
  const std::string usage = "usage: X\n\x8E\x67\x82\xA2\x95\xFB\n";
  // Writable arrays, as argv elements are char* and string literals do not convert to that.
  char prog[] = "X", help[] = "--help", h[] = "-h", other[] = "-x", word[] = "help";
  char* with_help[] = {prog, other, help};
  char* with_h[] = {prog, h};
  char* without[] = {prog, other, word};
  testing::internal::CaptureStdout();
  EXPECT_TRUE(qor::help_asked(3, with_help, usage));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("usage: X\n") + reinterpret_cast<const char*>(u8"使い方\n"));
  // One capture spans three calls; its text is dropped, as only the answers matter here.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(qor::help_asked(2, with_h, usage));
  EXPECT_FALSE(qor::help_asked(3, without, usage));
  // A count of 1 ends the search before the "--help" at index 2.
  EXPECT_FALSE(qor::help_asked(1, with_help, usage));  // the program's own name is no argument
  testing::internal::GetCapturedStdout();
}

TEST(Usage, ATaskSaysHowTheHostStartsItAndAServerThatTheHostDoes) {
  const std::string task = qor::task_usage("TRNETADJ", "the adjustment.", "Reads: A.\nWrites: B.");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(task.rfind("usage: qorhost --workspace W run TRNETADJ", 0), 0u) << task;
  EXPECT_NE(task.find("TRNETADJ: the adjustment.\n"), std::string::npos);
  EXPECT_NE(task.find("Writes: B.\n"), std::string::npos);
  EXPECT_NE(task.find("qorhost --workspace W run TRNETADJ --help lists its parameters"), std::string::npos);
  const std::string server = qor::server_usage("HWYDAT", "the road server.", "Reads: C.");
  EXPECT_EQ(server.rfind("usage: ", 0), 0u);
  EXPECT_NE(server.find("the host starts HWYDAT"), std::string::npos) << server;
  EXPECT_EQ(server.back(), '\n');
  // Long texts are broken at blanks into lines a terminal shows whole.
  const std::string long_io = qor::task_usage("X", std::string(50, 'a') + " " + std::string(50, 'b'), "c");
  // On one line this would be 3 + 50 + 1 + 50 = 104 characters; the newline takes the place of the
  // blank and both words stay whole.
  EXPECT_NE(long_io.find("X: " + std::string(50, 'a') + "\n" + std::string(50, 'b') + "\n"), std::string::npos)
      << long_io;
}

}  // namespace
