// Writing drawing files to the medium: plain copies, drawings split over
// simulated floppy disks and read back by the drawing-open command's
// loader, the minute count of the piece names and the ways a write stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "console_support.h"
#include "hook_backend.h"
#include "drwload/keizoku.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "write.h"
#include "y4conlib/console.h"
#include "drwload/zmn_load.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kRec = 2048;

// A drawing of `kb` kilobytes (whole records), each record marked with its
// number so that order and completeness show.
std::string drawing(int kb) {
  const int n = kb / 2;
  std::string s(kRec * n, '\0');
  for (int i = 0; i < n; ++i)
    for (size_t b = 2; b < kRec; ++b) s[i * kRec + b] = static_cast<char>((i * 13 + b) & 0xFF);
  const int16_t version = 260;
  std::memcpy(s.data(), &version, 2);
  return s;
}

int count_shown(const char* cp932) {
  const std::string want = contest::shown(cp932);
  int n = 0;
  for (auto& l : qor::con::call_log())
    if (l.find("DSP_STRING") != std::string::npos && l.find(want) != std::string::npos) ++n;
  return n;
}

class WriteTest : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    contest::ConsoleTest::SetUp();
    fs::create_directories(ws.root() / "drives" / "M");
    fs::create_directories(ws.root() / "drives" / "D");
  }
  void drives_ini(const std::string& text) { qortest::write_file(ws.root() / "settings" / "drives.ini", text); }
  int32_t save(const char* source, const char* destination) {
    const qor::PStr s(source), d(destination);
    int32_t result = -1;
    ZUMEN_SAVE_LONG2(s.raw(), d.raw(), &result);
    return result;
  }
  // The drawing read back through the loader of the drawing-open command.
  std::string load(const char* source, const char* script) {
    qor::con::use_script(script);
    fs::remove(ws.root() / "drives" / "M" / "DRAFT.0A1");
    int32_t result = -1;
    LOAD_DRAWING_FILE(source, "M:DRAFT.0A1", &result);
    EXPECT_EQ(result, kLoadDone);
    return qortest::read_file(ws.root() / "drives" / "M" / "DRAFT.0A1");
  }
  void work(const std::string& bytes) { qortest::write_file(ws.root() / "drives" / "C" / "TEMP" / "W.WF", bytes); }
  qortest::TempWorkspace ws;
};

TEST_F(WriteTest, DrawingThatFitsIsCopiedWithoutHeader) {
  const std::string d = drawing(300);
  work(d);
  drives_ini("[FREE]\nD=1000\n");
  EXPECT_EQ(save("C:\\TEMP\\W.WF", "D:\\OUT\\KOUZU.003"), kSaveDone);
  EXPECT_EQ(qortest::read_file(ws.root() / "drives" / "D" / "OUT" / "KOUZU.003"), d);
}

// 2,000 KB onto disks of 1,400 KB: the first piece takes the header and
// records until 13 KB or less are left, the second the rest behind the
// same header words; the loader reads the drawing back byte for byte.
TEST_F(WriteTest, SplitOverTwoFloppiesReadsBack) {
  const std::string d = drawing(2000);
  work(d);
  fs::create_directories(ws.root() / "FD1");
  fs::create_directories(ws.root() / "FD2");
  drives_ini("[CAPACITY]\nB=1400\n[DISKS]\nB=FD1;FD2\n");
  ASSERT_TRUE(qor::Workspace::next_disk('B'));
  qor::con::use_script("type Y\ndisk B\ntype Y\n");
  ASSERT_EQ(save("C:\\TEMP\\W.WF", "B:\\KOUZU.003"), kSaveDone);
  EXPECT_EQ(count_shown("継続ＦＤが必要です"), 1);
  EXPECT_EQ(count_shown("継続ＦＤをセットして下さい"), 1);

  const std::string first = qortest::read_file(ws.root() / "FD1" / "KOUZU.003");
  ASSERT_TRUE(drwopenr::is_keizoku(reinterpret_cast<const uint8_t*>(first.data())));
  EXPECT_EQ(first.size(), kRec * (1 + 694));  // 1,400 KB down to 12 KB free
  EXPECT_EQ(qor::ld_i16(reinterpret_cast<const uint8_t*>(first.data()) + 12), 2000);
  const std::string next = drwopenr::keizoku_next(reinterpret_cast<const uint8_t*>(first.data()));
  ASSERT_EQ(next.size(), 14u);
  EXPECT_EQ(next.substr(0, 2), "M:");
  EXPECT_EQ(next.substr(10), ".C01");
  const std::string second = qortest::read_file(ws.root() / "FD2" / next.substr(2));
  ASSERT_EQ(second.size(), kRec * (1 + 1000 - 694));
  EXPECT_EQ(second.compare(0, 26, first, 0, 26), 0);  // the same header words
  EXPECT_EQ(second.substr(26, 14), std::string(14, ' '));
  EXPECT_TRUE(std::all_of(second.begin() + 40, second.begin() + kRec, [](char c) { return c == 0; }));

  ASSERT_TRUE(qor::Workspace::map_drive('B', ws.root() / "FD1"));
  qor::con::reset();
  drives_ini("[DISKS]\nB=FD1;FD2\n");
  EXPECT_EQ(load("B:\\KOUZU.003", "type Y\ntype Y\ndisk B\ntype Y\n"), d);
}

// Two drawings split in one minute into one folder: the pieces of the
// second get another base name, and both read back whole.
TEST_F(WriteTest, TwoSplitsOfOneMinuteKeepTheirPieces) {
  const std::string a = drawing(60), b = drawing(80).replace(2, 3, "BBB");
  drives_ini("[FREE]\nD=50\n");  // 19 records a piece: two pieces of A, three of B
  qor::con::use_script("type Y\ntype Y\ntype Y\ntype Y\ntype Y\n");
  work(a);
  ASSERT_EQ(save("C:\\TEMP\\W.WF", "D:\\A.001"), kSaveDone);
  work(b);
  ASSERT_EQ(save("C:\\TEMP\\W.WF", "D:\\B.001"), kSaveDone);
  const std::string ha = qortest::read_file(ws.root() / "drives" / "D" / "A.001");
  const std::string hb = qortest::read_file(ws.root() / "drives" / "D" / "B.001");
  const std::string na = drwopenr::keizoku_next(reinterpret_cast<const uint8_t*>(ha.data()));
  const std::string nb = drwopenr::keizoku_next(reinterpret_cast<const uint8_t*>(hb.data()));
  EXPECT_NE(na, nb);
  qor::con::reset();
  EXPECT_EQ(load("D:\\A.001", "type Y\ntype Y\n"), a);
  EXPECT_EQ(load("D:\\B.001", "type Y\ntype Y\ntype Y\n"), b);
}

// An old split drawing under the destination name loses its further piece
// when the new one's disk is set; a piece of another drawing stays.
TEST_F(WriteTest, OldSplitAtTheDestinationGoesWithTheNewPieces) {
  const std::string d = drawing(60);
  work(d);
  std::string old(kRec, '\0');
  std::memcpy(old.data(), "**継続ＤＢ**", 12);
  std::memcpy(old.data() + 26, "M:99000001.C01", 14);
  qortest::write_file(ws.root() / "drives" / "D" / "A.001", old + std::string(kRec, 'x'));
  std::string old_next = old;
  std::memcpy(old_next.data() + 26, "              ", 14);
  qortest::write_file(ws.root() / "drives" / "D" / "99000001.C01", old_next);
  std::string foreign = old_next;
  foreign[14] = 1;  // another stamp
  qortest::write_file(ws.root() / "drives" / "D" / "99000002.C01", foreign);
  drives_ini("[FREE]\nD=50\n");
  qor::con::use_script("type Y\ntype Y\n");
  ASSERT_EQ(save("C:\\TEMP\\W.WF", "D:\\A.001"), kSaveDone);
  EXPECT_FALSE(fs::exists(ws.root() / "drives" / "D" / "99000001.C01"));
  EXPECT_TRUE(fs::exists(ws.root() / "drives" / "D" / "99000002.C01"));
  qor::con::reset();
  EXPECT_EQ(load("D:\\A.001", "type Y\ntype Y\n"), d);
}

// A disk with room for less than the rest once its reserve is kept: the
// piece still names a next one, so nothing of the drawing is lost.
TEST_F(WriteTest, PieceThatCannotTakeTheRestNamesTheNext) {
  const std::string d = drawing(60);  // 30 records
  work(d);
  drives_ini("[FREE]\nD=50\n");     // 19 records on the first disk
  qor::con::set_backend(std::make_unique<drwexprt_test::HookBackend>(
      "type Y\ntype Y\ntype Y\n", 2, [this] { drives_ini("[FREE]\nD=30\n"); }));  // 22 KB left, 9 records fit
  ASSERT_EQ(save("C:\\TEMP\\W.WF", "D:\\A.001"), kSaveDone);
  EXPECT_EQ(count_shown("継続ＦＤをセットして下さい"), 2);
  qor::con::reset();
  EXPECT_EQ(load("D:\\A.001", "type Y\ntype Y\ntype Y\n"), d);
}

TEST_F(WriteTest, WriteStops) {
  struct {
    const char* what;
    const char* drives;
    const char* destination;
    const char* script;
    const char* message;
    int32_t result;
  } cases[] = {
      {"bad name", "", "D:\\A?.001", "", "図面名称に誤りがあります", kSaveBadName},
      {"drive not ready", "[NOTREADY]\nD=1\n", "D:\\A.001", "type N\n", "ドライブの準備ができていません", kSaveNotReady},
      {"no room", "[FREE]\nD=0\n", "D:\\A.001", "type N\n", "ディスクの残容量不足です", kSaveNoSpace},
      {"split declined", "[FREE]\nD=50\n", "D:\\A.001", "type N\n", "継続ＦＤが必要です", kSaveSplitDeclined},
      {"next disk declined", "[FREE]\nD=50\n", "D:\\A.001", "type Y\ntype N\n", "継続ＦＤをセットして下さい",
       kSaveNextDeclined},
  };
  work(drawing(60));
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    qor::con::reset();
    drives_ini(c.drives);
    qor::con::use_script(c.script);
    EXPECT_EQ(save("C:\\TEMP\\W.WF", c.destination), c.result);
    EXPECT_EQ(count_shown(c.message), 1);
  }
  // A work file that ends inside a record: an I/O error with its message.
  qor::con::reset();
  drives_ini("[FREE]\nD=1000\n");
  work(drawing(60) + "x");
  EXPECT_EQ(save("C:\\TEMP\\W.WF", "D:\\A.001"), kSaveIoError);
  EXPECT_EQ(count_shown("ｴﾗｰ100  : メディアが壊れています"), 1);
}

TEST(WriteText, MinuteCountOfTheYear) {
  struct {
    int32_t y, m, d, h, min;
    const char* text;
  } cases[] = {
      {2024, 12, 31, 23, 59, "527039"},  // a leap year's last minute
      {2023, 12, 31, 23, 59, "525599"},
      {2024, 3, 1, 0, 0, "086400"},
      {1900, 3, 1, 0, 0, "084960"},  // 1900 is no leap year
      {2000, 3, 1, 0, 1, "086401"},  // 2000 is one
      {2026, 1, 1, 0, 0, "000000"},
  };
  for (auto& c : cases) {
    uint8_t t[7] = {};
    TOTAL_TIME_STR(c.y, c.m, c.d, c.h, c.min, t);
    EXPECT_EQ(qor::pstr_view(t), c.text) << c.y << "-" << c.m << "-" << c.d;
  }
  uint8_t two[3] = {};
  GET_STRING2(7, two);
  EXPECT_EQ(qor::pstr_view(two), "07");
}

TEST_F(WriteTest, FirstIoErrorIsKeptAndShown) {
  IO_ERR_RESET();
  IO_ERR_SET(0);
  IO_ERR_SET(65535);  // the end of a file is no error
  EXPECT_TRUE(IO_ERR_GET_BLN());
  IO_ERR_SET(5);
  IO_ERR_SET(7);
  EXPECT_FALSE(IO_ERR_GET_BLN());
  EXPECT_EQ(IO_ERR_GET(), 5);
  IO_ERROR_MSG();
  EXPECT_EQ(count_shown("ｴﾗｰ5    : メディアが壊れています"), 1);
  IO_ERR_RESET();
}

}  // namespace
