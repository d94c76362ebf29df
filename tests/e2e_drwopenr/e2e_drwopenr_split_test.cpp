// DRWOPENR under qorhost on a drawing split over three simulated floppy
// disks: the questions for the disks, and the work file the host takes
// holding the drawing as it was before the split.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A continuation header as the write-out writes it (`minute` tells the
// split drawings apart).
std::string header(int16_t size_kb, int16_t minute, const std::string& next) {
  std::string h(2048, '\0');
  std::memcpy(h.data(), "**継続ＤＢ**", 12);
  int16_t words[7] = {size_kb, 2026, 12, 17, 16, minute, 26};
  std::memcpy(h.data() + 12, words, sizeof words);
  std::string field = next.empty() ? std::string(14, ' ') : "M:" + next;
  field.resize(14, ' ');
  std::memcpy(h.data() + 26, field.data(), 14);
  return h;
}

class SplitE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fs::create_directories(qor::Workspace::drive_root('G') / "SYS");
    fs::create_directories(qor::Workspace::drive_root('M'));
    for (const char* disk : {"FD1", "FD2", "FD3", "FDX"}) fs::create_directories(host_.root() / disk);
    qor::dirs::set_folder(0, "G:\\SYS\\");
    qor::dirs::set_folder(3, "M:\\");
  }
  // The drawing, split over three disks (and a disk of another split).
  void split() {
    {
      drawfix::Builder b("G:\\SYS\\WHOLE.001");
      ASSERT_TRUE(b.ok());
      for (int i = 0; i < 400; ++i) b.line(i, 0, i, 10);
    }
    whole = qortest::read_file(qor::host_path("G:\\SYS\\WHOLE.001").path);
    size_t records = whole.size() / 2048;
    ASSERT_GE(records, 3u);
    size_t a = records / 3, b = 2 * records / 3;
    auto kb = static_cast<int16_t>(whole.size() / 1024);
    auto piece = [&](size_t from, size_t to) { return whole.substr(from * 2048, (to - from) * 2048); };
    qortest::write_file(host_.root() / "FD1" / "DRAFT.001", header(kb, 30, "26488230.C01") + piece(0, a));
    qortest::write_file(host_.root() / "FD2" / "26488230.C01", header(kb, 30, "26488230.C02") + piece(a, b));
    qortest::write_file(host_.root() / "FD3" / "26488230.C02", header(kb, 30, "") + piece(b, records));
    qortest::write_file(host_.root() / "FDX" / "26488230.C01", header(kb, 31, "26488230.C02") + piece(a, b));
  }
  void disks(const char* list) {
    qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "DISKS", "F", list);
    ASSERT_TRUE(qor::Workspace::next_disk('F'));
    qortest::write_file(qor::host_path("G:\\SYS\\DLOPNAME.DRF").path, "F:\\DRAFT.001\r\n");
  }
  qortest::Run run(const std::string& script) {
    fs::path s = host_.write("session.txt", script);
    return host_.host({"run", "DRWOPENR", "--part", "0", "--timeout", "20000"},
                      {{"QOR_CONSOLE_RECORD", record_.string()}, {"QOR_CONSOLE_SCRIPT", s.string()}});
  }
  std::string record() { return qortest::read_file(record_); }

  qortest::HostWorkspace host_;
  fs::path record_ = host_.dir() / "console.log";
  std::string whole;
};

TEST_F(SplitE2e, DrawingOverThreeDisksOpensWhole) {
  split();
  disks("FD1;FD2;FD3");
  auto r = run("type Y\ndisk F\ntype Y\ndisk F\ntype Y\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "drawing window 1: M:\\DRAFT.0A1")) << r.out;
  EXPECT_EQ(count(record(), u8(u8"継続ＦＤが必要です")), 1u) << record();
  EXPECT_EQ(count(record(), u8(u8"継続ＦＤをセットして下さい")), 2u) << record();
  // The window's drawing has since been given its source name and mode
  // values; its elements are those of the drawing before the split.
  auto got = drawfix::read_elements("M:\\DRAFT.0A1");
  EXPECT_EQ(got.size(), 400u);
  EXPECT_TRUE(got == drawfix::read_elements("G:\\SYS\\WHOLE.001"));
}

TEST_F(SplitE2e, DiskOfAnotherSplitDrawingIsRefused) {
  split();
  disks("FD1;FDX");
  auto r = run("type Y\ndisk F\ntype Y\nkey 8\ntype N\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(count(record(), u8(u8"別の図面の継続ＦＤです")), 1u) << record();
  EXPECT_FALSE(has(r.out, "drawing window 1")) << r.out;
}

}  // namespace
