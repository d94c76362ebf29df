// The work folder of a run: its place, the work-file numbering, the delete
// passes, the blanks of TEMPFILENAMEMAKE, and two processes at work at once.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "core/workfile.h"
#include "fixture.h"
#include "qcore/settings.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;
namespace fs = std::filesystem;

std::string own_folder(const char* area) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s\\CN%08X\\", area, static_cast<unsigned>(::getpid()));
  return buf;
}

class WorkFiles : public ::testing::Test {
 protected:
  void TearDown() override { DELWORKDIRECTORY(); }
  qortest::TempWorkspace ws;
};

TEST_F(WorkFiles, PrivateFolderAndNumbering) {
  qor::PStr dir;
  TEMPDIRECTORYGET(&dir.len);
  ASSERT_EQ(dir.str(), own_folder("C:\\TEMP"));
  ASSERT_TRUE(fs::is_directory(host(dir.str())));
  qortest::write_file(host(dir.str() + "00000000.WF"), "");
  qortest::write_file(host(dir.str() + "00000001.WF"), "");
  qor::PStr name;
  COMMON_GET_WFNM(&name.len);
  EXPECT_EQ(name.str(), dir.str() + "00000002.WF");
  EXPECT_TRUE(fs::exists(host(name.str())));
  COMMON_GET_WFNM(&name.len);
  EXPECT_EQ(name.str(), dir.str() + "00000003.WF");

  qor::PStr path;
  MAKEWORKDIRECTORYNAME(&path.len);
  EXPECT_EQ(path.str() + "\\", dir.str());
}

TEST_F(WorkFiles, DeletesOnlyItsOwnFolderInPassesOfFifty) {
  qor::PStr dir;
  TEMPDIRECTORYGET(&dir.len);
  for (int i = 0; i < 120; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "%08d.WF", i);
    qortest::write_file(host(dir.str() + n), "x");
  }
  qortest::write_file(host(dir.str() + "KEEP.TXT"), "x");
  // Another program's work file in the shared folder, another converter's folder.
  qortest::write_file(host("C:\\TEMP\\00000000.WF"), "other");
  qortest::write_file(host("C:\\TEMP\\CN00000001\\00000000.WF"), "other");

  EXPECT_EQ(delete_work_files(dir.str()), 4);  // 50, 50, 20, then none
  EXPECT_EQ(count_wf(host(dir.str())), 0u);
  EXPECT_TRUE(fs::exists(host(dir.str() + "KEEP.TXT")));
  fs::remove(host(dir.str() + "KEEP.TXT"));

  qortest::write_file(host(dir.str() + "00000000.WF"), "x");
  DELWORKDIRECTORY();
  EXPECT_TRUE(work_dir().empty());
  EXPECT_FALSE(fs::exists(host(dir.str())));
  EXPECT_TRUE(fs::exists(host("C:\\TEMP\\00000000.WF")));
  EXPECT_TRUE(fs::exists(host("C:\\TEMP\\CN00000001\\00000000.WF")));

  // A file the base system cannot delete (its host name is no code page
  // 932 text) ends the passes instead of repeating them for ever.
  qortest::write_file(host(dir.str() + "00000001.WF"), "x");
  qortest::write_file(host(dir.str()) / "\xFF\xFE.WF", "resists");
  EXPECT_EQ(delete_work_files(dir.str()), 2);
  EXPECT_EQ(count_wf(host(dir.str())), 1u);
  fs::remove(host(dir.str()) / "\xFF\xFE.WF");

  // Without a folder in use it still finds the process's folder.
  qortest::write_file(host(dir.str() + "00000005.WF"), "left by a broken run");
  DELWORKDIRECTORY();
  EXPECT_FALSE(fs::exists(host(dir.str())));
}

TEST_F(WorkFiles, NameMakingRemovesBlanksOfTheNameOnly) {
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorDRIVE", "FOLDER81",
                                   "C:\\MY TEMP\\"));
  qor::PStr name(" A B .WF");
  TEMPFILENAMEMAKE(&name.len);
  EXPECT_EQ(name.str(), own_folder("C:\\MY TEMP") + "AB.WF");
  EXPECT_TRUE(fs::is_directory(host(own_folder("C:\\MY TEMP"))));
}

TEST_F(WorkFiles, TwoProcessesAtOnceKeepTheirFiles) {
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child's converter: makes a work file, waits while the parent
    // cleans up, then checks its file is still there.
    qor::PStr mine;
    COMMON_GET_WFNM(&mine.len);
    char c = 0;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(go[0], &c, 1);
    bool kept = fs::exists(host(mine.str()));
    DELWORKDIRECTORY();
    ::_exit(kept && !fs::exists(host(mine.str())) ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  qor::PStr mine;
  COMMON_GET_WFNM(&mine.len);
  EXPECT_EQ(mine.str(), own_folder("C:\\TEMP") + "00000000.WF");
  DELWORKDIRECTORY();
  EXPECT_FALSE(fs::exists(host(mine.str())));
  ASSERT_EQ(::write(go[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
