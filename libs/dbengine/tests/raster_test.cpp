// Raster layers through the slot library's DBX_CONTROL_X3 on drawings made
// with the fixture library: loading when raster elements are drawn, the
// reduced copy of a large image, removal, errors, open modes, editing and
// export of monochrome images.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "dbengine/dbengine.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "engine.h"
#include "fixture.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"
#include "y4window/y4window.h"

using namespace dbeng;
using namespace dbeng::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 480, kH = 360;
constexpr int kWindow = 3;
constexpr int32_t kRes = 11811;  // pixels per metre (300 dots per inch)
constexpr const char* kDrawing = "B:\\RASTER.DRW";

// A monochrome bitmap of w x h written by the bitmap writer: `ink(x, y)`
// (y from the top) tells the black pixels; white is the second entry.
template <class F>
void write_mono(const std::string& suite, int32_t w, int32_t h, F ink, int32_t res = kRes) {
  std::vector<bool> white(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) white[size_t(y) * size_t(w) + size_t(x)] = !ink(x, y);
  auto bytes = bmp_encode_mono(w, h, 2, res, res, white);
  ASSERT_FALSE(bytes.empty());
  write_file(qor::host_path(suite).path, bytes);
}

// A 24-bit bitmap of one colour (rows of w × 3 bytes padded to 4).
void write_colour(const std::string& suite, int32_t w, int32_t h) {
  const uint32_t row = (uint32_t(w) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + size_t(row) * size_t(h), 0);
  b[0] = 'B';
  b[1] = 'M';
  qor::st_u32(b.data() + 2, uint32_t(b.size()));
  qor::st_u32(b.data() + 10, 54);
  qor::st_u32(b.data() + 14, 40);
  qor::st_i32(b.data() + 18, w);
  qor::st_i32(b.data() + 22, h);
  qor::st_u16(b.data() + 26, 1);
  qor::st_u16(b.data() + 28, 24);
  qor::st_i32(b.data() + 38, kRes);
  qor::st_i32(b.data() + 42, kRes);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b[54 + size_t(y) * row + size_t(x) * 3 + 2] = 200;
  write_file(qor::host_path(suite).path, b);
}

// One device-log line split into words.
using Words = std::vector<std::string>;

struct Raster : ::testing::Test {
  qortest::TempWorkspace ws;
  qortest::TempDir tmp;
  Block blk;
  fs::path log_path;
  std::vector<int32_t> numbers;  // element numbers of the raster elements

  void SetUp() override {
    osgw_reset();
    ASSERT_NE(osgw_window_create(kWindow, kW, kH), 0);
    qor::st_i16(blk.dbcb() + kDbIdOff, kWindow);
  }
  void TearDown() override {
    cmd(202);
    ZUMEN_CLOSE_X3(blk.dbcb());
    osgw_reset();
  }
  // The drawing with the given raster elements (and a line across), opened
  // in `mode` with a view of `scale` pixels a unit.
  void open(const std::vector<drawfix::Stored>& rasters, uint8_t mode = 1, double scale = 0.5) {
    {
      drawfix::Builder fx(kDrawing);
      ASSERT_TRUE(fx.ok());
      for (const auto& r : rasters) numbers.push_back(fx.raw(r.bytes.data(), r.bytes.size()));
      // the drawing records its raster elements, so the open loads them
      db_pastimg_count_put(&fx.cb(), int16_t(rasters.size()));
      fx.line(-10, 20, 700, 20);
      fx.close();
    }
    blk.dbcb()[kCbOff + offsetof(PrmCb, open_mode)] = mode;
    qor::PStr n(kDrawing);
    ZUMEN_OPEN_LONG_X3(n.raw(), blk.dbcb());
    cmd(9);
    cmd(201);
    zoom(scale);
  }
  void cmd(int16_t c) {
    blk.code(c);
    DBX_CONTROL_X3(&blk.redrawn, &blk.copy_back, blk.b);
  }
  // Window matrix: `scale` pixels a unit, y up, drawing (-10, -10) at the
  // lower left corner.
  void zoom(double scale) {
    std::memset(blk.at(286), 0, 736 - 286);
    VoWMatrix r{};
    r.tag = kWMatrixTag;
    r.part[2] = kW;
    r.part[3] = kH;
    const double m[9] = {scale, 0, 10 * scale, 0, -scale, kH - 10 * scale, 0, 0, 1};
    std::memcpy(r.m, m, sizeof m);
    qor::st_rec(blk.at(286), r);
    cmd(706);
  }
  void log_on() {
    log_path = tmp.path() / "device.log";
    ASSERT_TRUE(osgw_device_log(log_path.c_str()));
  }
  // The image copies logged since log_on.
  std::vector<Words> copies() {
    osgw_device_log(nullptr);
    std::vector<Words> v;
    for (Words& w : device_log(log_path))
      if (w[0].rfind("OSG_BITBLT", 0) == 0 && w[0] != "OSG_BITBLT3") v.push_back(std::move(w));
    return v;
  }
  int16_t i16(int off) { return qor::ld_i16(blk.at(off)); }
  // -64: 1 when the element's raster holds no image
  int16_t missing(int32_t n) {
    qor::st_i32(blk.at(286), n);
    cmd(-64);
    return i16(290);
  }
  int16_t last_error(std::string& text) {
    cmd(-69);
    text = std::string(qor::pstr_view(blk.at(286)));
    return i16(367);
  }
  // -62 / -68: write element n's image
  int16_t write(int16_t code, int32_t n, const char* name) {
    qor::st_i32(blk.at(286), n);
    qor::pstr_set(blk.at(290), name, 255);
    blk.at(546)[0] = 0;
    cmd(code);
    return i16(547);
  }
  BmpImage read_back(const char* name) {
    BmpImage img;
    EXPECT_EQ(bmp_read(name, img), BmpError::Ok) << name;
    return img;
  }
};

// A mark in the corner of an image: a 4 x 4 block of ink at the bottom
// left.
auto corner_ink(int32_t h) {
  return [h](int32_t x, int32_t y) { return x < 4 && y >= h - 4; };
}

// ------------------------------------------------------------ loading

// A 7600 x 1000 image keeps a reduced copy of 2533 x 333 (factor 3),
// drawn while the whole image is in view; zoomed in, the full image is
// copied.
TEST_F(Raster, LargeImageGetsAReducedCopy) {
  write_mono("B:\\BIG.BMP", 7600, 1000, corner_ink(1000));
  open({drawfix::raster_rec(1, "B:\\BIG.BMP")}, 1, 0.5);
  log_on();
  cmd(1001);
  auto v = copies();
  ASSERT_EQ(v.size(), 1u);
  // src dst sx sy sw sh dx dy dw dh
  EXPECT_EQ(v[0][5], "2533");
  EXPECT_EQ(v[0][6], "333");
  zoom(8);
  log_on();
  cmd(1001);
  v = copies();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_LT(std::stoi(v[0][5]), 3750);
  EXPECT_EQ(missing(numbers[0]), 0);
}

// A raster whose element is rewritten with an empty file name, or deleted,
// loses its entry; a missing file never gets one.
TEST_F(Raster, EmptyNameOrDeletionRemovesTheEntry) {
  write_mono("B:\\A.BMP", 64, 32, corner_ink(32));
  open({drawfix::raster_rec(1, "B:\\A.BMP"), drawfix::raster_rec(1, "B:\\A.BMP", 200),
        drawfix::raster_rec(1, "B:\\NONE.BMP")});
  cmd(1001);
  EXPECT_EQ(missing(numbers[0]), 0);
  EXPECT_EQ(missing(numbers[1]), 0);
  EXPECT_EQ(missing(numbers[2]), 1);
  // rewritten with an empty name
  auto empty = drawfix::raster_rec(1, "");
  qor::st_i32(blk.at(286), numbers[0]);
  cmd(11);
  qor::st_u16(blk.at(286), uint16_t(empty.bytes.size()));
  std::memcpy(blk.at(288), empty.bytes.data(), empty.bytes.size());
  cmd(18);
  cmd(12);
  EXPECT_EQ(missing(numbers[0]), 1);
  qor::st_i32(blk.at(286), numbers[0]);
  cmd(-77);
  EXPECT_EQ(i16(290), -1);
  // deleted
  qor::st_i32(blk.at(286), numbers[1]);
  cmd(21);
  EXPECT_EQ(missing(numbers[1]), 1);
}

// Reordering the table: the images are painted in the new order, the
// entries keeping their places' ids; a commit of the wrong count does
// nothing.
TEST_F(Raster, ReorderChangesThePaintingOrder) {
  write_mono("B:\\A.BMP", 64, 32, corner_ink(32));
  write_mono("B:\\B.BMP", 40, 20, corner_ink(20));
  open({drawfix::raster_rec(1, "B:\\A.BMP"), drawfix::raster_rec(1, "B:\\B.BMP", 400)});
  auto order = [&](int32_t n, int16_t mode) {
    qor::st_i32(blk.at(286), n);
    qor::st_i16(blk.at(290), mode);
    cmd(-78);
    return blk.at(292)[0];
  };
  auto first_width = [&] {
    log_on();
    cmd(1001);
    auto v = copies();
    return v.empty() ? std::string() : v[0][5];
  };
  EXPECT_EQ(first_width(), "64");
  EXPECT_EQ(order(0, 1), 1);
  EXPECT_EQ(order(numbers[1], 2), 1);
  EXPECT_EQ(order(0, 3), 0);  // one of two appended
  EXPECT_EQ(order(numbers[0], 2), 1);
  EXPECT_EQ(order(0, 3), 1);
  EXPECT_EQ(order(0, 4), 0);
  EXPECT_EQ(first_width(), "40");
}

// With open mode 6 (or 0) no raster is loaded or drawn.
TEST_F(Raster, OpenModeSixLoadsNothing) {
  write_mono("B:\\A.BMP", 64, 32, corner_ink(32));
  open({drawfix::raster_rec(1, "B:\\A.BMP")}, 6);
  log_on();
  cmd(1001);
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(missing(numbers[0]), 1);
}

// A bitmap the reader refuses (its header lies about the rows) gives error
// -1 and its text once, then 0 and an empty text; the line goes to
// DBENG.LOG only when that file exists; the drawing goes on without it
// (the raster beside it is drawn), and each redraw tries the file again.
TEST_F(Raster, RefusedImageReportsItsErrorOnce) {
  write_mono("B:\\A.BMP", 64, 32, corner_ink(32));
  auto bytes = qortest::read_file(qor::host_path("B:\\A.BMP").path);
  std::vector<uint8_t> bad(bytes.begin(), bytes.begin() + 70);  // the header of 64 x 32, two rows
  write_file(qor::host_path("B:\\BAD.BMP").path, bad);
  const auto log = qor::host_path("DBENG.LOG").path;
  write_file(log, {});
  open({drawfix::raster_rec(1, "B:\\A.BMP"), drawfix::raster_rec(1, "B:\\BAD.BMP")});
  log_on();
  cmd(1001);
  EXPECT_EQ(copies().size(), 1u);
  std::string text;
  EXPECT_EQ(last_error(text), -1);
  EXPECT_EQ(text, "メモリーが不足しているため表示できません。");
  EXPECT_EQ(last_error(text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(missing(numbers[0]), 0);
  EXPECT_EQ(missing(numbers[1]), 1);
  EXPECT_NE(qortest::read_file(log).find("proc:[RASTERLAYERPSLINKING : 1] gRasterErr:[-1]"), std::string::npos);

  // through the export; no log file is made
  fs::remove(log);
  cmd(1001);
  uint8_t t[256] = {};
  EXPECT_EQ(GETRASTERLASTERROR_X3(t), -1);
  EXPECT_EQ(std::string(qor::pstr_view(t)), "メモリーが不足しているため表示できません。");
  EXPECT_EQ(GETRASTERLASTERROR_X3(t), 0);
  EXPECT_EQ(qor::pstr_view(t).size(), 0u);
  EXPECT_FALSE(fs::exists(log));
}

// File information of a raster in the table and of a file outside it.
TEST_F(Raster, InformationOfAFile) {
  write_mono("B:\\A.BMP", 118, 236, corner_ink(236));
  open({});
  qor::pstr_set(blk.at(287), "B:\\A.BMP", 255);
  cmd(-43);
  EXPECT_EQ(qor::ld_i32(blk.at(561)), 0);
  EXPECT_EQ(qor::ld_u16(blk.at(543)), 1);
  EXPECT_NEAR(qor::ld_f64(blk.at(545)), 118 * 1000.0 / kRes, 1e-9);
  EXPECT_NEAR(qor::ld_f64(blk.at(553)), 236 * 1000.0 / kRes, 1e-9);
  EXPECT_EQ(qor::ld_i32(blk.at(566)), kRes);
  qor::pstr_set(blk.at(287), "B:\\NONE.BMP", 255);
  cmd(-41);
  EXPECT_EQ(qor::ld_i32(blk.at(561)), 1);
  EXPECT_EQ(qor::ld_f64(blk.at(545)), 0);
}

// The raster-option table goes to the file refreshed from the raster
// entries: entry n of the table takes the read options and read value
// raster entry n was loaded with, entries past the loaded ones keep what
// they held; with no entry loaded the table is written as it stands.
TEST_F(Raster, SaveStoresTheReadOptionsOfTheLoadedRasters) {
  using Opt = std::array<int, 3>;  // option A, option B, option byte
  auto put = [](uint8_t* rec, int n, Opt o) {
    const uint8_t bit = uint8_t(1u << (n % 8));
    rec[4 + n / 8] = uint8_t(o[0] ? rec[4 + n / 8] | bit : rec[4 + n / 8] & ~bit);
    rec[37 + n / 8] = uint8_t(o[1] ? rec[37 + n / 8] | bit : rec[37 + n / 8] & ~bit);
    rec[70 + n - 1] = uint8_t(o[2]);
  };
  auto get = [](const uint8_t* rec, int n) {
    return Opt{(rec[4 + n / 8] >> (n % 8)) & 1, (rec[37 + n / 8] >> (n % 8)) & 1, rec[70 + n - 1]};
  };
  auto set_table = [&](std::initializer_list<std::pair<int, Opt>> entries) {
    uint8_t rec[327] = {};
    qor::st_i32(rec, kRasterOptMark);
    for (int n = 1; n <= kRasterEntries; ++n) put(rec, n, {1, 0, 0});
    for (const auto& [n, o] : entries) put(rec, n, o);
    std::memcpy(blk.at(287), rec, sizeof rec);
    cmd(-79);
  };
  auto reopen = [&](uint8_t mode) {
    cmd(202);
    ZUMEN_CLOSE_X3(blk.dbcb());
    blk.dbcb()[kCbOff + offsetof(PrmCb, open_mode)] = mode;
    qor::PStr n(kDrawing);
    ZUMEN_OPEN_LONG_X3(n.raw(), blk.dbcb());
    cmd(9);
    cmd(201);
    cmd(-80);
    EXPECT_EQ(blk.at(286)[0], 1);
    EXPECT_EQ(qor::ld_i32(blk.at(287)), kRasterOptMark);
  };

  write_mono("B:\\A.BMP", 64, 32, corner_ink(32));
  open({drawfix::raster_rec(1, "B:\\A.BMP"), drawfix::raster_rec(1, "B:\\B.BMP", 200)});
  // A is entry 1, read with the table's defaults; B is loaded later with
  // read options of its own as entry 2.
  set_table({{1, {0, 0, 5}}, {3, {0, 1, 9}}});
  write_mono("B:\\B.BMP", 40, 20, corner_ink(20));
  blk.at(286)[0] = 0;
  blk.at(287)[0] = 1;
  qor::st_i16(blk.at(288), 7);
  cmd(-76);
  cmd(1001);
  ASSERT_EQ(missing(numbers[1]), 0);
  reopen(6);  // open mode 6: no raster entry
  const struct {
    int n;
    Opt want;
  } saved[] = {{1, {1, 0, 0}}, {2, {0, 1, 7}}, {3, {0, 1, 9}}, {4, {1, 0, 0}}};
  for (const auto& c : saved) EXPECT_EQ(get(blk.at(287), c.n), c.want) << "entry " << c.n;

  set_table({{1, {0, 1, 3}}});
  reopen(1);
  EXPECT_EQ(get(blk.at(287), 1), (Opt{0, 1, 3}));
  EXPECT_EQ(get(blk.at(287), 2), (Opt{1, 0, 0}));
}

// ------------------------------------------------------------ editing

// A fill of a fresh image paints with its white brush; after an erase run
// (black brush on a window of colour type 0) a fill paints black. Erase
// areas are fill-boundary parts in drawing units.
TEST_F(Raster, FillAfterEraseUsesTheEraseBrush) {
  write_mono("B:\\A.BMP", 100, 100, [](int32_t, int32_t) { return true; });  // all ink
  open({drawfix::raster_rec(1, "B:\\A.BMP")});
  cmd(1001);
  const double mm = 1000.0 / kRes;  // one pixel in drawing units
  auto fill = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    qor::st_i32(blk.at(286), numbers[0]);
    uint8_t* c = blk.at(290);
    std::memset(c, 0, 26);
    qor::st_i16(c, 0);
    qor::st_i32(c + 2, x0);
    qor::st_i32(c + 6, y0);
    qor::st_i32(c + 10, x1);
    qor::st_i32(c + 14, y1);
    cmd(-61);
    return i16(316);
  };
  EXPECT_EQ(fill(10, 10, 20, 20), 0);  // white
  // erase a square of pixels 50..60
  qor::st_i32(blk.at(286), numbers[0]);
  cmd(-65);
  ASSERT_EQ(i16(340), 0);
  const double sq[5][2] = {{50, 50}, {60, 50}, {60, 60}, {50, 60}, {50, 50}};
  for (int k = 0; k < 4; ++k) {
    std::memset(blk.at(290), 0, 50);
    qor::st_i16(blk.at(290), 2);
    qor::st_f64(blk.at(292), sq[k][0] * mm);
    qor::st_f64(blk.at(300), sq[k][1] * mm);
    qor::st_f64(blk.at(308), sq[k + 1][0] * mm);
    qor::st_f64(blk.at(316), sq[k + 1][1] * mm);
    cmd(-66);
  }
  cmd(-67);
  EXPECT_EQ(fill(30, 30, 40, 40), 0);  // now black
  ASSERT_EQ(write(-62, numbers[0], "B:\\OUT.BMP"), 0);
  const BmpImage out = read_back("B:\\OUT.BMP");
  ASSERT_EQ(out.info.width, 100);
  auto white = [&](int32_t x, int32_t y) { return (out.at(x, 99 - y) & 0xFFFFFF) == 0xFFFFFF; };
  EXPECT_TRUE(white(15, 15));
  EXPECT_FALSE(white(5, 5));
  EXPECT_FALSE(white(35, 35));  // the erase brush
  EXPECT_FALSE(white(55, 55));  // erased with black
  // an element without a raster
  qor::st_i32(blk.at(286), 9999);
  cmd(-65);
  EXPECT_EQ(i16(340), -1);
}

// Compose answers 2 with one monochrome raster beside a colour one and
// writes nothing; a clipped write of a raster with a circle clip writes
// the whole image, one with a rectangle clip the rectangle widened by a
// pixel.
TEST_F(Raster, ComposeAndClippedWrites) {
  write_mono("B:\\M.BMP", 80, 40, corner_ink(40));
  write_colour("B:\\C.BMP", 8, 8);
  drawfix::RasterClipPx circle{1, 40, 20, 10, 0};
  drawfix::RasterClipPx rect{0, 10, 5, 30, 25};
  open({drawfix::raster_rec(1, "B:\\M.BMP", 0, 0, circle), drawfix::raster_rec(1, "B:\\C.BMP", 400),
        drawfix::raster_rec(1, "B:\\M.BMP", 800, 0, rect)});
  cmd(1001);
  ASSERT_EQ(missing(numbers[0]), 0);
  ASSERT_EQ(missing(numbers[1]), 0);
  ASSERT_EQ(missing(numbers[2]), 0);

  EXPECT_EQ(write(-68, numbers[0], "B:\\WHOLE.BMP"), 0);
  BmpImage whole = read_back("B:\\WHOLE.BMP");
  EXPECT_EQ(whole.info.width, 80);
  EXPECT_EQ(whole.info.height, 40);
  EXPECT_EQ(write(-68, numbers[2], "B:\\PART.BMP"), 0);
  BmpImage part = read_back("B:\\PART.BMP");
  EXPECT_EQ(part.info.width, 30 - 10 + 2 + 1);
  EXPECT_EQ(part.info.height, 25 - 5 + 2 + 1);
  EXPECT_EQ(write(-62, numbers[1], "B:\\COLOUR.BMP"), 2);  // not monochrome
  EXPECT_EQ(write(-62, 9999, "B:\\NONE.BMP"), -1);

  // one monochrome raster: delete the other one first
  qor::st_i32(blk.at(286), numbers[2]);
  cmd(21);
  qor::pstr_set(blk.at(286), "B:\\ALL.BMP", 255);
  blk.at(542)[0] = 0;
  cmd(-63);
  EXPECT_EQ(i16(543), 2);
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\ALL.BMP").path));
}

// Two monochrome rasters compose into one image over their union.
TEST_F(Raster, ComposeTwoRasters) {
  write_mono("B:\\M.BMP", 80, 40, corner_ink(40));
  open({drawfix::raster_rec(1, "B:\\M.BMP"), drawfix::raster_rec(1, "B:\\M.BMP", 160, 40)});
  cmd(1001);
  qor::pstr_set(blk.at(286), "B:\\ALL.BMP", 255);
  blk.at(542)[0] = 0;
  cmd(-63);
  ASSERT_EQ(i16(543), 0);
  BmpImage all = read_back("B:\\ALL.BMP");
  EXPECT_EQ(all.info.width, 240);
  EXPECT_EQ(all.info.height, 80);
  auto ink = [&](int32_t x, int32_t y) { return (all.at(x, 79 - y) & 0xFFFFFF) != 0xFFFFFF; };
  EXPECT_TRUE(ink(1, 1));
  EXPECT_TRUE(ink(161, 41));
  EXPECT_FALSE(ink(100, 20));
}

// A write and a composition say in the group window what they do while
// they do it, and clear the text afterwards.
TEST_F(Raster, WriteAndComposeShowTheirProgress) {
  write_mono("B:\\M.BMP", 80, 40, corner_ink(40));
  open({drawfix::raster_rec(1, "B:\\M.BMP"), drawfix::raster_rec(1, "B:\\M.BMP", 160, 40)});
  cmd(1001);
  const fs::path log = qor::Workspace::run_dir() / y4window::kLogName;
  auto since = [&](size_t from) { return qortest::read_file(log).substr(from); };
  const size_t start = fs::exists(log) ? fs::file_size(log) : 0;
  const std::string out = std::string("WGRPMSGWRITE \"") + reinterpret_cast<const char*>(u8"ﾗｽﾀｰを出力中です") + "\"\n";
  const std::string join = std::string("WGRPMSGWRITE \"") + reinterpret_cast<const char*>(u8"ﾗｽﾀｰを合成中です") + "\"\n";
  const std::string clear = "WGRPMSGWRITE \"\"\n";
  ASSERT_EQ(write(-62, numbers[0], "B:\\ONE.BMP"), 0);
  EXPECT_EQ(since(start), out + clear);
  const size_t mid = fs::file_size(log);
  qor::pstr_set(blk.at(286), "B:\\ALL.BMP", 255);
  blk.at(542)[0] = 0;
  cmd(-63);
  ASSERT_EQ(i16(543), 0);
  EXPECT_EQ(since(mid), join + clear + out + clear);
}

// ------------------------------------------------------------ snap

// The point snap finds the nearest ink pixel of a monochrome raster: at
// its end when no vector element is near; first, and moved onto the line
// near it, while the base system's raster-snap flag is up.
TEST_F(Raster, SnapFindsInkAndRefinesOnALine) {
  const double px = 1000.0 / kRes;  // one pixel in drawing units
  write_mono("B:\\A.BMP", 100, 100, [](int32_t x, int32_t) { return x == 60; });  // a column of ink
  open({drawfix::raster_rec(1, "B:\\A.BMP")});
  cmd(1001);
  auto snap = [&](double x, double y, double r) {
    qor::st_f64(blk.at(286), x);
    qor::st_f64(blk.at(294), y);
    qor::st_f64(blk.at(302), r);
    cmd(410);
    return std::array<double, 3>{double(qor::ld_i32(blk.at(310))), qor::ld_f64(blk.at(314)), qor::ld_f64(blk.at(322))};
  };
  auto got = snap(57 * px, 50.2 * px, 5 * px);
  EXPECT_EQ(got[0], -1);
  EXPECT_NEAR(got[1], 60 * px, 1e-9);
  EXPECT_NEAR(got[2], 50 * px, 1e-9);
  got = snap(40 * px, 50 * px, 5 * px);  // no ink within the radius
  EXPECT_NEAR(got[1], 40 * px, 1e-12);

  // a line crossing the ink column, its ends far away
  cmd(13);
  drawfix::Stored line(2, 1, 0);
  line.reals({62 * px, -100.0, 62 * px, 100.0});
  qor::st_u16(blk.at(286), uint16_t(line.bytes.size()));
  std::memcpy(blk.at(288), line.bytes.data(), line.bytes.size());
  cmd(18);
  cmd(12);
  cmd(1001);
  SFLGSET(0x4000);
  got = snap(57 * px, 50 * px, 5 * px);
  SFLGRST(0x4000);
  EXPECT_EQ(got[0], -1);
  EXPECT_NEAR(got[1], 62 * px, 1e-9);  // the foot of the perpendicular on the line
  EXPECT_NEAR(got[2], 50 * px, 1e-9);
}

// ------------------------------------------------------------ converted sources

// A 300-dpi TIFF goes through PICXLATE: the entry's resolution is the
// logged source resolution, 11811 pixels per metre. A source whose name
// the converter refuses (exit code 14, longer than it takes) is converted
// from a copy under a fresh work-file name; the copy goes, the source
// stays, and the work bitmap is deleted.
TEST_F(Raster, TiffThroughTheConverter) {
  const char* bin = std::getenv("QOR_BIN");
  if (!bin) GTEST_SKIP() << "QOR_BIN is not set";
  const fs::path conv = ws.drive('D') / "CONV";
  fs::create_directories(conv);
  for (const char* p : {"PICXLATE", "PICRECNV"}) fs::create_symlink(fs::path(bin) / p, conv / p);
  const std::string key = std::string(qor::reg::kQorKey) + "\\QorSYS";
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, key, "Tqd", "D:\\CONV"));
  fs::create_directories(ws.drive('C') / "TEMP");
  // the TIFF made from a 300-dpi bitmap (11811 pixels per metre)
  write_mono("B:\\SRC.BMP", 200, 100, corner_ink(100));
  const std::string long_dir(130, 'L');
  fs::create_directories(ws.drive('B') / long_dir);
  const std::string long_name = "B:\\" + long_dir + "\\MAP.TIF";
  for (const std::string& target : {std::string("B:\\MAP.TIF"), long_name})
    ASSERT_EQ(qor::proc::run({(conv / "PICRECNV").string(), "B:\\SRC.BMP", target, "27"}), 0) << target;
  // files of the work folder besides the engine's mode file and the
  // converter's log (the log folder falls back to the work folder here)
  auto temp_files = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(ws.drive('C') / "TEMP")) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && name != "MODEINFX.BIN" && name != "PICXLATE.LOG") names.insert(name);
    }
    return names;
  };
  const auto before = temp_files();
  open({drawfix::raster_rec(1, "B:\\MAP.TIF"), drawfix::raster_rec(1, long_name, 400)});
  EXPECT_EQ(missing(numbers[0]), 0);
  EXPECT_EQ(missing(numbers[1]), 0);
  for (int32_t n : numbers) {
    qor::st_i32(blk.at(286), n);
    cmd(-75);
    EXPECT_EQ(blk.at(290)[0], 1) << "a logged source resolution";
  }
  qor::pstr_set(blk.at(287), "B:\\MAP.TIF", 255);
  cmd(-43);
  EXPECT_EQ(qor::ld_i32(blk.at(561)), 0);
  EXPECT_EQ(qor::ld_i32(blk.at(566)), 11811);
  EXPECT_EQ(qor::ld_i32(blk.at(570)), 11811);
  EXPECT_NEAR(qor::ld_f64(blk.at(545)), 200 * 1000.0 / 11811, 1e-9);
  EXPECT_TRUE(fs::exists(qor::host_path(long_name).path)) << "the source stays";
  EXPECT_EQ(temp_files(), before) << "the copy and the work bitmaps are deleted";
}

}  // namespace
