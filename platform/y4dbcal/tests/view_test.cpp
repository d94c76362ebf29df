// View output through the interface: the host's drawing shown in the
// host's window 1 (made here before the drawing is lent), the view calls
// drawing on it, the view rectangle and the window matrix; a block on
// nothing.
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "bmpcodec/bmp_codec.h"
#include "drawfix/stored.h"
#include "fixture.h"
#include "qcore/paths.h"
#include "y4newosg/y4newosg.h"

namespace dbcaltest {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kW = 840, kH = 594;  // A3 at two pixels a millimetre

class LentView : public Lent {
 protected:
  void SetUp() override {
    osgw_reset();
    ASSERT_NE(osgw_window_create(1, kW, kH), 0);
    Lent::SetUp();
  }
  void TearDown() override {
    Lent::TearDown();
    osgw_reset();
  }
  // The shown surface's pixel at the drawing point (x, y) under the window
  // matrix m (x' = m11 x + m13, y' = m22 y + m23).
  uint32_t pixel(const DBCAL_VO_WMATRIX& m, double x, double y) {
    return osgw_pixel(osgw_window_surface(1, 0), int(std::floor(m.m[0] * x + m.m[2])),
                      int(std::floor(m.m[4] * y + m.m[5])));
  }
  // Whether anything is drawn within a pixel of the drawing point.
  bool inked(const DBCAL_VO_WMATRIX& m, double x, double y) {
    const int px = int(std::floor(m.m[0] * x + m.m[2])), py = int(std::floor(m.m[4] * y + m.m[5]));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (osgw_pixel(osgw_window_surface(1, 0), px + dx, py + dy) != kWhite) return true;
    return false;
  }
  // The drawing rectangle (-10, -10) - (90, 90) in the window.
  DBCAL_VO_WMATRIX zoomed() {
    DBCAL_VO_WMATRIX m{};
    EXPECT_TRUE(y4dbcal::wmatrix_fit(m, -10, -10, 90, 90, kW, kH));
    return m;
  }
};

// Without a paper size the host shows A3 landscape whole; the drawing's
// lines are drawn at once.
TEST_F(LentView, TheHostsWindowShowsThePaper) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  double x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  GETDISP(dbcb, &x0, &y0, &x1, &y1);
  // The window's origin (its upper left corner) first.
  EXPECT_DOUBLE_EQ(x0, 0);
  EXPECT_DOUBLE_EQ(y0, 297);
  EXPECT_DOUBLE_EQ(x1, 420);
  EXPECT_DOUBLE_EQ(y1, 0);
  // The line (0, 0) - (0, 10) along the window's left edge.
  EXPECT_NE(osgw_pixel(osgw_window_surface(1, 0), 0, kH - 10), kWhite);
  DB_CLOSE(dbcb);
}

// A drawing with a paper of its own: 100 x 50 fills the window's width.
TEST_F(LentView, TheHostsWindowShowsTheDrawingsPaper) {
  {
    drawfix::Builder b(path);
    set_psize(&b.cb(), 0, 0, 100, 50);
  }
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  double x0, y0, x1, y1;
  GETDISP(dbcb, &x0, &y0, &x1, &y1);
  EXPECT_NEAR(x0, 0, 1e-9);
  EXPECT_NEAR(x1, 100, 1e-9);
  EXPECT_NEAR(y0 + y1, 50, 1e-9) << "centred";
  EXPECT_NEAR(y0 - y1, 100.0 * kH / kW, 1e-9);
  DB_CLOSE(dbcb);
}

TEST_F(LentView, TheViewCallsDrawOnTheHostsWindow) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  const DBCAL_VO_WMATRIX m = zoomed();
  SET_VO_WMATRIX(dbcb, &m);
  double x0, y0, x1, y1;
  GETDISP(dbcb, &x0, &y0, &x1, &y1);
  EXPECT_NEAR(std::fabs(y1 - y0), 100, 1e-9);
  EXPECT_NEAR(x0 + x1, 80, 1e-9) << "the rectangle is centred";
  VO_REFRESH(dbcb);
  EXPECT_TRUE(inked(m, 5, 0)) << "the drawing's line (0, 0) - (10, 0)";

  const int16_t attr = ATT_LINE(dbcb, 2, 1, 0, 0, 0);
  VO_LINE(dbcb, 1, attr, 10, 50, 90, 50);
  VO_ERASE_START(dbcb);
  VO_LINE(dbcb, 1, attr, 20, 50, 40, 50);
  VO_ERASE_END(dbcb);
  EXPECT_TRUE(inked(m, 61.5, 50));
  EXPECT_FALSE(inked(m, 31.5, 50)) << "the erased stretch";

  // A rectangle in the highlight colour.
  VO_COLOR_START(dbcb);
  VO_POLYS(dbcb, 1, attr, 0);
  for (auto [x, y] : {std::pair{60.0, 60.0}, {80.0, 60.0}, {80.0, 80.0}, {60.0, 80.0}, {60.0, 60.0}})
    VO_POLYM(dbcb, x, y);
  VO_POLYE(dbcb);
  VO_COLOR_END(dbcb);
  EXPECT_TRUE(inked(m, 71.5, 80));
  EXPECT_EQ(pixel(m, 71.5, 71.5), kWhite);

  // Element 1 erased, then drawn again as it is stored.
  VO_ERASE_START(dbcb);
  ID_DIRECT_DISP(dbcb, 1);
  VO_ERASE_END(dbcb);
  EXPECT_FALSE(inked(m, 5, 0));
  ID_DIRECT_DISP(dbcb, 1);
  EXPECT_TRUE(inked(m, 5, 0));
  DB_CLOSE(dbcb);
}

// A window matrix whose tag is not 61 changes nothing.
TEST_F(LentView, AMatrixOfAnotherTagIsIgnored) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  DBCAL_VO_WMATRIX m = zoomed();
  m.tag = 60;
  SET_VO_WMATRIX(dbcb, &m);
  double x0, y0, x1, y1;
  GETDISP(dbcb, &x0, &y0, &x1, &y1);
  EXPECT_DOUBLE_EQ(x1, 420);
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, ViewCallsOnABlockOnNothingChangeNothing) {
  qor::st_i16(dbcb + 256, -1);
  double v[4] = {1, 2, 3, 4};
  GETDISP(dbcb, &v[0], &v[1], &v[2], &v[3]);
  for (double d : v) EXPECT_EQ(d, 0);
  DBCAL_VO_WMATRIX m{};
  y4dbcal::wmatrix_fit(m, 0, 0, 10, 10, 100, 100);
  SET_VO_WMATRIX(dbcb, &m);
  SET_VO_WMATRIX(dbcb, nullptr);
  VO_REFRESH(dbcb);
  ID_DIRECT_DISP(dbcb, 1);
  VO_COLOR_START(dbcb);
  VO_LINE(dbcb, 1, 1, 0, 0, 1, 1);
  VO_POLYS(dbcb, 1, 1, 0);
  VO_POLYM(dbcb, 0, 0);
  VO_POLYE(dbcb);
  VO_COLOR_END(dbcb);
  VO_ERASE_START(dbcb);
  VO_ERASE_END(dbcb);
  EXPECT_EQ(y4dbcal::slots_in_use(), 0u);
}

TEST(WmatrixFit, ShowsTheRectangleWholeAndCentred) {
  DBCAL_VO_WMATRIX m{};
  ASSERT_TRUE(y4dbcal::wmatrix_fit(m, 10, 20, 50, 40, 200, 200));  // 40 x 20 in 200 x 200: 5 a unit
  EXPECT_EQ(m.tag, 61);
  EXPECT_DOUBLE_EQ(m.m[0], 5);
  EXPECT_DOUBLE_EQ(m.m[4], -5);
  EXPECT_DOUBLE_EQ(m.m[0] * 30 + m.m[2], 100) << "the centre in the window's middle";
  EXPECT_DOUBLE_EQ(m.m[4] * 30 + m.m[5], 100);
  EXPECT_DOUBLE_EQ(m.part[2], 200);
  EXPECT_DOUBLE_EQ(m.part[3], 200);
  const DBCAL_VO_WMATRIX before = m;
  for (auto r : {std::array<double, 4>{0, 0, 0, 10}, {0, 0, 10, -1}, {0, 0, NAN, 10}, {0, 0, INFINITY, 10}})
    EXPECT_FALSE(y4dbcal::wmatrix_fit(m, r[0], r[1], r[2], r[3], 100, 100));
  EXPECT_FALSE(y4dbcal::wmatrix_fit(m, 0, 0, 10, 10, 0, 100));
  EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
  const double none[4] = {0, 0, 0, 0};
  ASSERT_TRUE(y4dbcal::wmatrix_paper(m, none, 420, 297));
  EXPECT_DOUBLE_EQ(m.m[0], 1) << "A3 landscape";
}

// A 24-bit bitmap of 100 x 100 red pixels at 5000 pixels a metre (5 a
// drawing unit).
void write_red_bitmap(const std::string& suite_path) {
  const auto b = dbeng::bmp_encode_24(100, 100, 5000, 5000, std::vector<uint32_t>(100 * 100, 0xFFFF0000u));
  std::ofstream(qor::host_path(suite_path).path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The image copies in a device log.
int bitblts(const std::string& log) {
  std::ifstream in(log);
  int count = 0;
  for (std::string line; std::getline(in, line);)
    count += line.rfind("OSG_BITBLT", 0) == 0 && line.rfind("OSG_BITBLT3", 0) != 0;
  return count;
}

// The raster-layer switch: the host's view hides the raster element at its
// next redraw and shows it again; the lines stay. Each state is written as a
// picture (QOR_KEEP_PNG: a path prefix to copy them to, "-off.png" and
// "-on.png") and in the device log.
TEST_F(LentView, TheRasterSwitchHidesAndShowsTheRasterLayersAtTheNextRedraw) {
  write_red_bitmap("B:\\RED.BMP");
  {
    drawfix::Builder b(path);
    auto r = drawfix::raster_rec(1, "B:\\RED.BMP", 100, 100);  // (20, 20) - (40, 40)
    b.raw(r.bytes.data(), r.bytes.size());
    db_pastimg_count_put(&b.cb(), 1);
  }
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  const DBCAL_VO_WMATRIX m = zoomed();
  SET_VO_WMATRIX(dbcb, &m);
  const std::string dir = ws.root().string();
  const char* keep = std::getenv("QOR_KEEP_PNG");
  struct Step {
    uint8_t disp;
    const char* name;
  };
  for (const Step& s : {Step{1, "on0"}, Step{0, "off"}, Step{1, "on"}}) {
    SCOPED_TRACE(s.name);
    const std::string log = dir + "/" + s.name + ".log", png = dir + "/" + s.name + ".png";
    IMAGE_DSPSET(dbcb, s.disp);
    ASSERT_TRUE(osgw_device_log(log.c_str()));
    VO_REFRESH(dbcb);
    osgw_device_log(nullptr);
    ASSERT_TRUE(osgw_write_png(osgw_window_surface(1, 0), png.c_str()));
    if (keep && s.name[2] != '0') std::filesystem::copy_file(png, std::string(keep) + "-" + s.name + ".png",
                                                           std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(pixel(m, 30.3, 30.3) & 0xFFFFFF, s.disp ? 0xFF0000u : 0xFFFFFFu);
    EXPECT_EQ(bitblts(log) > 0, s.disp != 0);
    EXPECT_TRUE(inked(m, 5, 0)) << "the drawing's line";
  }
  DB_CLOSE(dbcb);
}

}  // namespace
}  // namespace dbcaltest
