// The deletion screen of the destination's drawing files and the
// write-protection test of a destination drive.
#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>

#include <string>

#include "console_support.h"
#include "delscr.h"
#include "hook_backend.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"

namespace {

namespace fs = std::filesystem;

using drwexprt_test::HookBackend;

class DeleteTest : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    contest::ConsoleTest::SetUp();
    // Files of 6 May 2024, on a drive with 1,234 KB free.
    std::tm day{};
    day.tm_year = 124;
    day.tm_mon = 4;
    day.tm_mday = 6;
    day.tm_hour = 12;
    const utimbuf stamp{std::mktime(&day), std::mktime(&day)};
    for (const char* n : {"A.001", "B.002", "C.003", "D.004", "E.005", "F.006", "NOTE.TXT"}) {
      qortest::write_file(out() / n, std::string(3000, 'x'));
      ::utime((out() / n).c_str(), &stamp);
    }
    qortest::write_file(ws.root() / "settings" / "drives.ini", "[FREE]\nE=1234\n");
  }
  fs::path out() const { return ws.root() / "drives" / "E" / "OUT"; }
  int32_t run() {
    const qor::PStr folder("OUT");
    int32_t result = 99;
    DST_FILE_DEL('E', folder.raw(), &result);
    return result;
  }
  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(out())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  qortest::TempWorkspace ws;
};

TEST_F(DeleteTest, NoDrawingFileGivesNoScreen) {
  for (auto& e : fs::directory_iterator(out()))
    if (e.path().extension() != ".TXT") fs::remove(e.path());
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(qor::con::screen_windows().empty());
  for (auto& l : qor::con::call_log()) EXPECT_EQ(l.find("CON_OPEN"), std::string::npos) << l;
}

// A range picked from list row 4 up to list row 2 marks the entries of
// rows 2 to 4;
// they are deleted and the rest stays listed.
TEST_F(DeleteTest, RangeMarkedAndDeleted) {
  qor::con::use_script("popup 3\nclick 5 0\nclick 3 0\nsnapshot\nkey 5\nsnapshot\nkey 8\n");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(left(), (std::vector<std::string>{"A.001", "E.005", "F.006", "NOTE.TXT"}));
  const auto shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 2u);
  contest::expect_golden("delete_screen.txt", shots[0] + shots[1]);
}

TEST_F(DeleteTest, DeletingEveryFileLeavesAtOnce) {
  qor::con::use_script("popup 1\nkey 5\n");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(left(), (std::vector<std::string>{"NOTE.TXT"}));
}

// A file that could not be deleted stays listed, and the user is told.
TEST_F(DeleteTest, FileThatCannotBeDeletedStaysListed) {
  qor::con::set_backend(std::make_unique<HookBackend>("click 3 0\nkey 5\nsnapshot\nkey 8\n", 2, [this] {
    fs::remove(out() / "B.002");
    qortest::write_file(out() / "B.002" / "INSIDE", "x");  // now a folder: no file to delete
  }));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(fs::exists(out() / "B.002"));
  const auto shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0].find(contest::shown("削除できなかったファイルがあります")), std::string::npos);
  EXPECT_NE(shots[0].find("B                002"), std::string::npos);
}

TEST_F(DeleteTest, WriteProtection) {
  qortest::write_file(ws.root() / "settings" / "drives.ini", "[PROTECT]\nE=1\n[FREE]\nE=1234\n");
  EXPECT_FALSE(CHK_PROTECT('E'));
  qor::con::use_script("click 2 0\nkey 5\nkey 7\n");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(fs::exists(out() / "A.001"));
  int shown = 0;
  for (auto& l : qor::con::call_log())
    if (l.find(contest::shown("ドライブがプロテクトされています")) != std::string::npos) ++shown;
  EXPECT_EQ(shown, 1);
  // A network drive (kind 2) counts as writable.
  qortest::write_file(qor::Workspace::settings_dir() / "cfrmsv.ini", "[KIND]\nE=2\n");
  EXPECT_TRUE(CHK_PROTECT('E'));
}

}  // namespace
