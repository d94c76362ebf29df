// The sheet stand-in: a sheet's transcript (title, record block, line
// feed, picture, close flags), numbering of sheets of one form, a blank
// form refused, fields outside a record refused, blank texts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4sheeto/y4sheeto.h"

namespace {

// A length-prefixed text in code page 932 (the source is compiled to it).
std::string p(const std::string& s) { return std::string(1, char(s.size())) + s; }
const uint8_t* u(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(Y4sheeto, SheetTranscriptWrittenWholeAndNumbered) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(NBXROAD_SHEET_START(), 0);
  int32_t h = -1;
  const std::string form = p("XSOBS   "), target = p("PRN1");
  GR_PRN_OPEN_SHEET(u(form), u(target), &h);
  ASSERT_EQ(h, 0);
  int32_t again = -1;
  GR_PRN_OPEN_SHEET(u(form), u(target), &again);
  EXPECT_EQ(again, 1);  // one sheet at a time
  const std::string route = p("水準路線1");
  EXPECT_EQ(PRN_ONE_FIELD(2, u(route)), 0);
  const std::string v = p("-2.500");
  EXPECT_EQ(PRN_REC_FIELD(21, u(v)), 1);  // no record open
  EXPECT_EQ(PRN_REC_FIELD_STT_MODE(1001), 0);
  EXPECT_EQ(PRN_REC_BLOCK_FIELD_STT(1001), 0);
  const std::string left = p("左");
  EXPECT_EQ(PRN_REC_FIELD(20, u(left)), 0);
  EXPECT_EQ(PRN_REC_FIELD(21, u(v)), 0);
  EXPECT_EQ(PRN_REC_BLOCK_FIELD_END(), 0);
  EXPECT_EQ(PRN_REC_FIELD_LF(1, 1001), 0);
  EXPECT_EQ(PRN_REC_FIELD_END(), 0);
  int32_t st = -1;
  double w = 0, hh = 0;
  PRN_FRM_SIZE_GET(12, &st, &w, &hh);
  EXPECT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(w, y4sheeto::kPictureWidth);
  PRN_FRM_SIZE_GET(11, &st, &w, &hh);
  EXPECT_EQ(st, 1);
  SHEET_PICTURE pic{};
  const std::string name = p("C:\\SKETCH.DRW");
  std::copy(name.begin(), name.end(), pic.name);
  pic.width = 1200;
  pic.height = 450;
  EXPECT_EQ(PRN_ONE_FIELD_DRFT(12, &pic), 0);
  GR_PRN_CLOSE_SHEET(1, 0, 0, 2, &h);
  EXPECT_EQ(h, 0);
  GR_PRN_OPEN_SHEET(u(form), u(target), &h);
  GR_PRN_CLOSE_SHEET(0, 1, 3, 0, &h);
  EXPECT_EQ(NBXROAD_SHEET_END(), 0);

  const auto out = qor::Workspace::root() / "output";
  // The literals are code page 932; the transcript is UTF-8.
  EXPECT_EQ(qortest::read_file(out / "XSOBS-0001.txt"),
            qor::cp932_to_utf8("sheet XSOBS target PRN1\n"
            "field 2 水準路線1\n"
            "block 1001\n"
            "record 1001\n"
            "  20 左\n"
            "  21 -2.500\n"
            "lf 1 1001\n"
            "block end\n"
            "picture 12 C:\\SKETCH.DRW 1200 450\n"
            "close print 1 create 0 copies 0 option 2\n"));
  EXPECT_EQ(qortest::read_file(out / "XSOBS-0002.txt"),
            "sheet XSOBS target PRN1\nclose print 0 create 1 copies 3 option 0\n");
}

// Processes closing sheets of one form at the same moment each keep their
// own sheet: a number is taken only by a name that did not exist.
TEST(Y4sheeto, SheetsOfOneFormClosedByFourProcessesAtOnceAreAllKept) {
  qortest::TempWorkspace ws;
  const std::string form = p("XSOBS   "), target = p("PRN1");
  std::vector<pid_t> children;
  for (int k = 0; k < 4; ++k) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int32_t h = -1;
      GR_PRN_OPEN_SHEET(u(form), u(target), &h);
      for (int i = 0; i < 200; ++i) PRN_ONE_FIELD(2, u(p("P" + std::to_string(k))));
      GR_PRN_CLOSE_SHEET(1, 0, 0, 0, &h);
      ::_exit(h == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> writers;
  for (int n = 1; n <= 4; ++n) {
    const std::string text = qortest::read_file(qor::Workspace::root() / "output" / ("XSOBS-000" + std::to_string(n) + ".txt"));
    ASSERT_NE(text.find("close print 1"), std::string::npos) << n;
    writers.insert(text.substr(text.find("field 2 P"), 10));
  }
  EXPECT_EQ(writers.size(), 4u);
}

TEST(Y4sheeto, BlankOrUnsafeFormNames) {
  qortest::TempWorkspace ws;
  int32_t h = -1;
  const std::string blank = p("        "), target = p("");
  GR_PRN_OPEN_SHEET(u(blank), u(target), &h);
  EXPECT_EQ(h, 1);
  const std::string up = p("../x");
  GR_PRN_OPEN_SHEET(u(up), u(target), &h);
  ASSERT_EQ(h, 0);
  GR_PRN_CLOSE_SHEET(0, 0, 0, 0, &h);
  EXPECT_EQ(h, 0);
  EXPECT_TRUE(std::filesystem::exists(qor::Workspace::root() / "output" / "___x-0001.txt"));
}

TEST(Y4sheeto, BlankTexts) {
  const std::string cases[] = {p(""), p("   "), p("\x81\x40 ")};
  for (const auto& c : cases) EXPECT_TRUE(ST_OF_NULL(u(c)));
  const std::string a = p(" a"), kanji = p("補");
  EXPECT_FALSE(ST_OF_NULL(u(a)));
  EXPECT_FALSE(ST_OF_NULL(u(kanji)));
  EXPECT_TRUE(ST_OF_NULL(nullptr));
}

}  // namespace
