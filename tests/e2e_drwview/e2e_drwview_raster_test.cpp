// DRWVIEW on a drawing with a raster element: a 24-bit photograph-like
// bitmap under a frame of lines and a text. The PNG shows the image
// underneath, the lines and the text over it, the paper outside it white.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "png_pixels.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = "B:\\PHOTO.DRW";
constexpr const char* kImage = "B:\\PHOTO.BMP";
constexpr int32_t kPx = 600, kPy = 400;  // the image: 600 x 400 pixels
constexpr int32_t kRes = 5000;           // pixels per metre: 5 a unit, so 120 x 80 units

// The colour of image pixel (x, y), y from the bottom: a sky over a
// ground, with a dark road across.
uint32_t photo(int32_t x, int32_t y) {
  if (y > 150 + x / 10 && y < 190 + x / 10) return 0x505050;
  if (y > 250) return 0x87CEEB - uint32_t((y - 250) / 6) * 0x010100;
  return 0x3CB371 + uint32_t(x / 40) * 0x000100;
}

// A 24-bit bitmap, rows from the bottom, each padded to 4 bytes.
void write_photo(const fs::path& p) {
  const uint32_t row = (uint32_t(kPx) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + size_t(row) * kPy, 0);
  b[0] = 'B';
  b[1] = 'M';
  qor::st_u32(b.data() + 2, uint32_t(b.size()));
  qor::st_u32(b.data() + 10, 54);
  qor::st_u32(b.data() + 14, 40);
  qor::st_i32(b.data() + 18, kPx);
  qor::st_i32(b.data() + 22, kPy);
  qor::st_u16(b.data() + 26, 1);
  qor::st_u16(b.data() + 28, 24);
  qor::st_i32(b.data() + 38, kRes);
  qor::st_i32(b.data() + 42, kRes);
  for (int32_t y = 0; y < kPy; ++y)
    for (int32_t x = 0; x < kPx; ++x) {
      const uint32_t c = photo(x, y);
      uint8_t* at = b.data() + 54 + size_t(y) * row + size_t(x) * 3;
      at[0] = uint8_t(c);
      at[1] = uint8_t(c >> 8);
      at[2] = uint8_t(c >> 16);
    }
  qortest::write_file(p, std::string(b.begin(), b.end()));
}

using drwview_test::Png;
using drwview_test::read_png;

// The photograph under a frame of lines and a text, on a paper of 200 x 150.
void build_photo_drawing(qortest::HostWorkspace& host) {
  auto init = host.init(fs::path());
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  write_photo(qor::host_path(kImage).path);
  drawfix::Builder b(kDrawing);
  ASSERT_TRUE(b.ok());
  set_psize(&b.cb(), 0, 0, 200, 150);
  db_put_colorinfo(&b.cb(), 1, 0x000000);  // pen 1 draws black
  db_put_peninfo(&b.cb(), 1, 1, 1);
  auto r = drawfix::raster_rec(1, kImage, 200, 200);
  b.raw(r.bytes.data(), r.bytes.size());
  db_pastimg_count_put(&b.cb(), 1);
  // a frame across the image's edges and a diagonal over it
  b.polyline({{30, 30}, {170, 30}, {170, 130}, {30, 130}, {30, 30}});
  b.line(30, 30, 170, 130);
  b.text(50, 100, "航空写真 No.7", 8);
  b.close();
}

// The paper (200 x 150) in an 800 x 600 window: the drawing point (x, y)
// at pixel (4x, 600 - 4y). The image's corner lies at (40, 40) (pixel
// 200, 200 of the image's resolution), so it covers (40, 40) - (160, 120).
TEST(DrwViewRaster, RasterUnderLinesAndTexts) {
  qortest::HostWorkspace host;
  build_photo_drawing(host);
  if (::testing::Test::HasFatalFailure()) return;
  const char* keep = std::getenv("QOR_KEEP_PNG");  // a path: the PNG is copied there to be looked at
  const fs::path png = host.dir() / "raster.png";
  auto run = host.run({host.bin() + "/DRWVIEW", "--workspace", host.root().string(), "--drawing", kDrawing,
                       "--size", "800x600", "--png", png.string()});
  ASSERT_EQ(run.code, 0) << run.out;
  const Png p = read_png(png);
  ASSERT_EQ(p.w, 800);
  if (keep) fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
  auto at = [&](double x, double y) { return p.rgb(int(4 * x), int(600 - 4 * y)); };
  // image pixel of a drawing point inside the image
  auto image = [&](double x, double y) { return photo(int32_t((x - 40) * 5), int32_t((y - 40) * 5)); };
  EXPECT_EQ(at(150.3, 50.3), image(150.3, 50.3)) << "ground";
  EXPECT_EQ(at(60.3, 115.3), image(60.3, 115.3)) << "sky";
  EXPECT_EQ(at(35.3, 60.3), 0xFFFFFFu) << "paper outside the image";
  EXPECT_EQ(at(100.3, 125.3), 0xFFFFFFu) << "paper above the image";
  // the diagonal drawn over the image
  EXPECT_EQ(at(100, 80), 0x000000u);
  // the text drawn over the sky: dark pixels in its box
  int dark = 0;
  for (int y = int(600 - 4 * 108); y < int(600 - 4 * 100); ++y)
    for (int x = 4 * 50; x < 4 * 110; ++x) dark += p.rgb(x, y) < 0x404040;
  EXPECT_GT(dark, 200);
}

// The host's view of the same drawing (qorhost --view; the task HOSTSHOW
// opens the host's drawing, so the host shows it on its paper) shows the
// raster as DRWVIEW does: the two pictures are the same pixel for pixel.
TEST(DrwViewRaster, HostViewShowsTheRasterAsDrwviewDoes) {
  qortest::HostWorkspace host;
  build_photo_drawing(host);
  if (::testing::Test::HasFatalFailure()) return;
  const fs::path viewer = host.dir() / "viewer.png", shown = host.dir() / "host.png";
  auto run = host.run({host.bin() + "/DRWVIEW", "--workspace", host.root().string(), "--drawing", kDrawing,
                       "--size", "800x600", "--png", viewer.string()});
  ASSERT_EQ(run.code, 0) << run.out;
  run = host.host({"--drawing", kDrawing, "--view", "800x600", "--png", shown.string(), "run", "A:HOSTSHOW.EXE",
                   "--recv", "1"});
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("recv 1: 1 byte: 01"), std::string::npos) << run.out;
  const char* keep = std::getenv("QOR_KEEP_PNG");
  if (keep) fs::copy_file(shown, keep, fs::copy_options::overwrite_existing);
  const Png a = read_png(viewer), b = read_png(shown);
  ASSERT_EQ(b.w, 800);
  ASSERT_EQ(b.h, 600);
  ASSERT_EQ(a.w, b.w);
  ASSERT_EQ(a.h, b.h);
  auto image = [&](double x, double y) { return photo(int32_t((x - 40) * 5), int32_t((y - 40) * 5)); };
  EXPECT_EQ(b.rgb(int(4 * 150.3), int(600 - 4 * 50.3)), image(150.3, 50.3)) << "ground";
  EXPECT_EQ(b.rgb(int(4 * 60.3), int(600 - 4 * 115.3)), image(60.3, 115.3)) << "sky";
  long differ = 0;
  for (size_t k = 0; k < a.px.size(); ++k) differ += a.px[k] != b.px[k];
  EXPECT_EQ(differ, 0);
}

}  // namespace
