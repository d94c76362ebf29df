/*
 * Checks, on files made in a temporary workspace, when two suite paths count as one file and which
 * host paths a log may be written to.
 */
#include "qcore/same_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "qcore/paths.h"
#include "qortest/tempdir.h"

using namespace qor;
using qortest::TempWorkspace;

namespace {

// Makes missing parent folders first, since an ofstream creates only the file; binary mode keeps
// each byte as given.
void put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

// The names reach one file through case, "." and "..", a link, a hard link
// and a mapped drive; different files and new names elsewhere do not.
TEST(SameFile, NamesThatReachOneFile) {
  TempWorkspace ws;
  const fs::path in = ws.root() / "drives/B/IN/SHEET.SFC";
  put(in, "x");
  put(ws.root() / "drives/B/IN/OTHER.SFC", "y");
  fs::create_symlink(in, ws.root() / "drives/B/IN/LINK.SFC");
  fs::create_hard_link(in, ws.root() / "drives/B/HARD.SFC");
  ASSERT_TRUE(Workspace::map_drive('E', ws.root() / "drives/B/IN"));
  // SUB and OUT are never created, so "B:\\OUT\\..\\IN\\SHEET.SFC" can match only if ".." is
  // folded by name, not looked up on disk. A folder and an empty path match no file.
  const struct {
    const char* other;
    bool same;
  } rows[] = {
      {"B:\\IN\\SHEET.SFC", true},       {"b:\\in\\sheet.sfc", true},  {"B:\\IN\\.\\SHEET.SFC", true},
      {"B:\\IN\\SUB\\..\\SHEET.SFC", true}, {"B:\\OUT\\..\\IN\\SHEET.SFC", true}, {"B:\\IN\\LINK.SFC", true},
      {"B:\\HARD.SFC", true},            {"E:\\SHEET.SFC", true},      {"B:\\IN\\OTHER.SFC", false},
      {"B:\\IN\\NEW.DRW", false},        {"B:\\IN\\", false},          {"", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.other);
    EXPECT_EQ(same_file("B:\\IN\\SHEET.SFC", r.other), r.same);
  }
  // Two names of a file not made yet.
  EXPECT_TRUE(same_file("B:\\IN\\NEW.DRW", "B:\\IN\\X\\..\\NEW.DRW"));
  EXPECT_FALSE(same_file("B:\\IN\\NEW.DRW", "B:\\IN\\NEW2.DRW"));
}

TEST(SameFile, ALogMayReplaceTextOnly) {
  TempWorkspace ws;
  const fs::path dir = ws.root() / "drives/B";
  put(dir / "OLD.LOG", "[USER]\r\nA=1\r\n");
  // The length 3 is needed: without it the string would end at the zero byte and hold only "\x01".
  put(dir / "T.DRW", std::string("\x01\x00\x02", 3));
  fs::create_directories(dir / "FOLDER");
  EXPECT_TRUE(text_or_missing(dir / "OLD.LOG"));
  // A name that does not exist yet passes, as there is nothing to overwrite.
  EXPECT_TRUE(text_or_missing(dir / "NEW.LOG"));
  EXPECT_FALSE(text_or_missing(dir / "T.DRW"));
  EXPECT_FALSE(text_or_missing(dir / "FOLDER"));
}
