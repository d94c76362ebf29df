// Loading drawing files into the work area: plain files, drawings split
// over simulated floppy disks, and the checks and questions on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "keizoku_fixture.h"
#include "load_support.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "drwload/zmn_load.h"

namespace {

using drwopenr_test::keizoku_header;

constexpr size_t kRec = 2048;

// `n` records of a drawing of version `version`, each record marked with
// its number so that order and completeness show.
std::string drawing(int n, int16_t version = 260) {
  std::string s(kRec * n, '\0');
  for (int i = 0; i < n; ++i)
    for (size_t b = 2; b < kRec; ++b) s[i * kRec + b] = static_cast<char>((i * 7 + b) & 0xFF);
  std::memcpy(s.data(), &version, 2);
  return s;
}

class LoadTest : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    contest::ConsoleTest::SetUp();
    std::filesystem::create_directories(ws.root() / "drives" / "M");
  }
  void drives_ini(const std::string& text) { qortest::write_file(ws.root() / "settings" / "drives.ini", text); }
  std::filesystem::path work_file() const { return ws.root() / "drives" / "M" / "DRAFT.0A1"; }
  int32_t load(const char* source) {
    int32_t result = -1;
    LOAD_DRAWING_FILE(source, "M:DRAFT.0A1", &result);
    return result;
  }
  static int count_shown(const char* cp932) { return drwopenr_test::count_shown(cp932, "DSP_STRING"); }
  qortest::TempWorkspace ws;
};

// Three disks: the data of the drawing without its three headers.
struct Split {
  std::string whole = drawing(9);
  void write(const std::filesystem::path& root, int16_t minute = 30) {
    auto piece = [&](int from, int to) { return whole.substr(from * kRec, (to - from) * kRec); };
    qortest::write_file(root / "FD1" / "DRAFT.001", keizoku_header(18, minute, "26488230.C01") + piece(0, 4));
    qortest::write_file(root / "FD2" / "26488230.C01", keizoku_header(18, minute, "26488230.C02") + piece(4, 7));
    qortest::write_file(root / "FD3" / "26488230.C02", keizoku_header(18, minute, "") + piece(7, 9));
  }
};

TEST_F(LoadTest, SplitDrawingOverThreeDisks) {
  Split split;
  split.write(ws.root());
  drives_ini("[DISKS]\nB=FD1;FD2;FD3\n");
  ASSERT_TRUE(qor::Workspace::next_disk('B'));
  qor::con::use_script("type Y\ndisk B\ntype Y\ndisk B\ntype Y\n");
  EXPECT_EQ(load("B:\\DRAFT.001"), kLoadDone);
  EXPECT_EQ(qortest::read_file(work_file()), split.whole);
  EXPECT_EQ(count_shown("継続ＦＤが必要です"), 1);
  EXPECT_EQ(count_shown("継続ＦＤをセットして下さい"), 2);
}

TEST_F(LoadTest, DiskOfAnotherSplitDrawingIsRefused) {
  Split split, other;
  split.write(ws.root());
  other.write(ws.root() / "X", 31);  // the same names, another stamp
  std::filesystem::rename(ws.root() / "X" / "FD2", ws.root() / "FDX");
  drives_ini("[DISKS]\nB=FD1;FDX;FD2;FD3\n");
  ASSERT_TRUE(qor::Workspace::next_disk('B'));
  // The foreign disk is refused and the right one asked for again.
  qor::con::use_script("snapshot\ntype Y\ndisk B\nsnapshot\ntype Y\nsnapshot\nkey 5\ndisk B\ntype Y\ndisk B\ntype Y\n");
  EXPECT_EQ(load("B:\\DRAFT.001"), kLoadDone);
  EXPECT_EQ(count_shown("別の図面の継続ＦＤです"), 1);
  // The question for the split, for the next disk, and the refusal.
  const auto& shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 3u);
  contest::expect_golden("split_questions.txt", shots[0] + shots[1] + shots[2]);
  EXPECT_EQ(qortest::read_file(work_file()), split.whole);

  // Declining to set another disk leaves the load there.
  std::filesystem::remove(work_file());
  ASSERT_TRUE(qor::Workspace::map_drive('B', ws.root() / "FD1"));
  qor::con::reset();
  qor::con::use_script("type Y\ndisk B\ntype Y\nkey 5\ntype N\n");
  EXPECT_EQ(load("B:\\DRAFT.001"), kLoadNextDeclined);
}

// Each way a split drawing stops before it is whole: the user's answers, a
// piece that is not there, and next-piece fields that name no file of the
// piece's folder.
TEST_F(LoadTest, SplitDrawingStops) {
  struct {
    const char* what;
    std::string first_next, second_next;
    const char* script;
    const char* message;
    int32_t result;
  } cases[] = {
      {"split declined", "26488230.C01", "", "type N\n", "継続ＦＤが必要です", kLoadSplitDeclined},
      {"next disk declined", "26488230.C01", "", "type Y\ntype N\n", "継続ＦＤをセットして下さい", kLoadNextDeclined},
      {"next piece missing", "26488230.C01", "", "type Y\ntype Y\ntype N\n", "ファイルが見つかりません", kLoadNoNext},
      {"first names a folder", "..\\X.C01", "", "type Y\n", "図面名称に誤りがあります", kLoadBadName},
      {"first names no file", "A?.C01", "", "type Y\n", "図面名称に誤りがあります", kLoadBadName},
      {"second names a folder", "26488230.C01", "SUB\\X.C02", "type Y\ndisk B\ntype Y\n", "図面名称に誤りがあります",
       kLoadBadName},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(ws.root() / "FD1");
    std::filesystem::remove_all(ws.root() / "FD2");
    std::string data = drawing(2);
    qortest::write_file(ws.root() / "FD1" / "DRAFT.001", keizoku_header(8, 30, c.first_next) + data);
    qortest::write_file(ws.root() / "FD2" / "26488230.C01", keizoku_header(8, 30, c.second_next) + data);
    qortest::write_file(ws.root() / "X.C01", keizoku_header(8, 30, "") + data);
    drives_ini("[DISKS]\nB=FD1;FD2\n");
    ASSERT_TRUE(qor::Workspace::map_drive('B', ws.root() / "FD1"));
    qor::con::reset();
    qor::con::use_script(c.script);
    EXPECT_EQ(load("B:\\DRAFT.001"), c.result);
    EXPECT_EQ(count_shown(c.message), 1);
    std::filesystem::remove(work_file());
  }
}

TEST_F(LoadTest, FreeSpaceOfTheWorkDrive) {
  qortest::write_file(ws.root() / "drives" / "B" / "BIG.001", drawing(2500));  // 5 000 KB
  drives_ini("[FREE]\nM=4000\n");
  qor::con::use_script("type N\n");
  EXPECT_EQ(load("B:\\BIG.001"), kLoadNoSpace);
  EXPECT_EQ(count_shown("ディスクの残容量不足です"), 1);
  EXPECT_FALSE(std::filesystem::exists(work_file()));
  // Over a work file that exists no space is needed.
  qortest::write_file(work_file(), "x");
  drives_ini("[FREE]\nM=1\n");
  EXPECT_EQ(load("B:\\BIG.001"), kLoadDone);
  EXPECT_EQ(std::filesystem::file_size(work_file()), 2500 * kRec);
}

TEST_F(LoadTest, SourceChecks) {
  qortest::write_file(ws.root() / "drives" / "B" / "NEW.001", drawing(2, 300));
  struct {
    const char* source;
    const char* ini;
    const char* message;
    int32_t result;
  } cases[] = {
      {"B:\\MISSING.001", "", "ファイルが見つかりません", kLoadNoSource},
      {"B:\\NEW.001", "[NOTREADY]\nB=1\n", "ドライブの準備ができていません", kLoadNoSource},
      {"B:\\NEW.001", "", "バージョンが違う為，ロードできません", kLoadNewerVersion},
      {"B:\\A|B.001", "", "図面名称に誤りがあります", kLoadBadName},
  };
  for (auto& c : cases) {
    qor::con::reset();
    drives_ini(c.ini);
    qor::con::use_script("type N\n");
    EXPECT_EQ(load(c.source), c.result) << c.source;
    EXPECT_EQ(count_shown(c.message), 1) << c.source;
  }
}

TEST_F(LoadTest, ReadOrWriteErrorRemovesTheWorkFile) {
  // A drawing cut short inside its last record cannot be read whole.
  std::string cut = drawing(3);
  cut.resize(cut.size() - 100);
  qortest::write_file(ws.root() / "drives" / "B" / "CUT.001", cut);
  EXPECT_EQ(load("B:\\CUT.001"), kLoadIoError);
  EXPECT_FALSE(std::filesystem::exists(work_file()));
  EXPECT_EQ(count_shown("ｴﾗｰ100  : メディアが壊れています"), 1);

  // A work file that takes no data (a full device) fails the load too.
  qortest::write_file(ws.root() / "drives" / "B" / "OK.001", drawing(3));
  ASSERT_EQ(::symlink("/dev/full", work_file().c_str()), 0);
  EXPECT_EQ(load("B:\\OK.001"), kLoadIoError);
  EXPECT_EQ(count_shown("ｴﾗｰ101  : メディアが壊れています"), 1);
}

}  // namespace
