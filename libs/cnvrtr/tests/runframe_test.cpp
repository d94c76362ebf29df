// The run frame of the standard build: start and end of a run, the run
// flags, the checks and the free-space rule of a result file.
#include <unistd.h>

#include <cstdio>

#include "cnvrtr/cnvrtr.h"
#include "core/checks.h"
#include "core/entry.h"
#include "core/pointbuf.h"
#include "core/result_codes.h"
#include "core/runframe.h"
#include "core/workfile.h"
#include "fixture.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;
namespace fs = std::filesystem;

// Runs the frame around a conversion from outside: start and finish, the checks before a run, the
// copy of a finished result and the temporary drawing. Each test has its own workspace, where
// host() maps drive paths to real files. Tests that need a protected or nearly full drive rewrite
// drives.ini between calls, so the settings must take effect on the very next call.
void drives_ini(const qortest::TempWorkspace& ws, const std::string& text) {
  qortest::write_file(ws.root() / "settings" / "drives.ini", text);
}

TEST(RunFrame, StartAndEndLeaveNoWorkFilesAndFlagsOff) {
  qortest::TempWorkspace ws;
  qor::PStr dir;
  TEMPDIRECTORYGET(&dir.len);
  // Planted before the start, so the missing directory below shows that the start clears leftovers
  // of an earlier run.
  qortest::write_file(host(dir.str() + "00000007.WF"), "left by a broken run");
  DRAFTCONVERTINIT();
  EXPECT_FALSE(fs::exists(host(dir.str())));
  EXPECT_FALSE(PROCESSDISPLAY());
  EXPECT_FALSE(CURRENTDRAFTOK());
  EXPECT_TRUE(NUBEXTESSARASYSTEM());

  set_run_flags(true, true);
  EXPECT_TRUE(PROCESSDISPLAY());
  EXPECT_TRUE(CURRENTDRAFTOK());
  qor::PStr wf;
  COMMON_GET_WFNM(&wf.len);
  // Makes the run hold a point block, which the finish has to release.
  POINT_BUFFER_PUT(coord_rec{1, 2});
  DRAFTCONVERTFINISH();
  EXPECT_FALSE(PROCESSDISPLAY());
  EXPECT_FALSE(CURRENTDRAFTOK());
  EXPECT_FALSE(fs::exists(host(wf.str())));
  EXPECT_EQ(count_wf(host("C:\\TEMP")), 0u);
  EXPECT_EQ(point_blocks_held(), 0);
}

TEST(RunFrame, ChecksInTheirOrder) {
  qortest::TempWorkspace ws;
  qortest::write_file(host("B:\\DATA\\IN.DXF"), "0\r\nEOF\r\n");
  fs::remove_all(ws.drive('Q'));
  qor::PStr in("B:\\DATA\\IN.DXF"), missing("B:\\DATA\\NONE.DXF"), out("B:\\DATA\\OUT.DRW"),
      offline("Q:\\X.DRW");
  ASSERT_FALSE(L_DEVREADY(&offline.len));
  EXPECT_EQ(run_checks({&in.len, &out.len}, &out.len, &in.len), RTN_OK);
  EXPECT_EQ(run_checks({&missing.len, &out.len}, &out.len, &missing.len), ERROR_FILE_NOT_FOUND);
  // A target drive that is not ready answers before the source is looked at.
  EXPECT_EQ(run_checks({&missing.len, &offline.len}, &offline.len, &missing.len), ERROR_DRIVE_NOT_READY);
  drives_ini(ws, "[PROTECT]\r\nB=1\r\n");
  // Write protection comes before the missing source.
  EXPECT_EQ(run_checks({&missing.len, &out.len}, &out.len, &missing.len), ERROR_DRIVE_PROTECT);
  // B is still protected here, but it holds only the source; without a target, protection does not
  // matter.
  EXPECT_EQ(run_checks({&in.len}, nullptr, &in.len), RTN_OK);
}

TEST(RunFrame, ResultFileNeedsRoundedUpUnits) {
  qortest::TempWorkspace ws;
  // One byte more than 10 x 1024, so the result takes 11 units: 10 free are refused, 11 are
  // enough.
  qortest::write_file(host("C:\\TEMP\\MADE.WF"), std::string(10241, 'd'));
  std::filesystem::create_directories(host("B:\\DATA"));
  qor::PStr made("C:\\TEMP\\MADE.WF"), target("B:\\DATA\\OUT.DRW");
  drives_ini(ws, "[FREE]\r\nB=10\r\n");
  EXPECT_EQ(copy_result_file(&made.len, &target.len), ERROR_DISK_FREE_SIZE);
  EXPECT_FALSE(fs::exists(host("B:\\DATA\\OUT.DRW")));
  drives_ini(ws, "[FREE]\r\nB=11\r\n");
  EXPECT_EQ(copy_result_file(&made.len, &target.len), 0);
  EXPECT_EQ(fs::file_size(host("B:\\DATA\\OUT.DRW")), 10241u);
  // An existing target's units count as free: 4000 bytes are 4 units.
  qortest::write_file(host("B:\\DATA\\OUT.DRW"), std::string(4000, 'o'));
  // The 4 units of the old target and 7 free ones make the 11 needed.
  drives_ini(ws, "[FREE]\r\nB=7\r\n");
  EXPECT_EQ(copy_result_file(&made.len, &target.len), 0);
  EXPECT_EQ(fs::file_size(host("B:\\DATA\\OUT.DRW")), 10241u);
  // The copy above left 10241 bytes; back at 4000 the target again counts for 4 units, and 4 + 6
  // falls short.
  qortest::write_file(host("B:\\DATA\\OUT.DRW"), std::string(4000, 'o'));
  drives_ini(ws, "[FREE]\r\nB=6\r\n");
  EXPECT_EQ(copy_result_file(&made.len, &target.len), ERROR_DISK_FREE_SIZE);
  EXPECT_EQ(fs::file_size(host("B:\\DATA\\OUT.DRW")), 4000u);
}

TEST(RunFrame, TemporaryDrawingIsDeletedAtTheEnd) {
  qortest::TempWorkspace ws;
  uint8_t dbcb[284] = {};
  qor::PStr name;
  ASSERT_EQ(temp_drawing_open(dbcb, &name.len), 0);
  temp_drawing_close(dbcb, &name.len);
  EXPECT_FALSE(fs::exists(host(name.str())));
}

}  // namespace
