// The core modules as the X build links them (entry module XCNVRT): the
// log and work folders it chooses, the removal of its work area, its run
// flags and its temporary drawing in its own work folder.
#include <unistd.h>

#include <cstdio>

#include "cnvrtr/cnvrtr.h"
#include "core/checks.h"
#include "core/entry.h"
#include "core/logfile.h"
#include "core/runframe.h"
#include "core/workfile.h"
#include "fixture.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;
namespace fs = std::filesystem;

std::string own_folder() {
  char buf[64];
  std::snprintf(buf, sizeof buf, "D:\\DCNVTEMP\\XC%08X\\", static_cast<unsigned>(::getpid()));
  return buf;
}

class XBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qor::dirs::set_folder(3, "D:\\WORK\\"));
    ASSERT_TRUE(qor::dirs::set_folder(44, "A:\\XLOG\\"));
    fs::create_directories(ws.drive('D'));
  }
  void TearDown() override { DELWORKDIRECTORY(); }
  qortest::TempWorkspace ws;
};

TEST_F(XBuild, FoldersOfTheLogAndTheWorkFiles) {
  EXPECT_FALSE(NUBEXTESSARASYSTEM());
  qor::PStr dir;
  TEMPDIRECTORYGET(&dir.len);
  EXPECT_EQ(dir.str(), own_folder());
  EXPECT_TRUE(fs::is_directory(host(dir.str())));
  qor::PStr path;
  MAKEWORKDIRECTORYNAME(&path.len);
  EXPECT_EQ(path.str() + "\\", own_folder());

  qor::PStr msg("x build");
  LOGOUT(1103, &msg.len);
  EXPECT_EQ(log_name(), "A:\\XLOG\\CNVRTR.LOG");
  EXPECT_NE(qortest::read_file(host(log_name())).find("MSGS,S080,x build"), std::string::npos);
}

TEST_F(XBuild, WorkAreaGoesOnlyWhenNoOtherConverterKeepsAFolderThere) {
  qor::PStr wf;
  COMMON_GET_WFNM(&wf.len);
  ASSERT_EQ(wf.str(), own_folder() + "00000000.WF");
  qortest::write_file(host("D:\\DCNVTEMP\\XC00000001\\00000000.WF"), "another converter's");
  DELWORKDIRECTORY();
  EXPECT_FALSE(fs::exists(host(own_folder())));
  EXPECT_TRUE(fs::exists(host("D:\\DCNVTEMP\\XC00000001\\00000000.WF")));

  fs::remove_all(host("D:\\DCNVTEMP\\XC00000001"));
  COMMON_GET_WFNM(&wf.len);
  DELWORKDIRECTORY();
  EXPECT_FALSE(fs::exists(host("D:\\DCNVTEMP")));
}

TEST_F(XBuild, RunFlagsNeverClaimTheHostsDrawing) {
  DRAFTCONVERTINIT();
  set_run_flags(true, true);
  EXPECT_TRUE(PROCESSDISPLAY());
  EXPECT_FALSE(CURRENTDRAFTOK());
  uint8_t dbcb[284] = {};
  WRAP_LAYDISP(dbcb, 1, 0);  // nothing to do in this build

  // The temporary drawing lies in the run's own work folder.
  qor::PStr name;
  ASSERT_EQ(temp_drawing_open(dbcb, &name.len), 0);
  EXPECT_EQ(name.str().rfind(own_folder(), 0), 0u) << name.str();
  temp_drawing_close(dbcb, &name.len);
  EXPECT_FALSE(fs::exists(host(name.str())));

  qor::PStr wf;
  COMMON_GET_WFNM(&wf.len);
  DRAFTCONVERTFINISH();
  EXPECT_FALSE(PROCESSDISPLAY());
  EXPECT_FALSE(fs::exists(host(wf.str())));
  EXPECT_FALSE(fs::exists(host("D:\\DCNVTEMP")));
}

}  // namespace
