// DRWEXPRT under qorhost: marks set by row clicks and written in the order
// they were set, a drawing that cannot be compacted ending the run with the
// rest listed first, a drawing that already has the converted capacity
// written all the same, and a drawing split over two floppy disks read back
// by DRWOPENR.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/files.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr int16_t kForm = 61;
constexpr int16_t kFirstSheet = 301;

class DrwExprtE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fs::create_directories(qor::Workspace::drive_root('G') / "CAB");
    fs::create_directories(qor::Workspace::drive_root('E') / "OUT");
    flsvc::set_folder(0, "G:\\CAB");
    flsvc::Form form;
    form.ftap = 0;
    form.app_name = "CAD";
    form.form_name = "図面";
    flsvc::put_form(kForm, form);
    destination("E:\\OUT");
    qor::ini::write_string(drives(), "FREE", "E", "50000");
  }

  static fs::path drives() { return qor::Workspace::settings_dir() / "drives.ini"; }
  static void destination(const char* path) {
    qor::ini::write_string(qor::Workspace::settings_dir() / "cfrmsv.ini", "CURRENT", "204", path);
  }

  // A drawing sheet named `name` whose file G:\CAB\<file> is made by
  // `make` (given the suite path), placed at the cabinet position in use.
  template <typename Make>
  void sheet(const std::string& name, const std::string& file, Make make) {
    flsvc::Sheet s;
    s.form = kForm;
    s.user_name = name;
    s.data_name = file;
    flsvc::put_sheet(next_, s);
    flsvc::place_sheet(9, 9, next_);
    ++next_;
    make("G:\\CAB\\" + file);
  }
  // A small drawing of `lines` lines.
  static auto lines(int n, int16_t size_class = 0) {
    return [n, size_class](const std::string& path) {
      drawfix::Builder b(path, size_class);
      ASSERT_TRUE(b.ok());
      for (int i = 0; i < n; ++i) b.line(i, 0, i, 10 + i);
    };
  }
  // A drawing of `count` polylines of 1000 vertices (about 16 KB each).
  static auto polylines(int count) {
    return [count](const std::string& path) {
      drawfix::Builder b(path, 32000);
      ASSERT_TRUE(b.ok());
      std::vector<std::pair<double, double>> pts;
      for (int k = 0; k < 1000; ++k) pts.push_back({k * 0.5, (k % 7) * 1.5});
      for (int i = 0; i < count; ++i) b.polyline(pts);
    };
  }
  // Sheets PLAN 01 .. PLAN nn of small drawings; their names are PLAN01...
  void plans(int n) {
    for (int i = 1; i <= n; ++i) {
      std::string two = (i < 10 ? "0" : "") + std::to_string(i);
      sheet("PLAN " + two, "P" + two + ".001", lines(5 + i));
    }
  }

  qortest::Run run(const std::string& script) {
    fs::path s = host_.write("session.txt", script);
    fs::remove(record_);
    return host_.host({"run", "DRWEXPRT", "--timeout", "60000"},
                      {{"QOR_CONSOLE_RECORD", record_.string()}, {"QOR_CONSOLE_SCRIPT", s.string()}},
                      120000);
  }
  std::string record() { return qortest::read_file(record_); }
  // The sheet names of the progress messages, in the order shown.
  std::vector<std::string> written_in_order() {
    std::vector<std::string> out;
    const std::string text = record(), tail = u8(u8")を書き出し中です");
    for (size_t at = text.find(tail); at != std::string::npos; at = text.find(tail, at + 1)) {
      size_t open = text.rfind('(', at);
      out.push_back(std::string(qor::trim_right(text.substr(open + 1, at - open - 1))));
    }
    return out;
  }
  static bool exists(const char* suite_path) { return fs::exists(qor::host_path(suite_path).path); }

  qortest::HostWorkspace host_;
  fs::path record_ = host_.dir() / "console.log";
  int16_t next_ = kFirstSheet;
};

TEST_F(DrwExprtE2e, MarksAreWrittenInTheOrderTheyWereSet) {
  plans(10);
  // Rows 5, 2 and 9 marked, 2 unmarked again; then execute.
  auto r = run("click 5 5\nclick 2 5\nclick 9 5\nclick 2 5\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(written_in_order(), (std::vector<std::string>{"PLAN 05", "PLAN 09"})) << record();
  EXPECT_TRUE(exists("E:\\OUT\\PLAN05.001"));
  EXPECT_TRUE(exists("E:\\OUT\\PLAN09.001"));
  EXPECT_FALSE(exists("E:\\OUT\\PLAN02.001"));
  // The written drawing holds the source's elements.
  EXPECT_EQ(drawfix::read_elements("E:\\OUT\\PLAN09.001").size(), 14u);
}

TEST_F(DrwExprtE2e, ThirdOfFiveFailingLeavesTheRestMarkedFirst) {
  plans(2);
  // The third is no drawing (only the date of its header is that of the
  // others): the compaction task declines it.
  sheet("PLAN 03", "P03.001", [](const std::string& path) {
    lines(1)("G:\\CAB\\REAL.001");
    std::string real = qortest::read_file(qor::host_path("G:\\CAB\\REAL.001").path);
    std::string junk(4096, '\0');
    junk.replace(76, 6, real.substr(76, 6));
    qortest::write_suite_file(path.c_str(), junk);
  });
  for (int i = 4; i <= 5; ++i) sheet("PLAN 0" + std::to_string(i), "P0" + std::to_string(i) + ".001", lines(3));
  // All five marked from the pop-up (in table order), executed; the list
  // comes back: a snapshot, then cancel.
  auto r = run(u8(u8"popup 2\nkey 8\nsnapshot after\nkey 7\n"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(written_in_order(), (std::vector<std::string>{"PLAN 01", "PLAN 02", "PLAN 03"}));
  EXPECT_TRUE(exists("E:\\OUT\\PLAN01.001"));
  EXPECT_TRUE(exists("E:\\OUT\\PLAN02.001"));
  EXPECT_FALSE(exists("E:\\OUT\\PLAN03.001"));
  EXPECT_FALSE(exists("E:\\OUT\\PLAN04.001"));
  const std::string text = record();
  const size_t shot = text.find("--- snapshot after");
  ASSERT_NE(shot, std::string::npos) << text;
  const std::string after = text.substr(shot);
  EXPECT_TRUE(has(after, u8(u8"製図データ　書き出し"))) << after;
  // The three left marked first, in their order; the two written after
  // them (newest first, equal dates in either order).
  size_t at = 0;
  for (const std::string row : {"|<F3A0>PLAN 03", "|<F3A0>PLAN 04", "|<F3A0>PLAN 05"}) {
    size_t found = after.find(row, at);
    ASSERT_NE(found, std::string::npos) << row << "\n" << after;
    at = found;
  }
  for (const std::string& row : {u8(u8"|□PLAN 01"), u8(u8"|□PLAN 02")}) {
    EXPECT_NE(after.find(row, at), std::string::npos) << row << "\n" << after;
  }
}

TEST_F(DrwExprtE2e, EightMegaConversionOfADrawingThatHasItsCapacity) {
  sheet("SMALL", "S.001", lines(20, 4000));
  sheet("LARGE", "L.001", lines(20, 32000));
  // 8000 KB or more: written as it is.
  sheet("HUGE", "H.001", polylines(520));
  ASSERT_GE((fs::file_size(qor::host_path("G:\\CAB\\H.001").path) + 1023) / 1024, 8000u);
  // 8M conversion on; all marked; executed.
  auto r = run("click 15 35\nclick 1 5\nclick 2 5\nclick 3 5\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(written_in_order(), (std::vector<std::string>{"SMALL", "LARGE", "HUGE"})) << record();
  EXPECT_EQ(GET_DB_SIZE_FNM("E:\\OUT\\HUGE.001"), 32000);
  for (const char* p : {"E:\\OUT\\SMALL.001", "E:\\OUT\\LARGE.001"}) {
    ASSERT_TRUE(exists(p)) << p;
    EXPECT_EQ(drawfix::read_elements(p).size(), 20u) << p;
    // Both now have the capacity of the conversion: the small one kept
    // its own, the large one was converted.
    EXPECT_EQ(GET_DB_SIZE_FNM(p), 4000) << p;
  }
}

TEST_F(DrwExprtE2e, SplitOverTwoFloppiesReadsBackThroughDrwopenr) {
  // About 2 000 KB of polylines.
  sheet("BIG", "BIG.001", polylines(130));
  const auto source_size = fs::file_size(qor::host_path("G:\\CAB\\BIG.001").path);
  ASSERT_GT(source_size, 1900u * 1024);
  for (const char* disk : {"FD1", "FD2", "FD3"}) fs::create_directories(host_.root() / disk);
  qor::ini::write_string(qor::Workspace::settings_dir() / "cfrmsv.ini", "KIND", "B", "0");
  qor::ini::write_string(drives(), "CAPACITY", "B", "1400");
  qor::ini::write_string(drives(), "DISKS", "B", "FD1;FD2;FD3");
  ASSERT_TRUE(qor::Workspace::next_disk('B'));
  // Written once to a folder, once to the floppies.
  auto plain = run("click 1 5\nkey 8\n");
  EXPECT_EQ(plain.code, 0) << plain.out;
  ASSERT_TRUE(exists("E:\\OUT\\BIG.001")) << record();
  destination("B:");
  auto r = run("click 1 5\nkey 8\ntype Y\ndisk B\ntype Y\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(record(), u8(u8"継続ＦＤが必要です"))) << record();
  EXPECT_TRUE(fs::exists(host_.root() / "FD1" / "BIG.001"));
  ASSERT_FALSE(fs::is_empty(host_.root() / "FD2"));
  // The pieces after their continuation headers are the plain file.
  std::string joined;
  for (const char* disk : {"FD1", "FD2", "FD3"}) {
    for (const auto& e : fs::directory_iterator(host_.root() / disk)) {
      std::string piece = qortest::read_file(e.path());
      ASSERT_GT(piece.size(), 2048u);
      EXPECT_EQ(piece.compare(0, 12, "**継続ＤＢ**"), 0) << e.path();
      joined += piece.substr(2048);
    }
  }
  EXPECT_TRUE(joined == qortest::read_file(qor::host_path("E:\\OUT\\BIG.001").path));

  // DRWOPENR opens B:\BIG.001 from the first disk on.
  fs::create_directories(qor::Workspace::drive_root('M'));
  fs::create_directories(qor::Workspace::drive_root('H') / "SYS");
  qor::dirs::set_folder(0, "H:\\SYS\\");
  qor::dirs::set_folder(3, "M:\\");
  qortest::write_file(qor::host_path("H:\\SYS\\DLOPNAME.DRF").path, "B:\\BIG.001\r\n");
  ASSERT_TRUE(qor::Workspace::map_drive('B', host_.root() / "FD1"));
  fs::path s = host_.write("open.txt", "type Y\ndisk B\ntype Y\ndisk B\ntype Y\n");
  fs::remove(record_);
  auto o = host_.host({"run", "DRWOPENR", "--part", "0", "--timeout", "60000"},
                      {{"QOR_CONSOLE_SCRIPT", s.string()}, {"QOR_CONSOLE_RECORD", record_.string()}},
                      120000);
  EXPECT_EQ(o.code, 0) << o.out;
  ASSERT_TRUE(has(o.out, "drawing window 1: M:\\BIG.0A1")) << o.out << record();
  EXPECT_TRUE(drawfix::read_elements("M:\\BIG.0A1") == drawfix::read_elements("E:\\OUT\\BIG.001"));
}

}  // namespace
