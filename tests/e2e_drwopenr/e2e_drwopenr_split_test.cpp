// DRWOPENR under qorhost loading drawings into the work area: a drawing
// split over three simulated floppy disks (the questions for the disks, and
// the work file the host takes holding the drawing as it was before the
// split), a work drive without room, and an older drawing converted on the
// way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "keizoku_fixture.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;
using drwopenr_test::keizoku_header;

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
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
    qortest::write_file(host_.root() / "FD1" / "DRAFT.001", keizoku_header(kb, 30, "26488230.C01") + piece(0, a));
    qortest::write_file(host_.root() / "FD2" / "26488230.C01", keizoku_header(kb, 30, "26488230.C02") + piece(a, b));
    qortest::write_file(host_.root() / "FD3" / "26488230.C02", keizoku_header(kb, 30, "") + piece(b, records));
    qortest::write_file(host_.root() / "FDX" / "26488230.C01", keizoku_header(kb, 31, "26488230.C02") + piece(a, b));
  }
  void disks(const char* order) {
    qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "DISKS", "F", order);
    ASSERT_TRUE(qor::Workspace::next_disk('F'));
    list("F:\\DRAFT.001");
  }
  // The list file naming one drawing to open.
  void list(const std::string& path) {
    qortest::write_file(qor::host_path("G:\\SYS\\DLOPNAME.DRF").path, path + "\r\n");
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

namespace {

TEST_F(SplitE2e, WorkDriveWithoutRoomForTheDrawing) {
  // 5 000 KB to load, 4 000 KB free on the work drive.
  qortest::write_file(qor::host_path("G:\\SYS\\BIG.001").path, std::string(5000 * 1024, '\0'));
  qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "FREE", "M", "4000");
  list("G:\\SYS\\BIG.001");
  auto r = run("type N\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(count(record(), u8(u8"ディスクの残容量不足です")), 1u) << record();
  EXPECT_FALSE(has(r.out, "drawing window")) << r.out;
  EXPECT_FALSE(fs::exists(qor::host_path("M:\\BIG.0A1").path));
}

// An older drawing is converted on the way; the version word 4 counts as
// current because the slot-1 engine offers its marker export.
TEST_F(SplitE2e, OlderDrawingIsConvertedOnTheWay) {
  struct {
    const char* name;
    int16_t version, opened_version, spline_kind;
    size_t spline_size, conversions;
  } cases[] = {
      {"V230", 230, 260, 17, 8 + 5 * 32, 1},  // a contour of 5 vertices
      {"V4", 4, 4, 15, 28 + 5 * 16, 0},       // as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = std::string("G:\\SYS\\") + c.name + ".001";
    const std::string work = std::string("M:\\") + c.name + ".0A1";
    {
      drawfix::Builder b(source);
      ASSERT_TRUE(b.ok());
      b.line(0, 0, 10, 10);
      // A closed spline of the older format: its 28-byte head, then its points.
      const double pts[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
      std::string spline(28 + sizeof pts, '\0');
      qor::st_i16(spline.data(), 15);
      qor::st_i16(spline.data() + 2, 1);
      std::memcpy(spline.data() + 28, pts, sizeof pts);
      b.raw(spline.data(), spline.size());
      set_version(&b.cb(), c.version);
      b.close();
    }
    list(source);
    fs::remove(record_);
    auto r = run("");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "drawing window 1: " + work)) << r.out;
    EXPECT_EQ(count(record(), u8(u8"Ｄ２.？ → Ｘ ")), c.conversions) << record();
    EXPECT_EQ(qor::ld_i16(qortest::read_file(qor::host_path(work).path).data()), c.opened_version);
    auto got = drawfix::read_elements(work);
    ASSERT_EQ(got.size(), 2u);
    const std::vector<uint8_t>& spline = std::next(got.begin())->second;
    EXPECT_EQ(qor::ld_i16(spline.data()), c.spline_kind);
    EXPECT_EQ(spline.size(), c.spline_size);
  }
}

}  // namespace
