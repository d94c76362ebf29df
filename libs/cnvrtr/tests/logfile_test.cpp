// The converter log: four-line blocks, the 80-character cut, the first
// use without LOGOUTINIT, and LOGOUTINIT starting a new log.
#include <regex>

#include "core/logfile.h"
#include "fixture.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;

// Splits the log at CR LF. The line end after the last line adds no empty entry, and a last line
// without one is still returned, so the tests can compare exact line counts.
std::vector<std::string> log_lines() {
  std::string text = qortest::read_file(host(log_name()));
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(ConverterLog, WritesToTheNamedLogBeforeAnyInitThenStartsAfresh) {
  qortest::TempWorkspace ws;
  ASSERT_TRUE(qor::dirs::set_folder(0, "A:\\LOGS\\"));
  qor::PStr msg("before init");
  LOGOUT(1102, &msg.len);
  auto lines = log_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "####,S080,DXF/DWG converter error logfile");
  EXPECT_EQ(lines[1], "CODE,S080,1102");
  EXPECT_EQ(lines[2], "MSGS,S080,before init");
  // Month and day must come without a leading zero: 3 matches, 03 does not.
  EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(TIME,S080,[1-9]\d*/[1-9]\d?/[1-9]\d? - \d+:\d+:\d+\.\d+)")))
      << lines[3];
  EXPECT_EQ(log_name(), "A:\\LOGS\\CNVRTR.LOG");

  // The old log is deleted, not just emptied, and the next write creates it again. DOUT writes its
  // line alone, without the heading, code and time lines of LOGOUT, so one line is expected below.
  LOGOUTINIT();
  EXPECT_FALSE(std::filesystem::exists(host(log_name())));
  qor::PStr line("####,S080,B:\\DATA\\X.DXF");
  DOUT(&line.len);
  lines = log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "####,S080,B:\\DATA\\X.DXF");
}

TEST(ConverterLog, LinesAreCutAtEightyWithoutSplittingACharacter) {
  qortest::TempWorkspace ws;
  LOGOUTINIT();
  // The limit of 80 counts the prefix too: "MSGS,S080," takes 10 characters, which leaves 70 of
  // the 80 M's.
  qor::PStr msg(std::string(80, 'M'));
  LOGOUT(-1, &msg.len);
  // 79 single bytes, then a double-byte character across the 80th byte.
  std::string wide = std::string(79, 'a') + "\x82\xA0" + "z";
  // A plain cut at 80 bytes would keep the first half of the double-byte character. The line must
  // end at 79 instead, and the "z" after it is dropped as well.
  qor::PStr w(wide);
  DOUT(&w.len);
  auto lines = log_lines();
  // Four lines come from LOGOUT and the fifth from DOUT.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "CODE,S080,-1");
  EXPECT_EQ(lines[2], "MSGS,S080," + std::string(70, 'M'));
  EXPECT_EQ(lines[4], std::string(79, 'a'));
}

}  // namespace
