// The X build's conversion exports, file to file: the checks of a run in
// their order, the result codes that leave no target, the work folder left
// empty, and fixture drawings through TUF and DXF into new drawings.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "cnvrtr/cnvrtr_x.h"
#include "core/entry.h"
#include "core/logfile.h"
#include "core/progress.h"
#include "core/result_codes.h"
#include "core/workfile.h"
#include "dxf_readers.h"
#include "exports_support.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace {

using namespace cnvrtr;
using cnvtest::host;

using ExportsX = cnvtest::ExportsDrawing;

TEST_F(ExportsX, ChecksInTheirOrderAndNothingMade) {
  qortest::write_file(host("B:\\V2.TUF"), "VER,2.0\r\nPEN,3\r\n");
  const char* const kMissing = "B:\\NONE.DRW";
  enum Export { ToTuf, FromTuf, ToDxf, FromDxf };
  struct Case {
    const char* what;
    Export ex;
    const char* source;
    const char* target;
    int32_t rtn;
  } cases[] = {
      {"target drive missing, source missing too", ToTuf, kMissing, "Q:\\X.TUF", ERROR_DRIVE_NOT_READY},
      {"target drive missing (to DXF)", ToDxf, kPath, "Q:\\X.DXF", ERROR_DRIVE_NOT_READY},
      {"target drive missing (new drawing)", FromDxf, "B:\\NONE.DXF", "Q:\\X.DRW", ERROR_DRIVE_NOT_READY},
      {"source drive missing", FromTuf, "Q:\\X.TUF", "B:\\X.DRW", ERROR_DRIVE_NOT_READY},
      {"read-only target, source missing", ToTuf, kMissing, "D:\\X.TUF", ERROR_DRIVE_PROTECT},
      {"read-only target (new drawing)", FromDxf, "B:\\NONE.DXF", "D:\\X.DRW", ERROR_DRIVE_PROTECT},
      {"missing source to TUF", ToTuf, kMissing, "B:\\X.TUF", ERROR_FILE_NOT_FOUND},
      {"missing source to DXF", ToDxf, kMissing, "B:\\X.DXF", ERROR_FILE_NOT_FOUND},
      {"missing TUF", FromTuf, "B:\\NONE.TUF", "B:\\X.DRW", ERROR_FILE_NOT_FOUND},
      {"missing DXF", FromDxf, "B:\\NONE.DXF", "B:\\X.DRW", ERROR_FILE_NOT_FOUND},
      {"TUF version 2.0", FromTuf, "B:\\V2.TUF", "B:\\X.DRW", ERROR_OUTOFSUPPORT_VER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qor::PStr src(c.source), dst(c.target);
    int32_t rtn = -1;
    switch (c.ex) {
      case ToTuf: EXTDRAFT2TUFCONVERT(&src.len, &dst.len, true, &rtn); break;
      case FromTuf: TUF2NEWDRAFTCONVERT(&src.len, &dst.len, true, &rtn); break;
      case ToDxf: EXTDRAFT2DXFCONVERT(&src.len, &dst.len, 0, false, true, &rtn); break;
      case FromDxf:
        DXF2NEWDRAFTCONVERT(&src.len, &dst.len, true, 297, 420, 0, false, 1.0, false, true, false, &rtn);
        break;
    }
    EXPECT_EQ(rtn, c.rtn);
    EXPECT_FALSE(std::filesystem::exists(host(c.target)));
    expect_clean();
  }
}

TEST_F(ExportsX, DrawingThroughTufAndDxfIntoNewDrawings) {
  const std::map<int, int> want = fixture_kinds();
  const qor::PStr drw(kPath), tuf("B:\\OUT.TUF"), dxf("B:\\OUT.DXF"), from_tuf("B:\\TUF.DRW"),
      from_dxf("B:\\DXF.DRW");
  int32_t rtn = -1;
  EXTDRAFT2DXFJOKEN(14, 1, 0, 5, 0, 0, &rtn);
  EXPECT_EQ(rtn, 0);
  DXF2NEWDRAFTJOKEN(0, &rtn);
  EXPECT_EQ(rtn, 0);

  EXTDRAFT2TUFCONVERT(&drw.len, &tuf.len, true, &rtn);
  ASSERT_EQ(rtn, 0);
  expect_clean();
  TUF2NEWDRAFTCONVERT(&tuf.len, &from_tuf.len, true, &rtn);
  ASSERT_EQ(rtn, 0);
  expect_clean();
  EXPECT_EQ(kinds("B:\\TUF.DRW"), want);

  EXTDRAFT2DXFCONVERT(&drw.len, &dxf.len, 0, false, true, &rtn);
  ASSERT_EQ(rtn, 0);
  cnvtest::expect_read_whole(host("B:\\OUT.DXF"));
  expect_clean();
  DXF2NEWDRAFTCONVERT(&dxf.len, &from_dxf.len, true, 297, 420, 0, false, 1.0, false, true, false, &rtn);
  ASSERT_EQ(rtn, 0);
  expect_clean();
  EXPECT_EQ(kinds("B:\\DXF.DRW"), want);
  // Without AutoSize the paper is the one given.
  const qor::PStr a3("B:\\A3.DRW");
  DXF2NEWDRAFTCONVERT(&dxf.len, &a3.len, false, 297, 420, 0, false, 1.0, false, false, false, &rtn);
  ASSERT_EQ(rtn, 0);
  EXPECT_EQ(paper("B:\\A3.DRW"), std::make_pair(420.0, 297.0));
  // The source stays as it was.
  EXPECT_EQ(kinds(kPath), want);
}

// A target that names the run's source (in any spelling the path layer
// folds to it) is refused before anything is written: the source stays.
TEST_F(ExportsX, TargetThatNamesItsSourceIsRefused) {
  const qor::PStr drw(kPath), tuf("B:\\SELF.TUF"), dxf("B:\\SELF.DXF");
  int32_t rtn = -1;
  EXTDRAFT2TUFCONVERT(&drw.len, &tuf.len, false, &rtn);
  ASSERT_EQ(rtn, 0);
  EXTDRAFT2DXFCONVERT(&drw.len, &dxf.len, 0, false, false, &rtn);
  ASSERT_EQ(rtn, 0);
  std::string lower(kPath);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const qor::PStr drw2(lower), tuf2("b:\\self.tuf"), dxf2("B:/Self.Dxf");
  const std::map<std::string, std::string> before = {{kPath, qortest::read_file(host(kPath))},
                                                     {"B:\\SELF.TUF", qortest::read_file(host("B:\\SELF.TUF"))},
                                                     {"B:\\SELF.DXF", qortest::read_file(host("B:\\SELF.DXF"))}};
  rtn = -1;
  EXTDRAFT2TUFCONVERT(&drw.len, &drw2.len, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DRIVE_PROTECT);
  rtn = -1;
  EXTDRAFT2DXFCONVERT(&drw.len, &drw2.len, 0, false, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DRIVE_PROTECT);
  rtn = -1;
  TUF2NEWDRAFTCONVERT(&tuf.len, &tuf2.len, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DRIVE_PROTECT);
  rtn = -1;
  DXF2NEWDRAFTCONVERT(&dxf.len, &dxf2.len, true, 297, 420, 0, false, 1.0, false, false, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DRIVE_PROTECT);
  // Through ".." and a link.
  const qor::PStr tuf3("B:\\NO\\..\\SELF.TUF"), link("B:\\LINK.DRW");
  std::filesystem::create_symlink(host("B:\\SELF.TUF"), host("B:\\LINK.DRW"));
  rtn = -1;
  TUF2NEWDRAFTCONVERT(&tuf.len, &tuf3.len, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DRIVE_PROTECT);
  rtn = -1;
  TUF2NEWDRAFTCONVERT(&tuf.len, &link.len, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DRIVE_PROTECT);
  for (const auto& [name, bytes] : before) EXPECT_EQ(qortest::read_file(host(name)), bytes) << name;
  expect_clean();
}

// A DXF run that fails keeps the converter's log for the user; one that
// succeeds starts it afresh unless "DEBUG.STD" is in the current folder.
TEST_F(ExportsX, FailedDxfRunKeepsItsLog) {
  qortest::write_file(host("B:\\BAD.DXF"), "not a drawing");
  const qor::PStr bad("B:\\BAD.DXF"), drw(kPath), out("B:\\OUT.DRW"), dxf("B:\\OUT.DXF");
  int32_t rtn = 0;
  // No DWG converter is set up here: the reader fails and logs why.
  DXF2NEWDRAFTCONVERT(&bad.len, &out.len, true, 0, 0, 0, false, 1.0, true, false, false, &rtn);
  ASSERT_NE(rtn, 0);
  EXPECT_FALSE(std::filesystem::exists(host("B:\\OUT.DRW")));
  const std::filesystem::path log = host(log_name());
  ASSERT_TRUE(std::filesystem::exists(log)) << log;
  expect_clean();

  EXTDRAFT2DXFCONVERT(&drw.len, &dxf.len, 0, false, false, &rtn);
  ASSERT_EQ(rtn, 0);
  EXPECT_FALSE(std::filesystem::exists(log));
}

// The new drawing has the largest size class: a DXF file it cannot hold
// (a sparse file of zeros, which read would be no DXF) is refused before it
// is copied or read, with its size in the log, and no drawing is made.
TEST_F(ExportsX, DxfTooLargeForTheLargestClassIsRefused) {
  const std::filesystem::path huge = host("B:\\HUGE.DXF");
  qortest::write_file(huge, "");
  std::filesystem::resize_file(huge, uintmax_t{32000} * 32768 + 1);
  const qor::PStr dxf("B:\\HUGE.DXF"), out("B:\\OUT.DRW");
  int32_t rtn = 0;
  DXF2NEWDRAFTCONVERT(&dxf.len, &out.len, true, 0, 0, 0, false, 1.0, false, false, false, &rtn);
  EXPECT_EQ(rtn, ERROR_DISK_FREE_SIZE);
  EXPECT_FALSE(std::filesystem::exists(host("B:\\OUT.DRW")));
  EXPECT_NE(qortest::read_file(host(log_name())).find(qor::PStr("（1048576001バイト）").str()), std::string::npos);
  expect_clean();
}

}  // namespace
