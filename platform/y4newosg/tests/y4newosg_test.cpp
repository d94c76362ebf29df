// The graphics output library: the device log line by line, bad input
// skipped, and what the raster puts on a surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

namespace {

// A 200 x 200 surface where one drawing unit is one pixel, y up.
class Osg : public ::testing::Test {
 protected:
  void SetUp() override {
    osgw_reset();
    surface = osgw_surface_create(200, 200);
    ASSERT_NE(surface, 0);
    const double m[9] = {1, 0, 0, 0, -1, 200, 0, 0, 1};
    osgw_set_view(surface, m, 0, 0);
    OSG_ACCESS_STT(surface, 0, &rec);
    OsgLineType solid{};
    OSG_SET_LINE_TYPE(0, 1.0, &solid, &rec);
    std::memset(&font, ' ', sizeof font);
    font.number = 1;
    font.flag = 0;
  }
  void TearDown() override { osgw_reset(); }
  // Pixel at drawing point (x, y) as 0xRRGGBB.
  uint32_t at(double x, double y) const { return osgw_pixel(surface, int32_t(x), int32_t(200 - y)) & 0xFFFFFF; }
  std::vector<std::string> log_lines() {
    osgw_device_log(nullptr);
    std::istringstream in(qortest::read_file(log_path));
    std::vector<std::string> v;
    for (std::string s; std::getline(in, s);) v.push_back(s);
    return v;
  }
  void start_log() { ASSERT_TRUE(osgw_device_log((dir.path() / "device.log").c_str())); log_path = dir.path() / "device.log"; }
  int count_not_white(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (osgw_pixel(surface, x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }
  qortest::TempDir dir;
  std::filesystem::path log_path;
  int32_t surface = 0;
  OsgRecord rec{};
  OsgFont font{};
};

TEST_F(Osg, DeviceLogHasOneExactLinePerCall) {
  start_log();
  OSG_LINE(0.1, 1e-300, -2.5, 1.0 / 3.0, 7, -24, &rec);
  uint8_t text[] = {4, 0x93, 0xB9, 'A', 'b'};  // "道Ab" in code page 932
  OSG_SYMB_EX(text, 1, 2, 3, 4, 0, 2.5, true, 0.8, &font, 12, &rec);
  OSG_BITBLT3(surface, surface, 0, 0, 10, 20, 0, 0);
  auto v = log_lines();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], "OSG_LINE 0.10000000000000001 1e-300 -2.5 0.33333333333333331 7 -24 @1");
  // Reals read back to the same bits.
  EXPECT_EQ(std::strtod("0.33333333333333331", nullptr), 1.0 / 3.0);
  EXPECT_EQ(v[1].rfind("OSG_SYMB_EX \"\xe9\x81\x93" "Ab\" 1 2 3 4 0 2.5 1 0.80000000000000004 #0100", 0), 0u) << v[1];
  EXPECT_EQ(v[1].substr(v[1].size() - 6), " 12 @1");
  EXPECT_EQ(v[2], "OSG_BITBLT3 1 1 0 0 10 20 0 0");
}

// The database number reaches the pen (a record opened after it carries
// it) whether a device log is open or not, also once a log is closed, and
// the log has its line; a reset puts it back to 0.
TEST_F(Osg, DatabaseNumberReachesThePenWithOrWithoutTheLog) {
  for (const bool logged : {false, true, false}) {
    SCOPED_TRACE(logged);
    osgw_device_log(nullptr);
    if (logged) start_log();
    OSG_CURRENT_DBID_SET(logged ? 5 : 3);
    OsgRecord r{};
    OSG_ACCESS_STT(surface, 0, &r);
    EXPECT_EQ(r.dbid, logged ? 5 : 3);
    if (logged) {
      auto v = log_lines();
      ASSERT_EQ(v.size(), 2u);
      EXPECT_EQ(v[0], "OSG_CURRENT_DBID_SET 5");
    }
  }
  osgw_reset();
  OsgRecord r{};
  OSG_ACCESS_STT(0, 0, &r);
  EXPECT_EQ(r.dbid, 0);
}

TEST_F(Osg, BadInputIsSkippedAndLogged) {
  start_log();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  OSG_LINE(10, 10, nan, 10, 0, 1, &rec);
  OSG_CIRCLE(100, 100, inf, 0, 1, &rec);
  OsgRecord stray = rec;
  stray.surface = 999;
  OSG_LINE(10, 10, 190, 190, 0, 1, &stray);
  OSG_LINE(10, 10, 190, 190, 0, 1, nullptr);
  OSG_BITBLT3(999, surface, 0, 0, 10, 10, 0, 0);
  OSG_SYMB_EX(nullptr, 1, 2, 3, 4, 0, 2.5, false, 1, nullptr, 1, &rec);
  OSG_CONTA(-3, nullptr, 0, 1, &rec);
  auto v = log_lines();
  ASSERT_EQ(v.size(), 7u);
  for (const auto& s : v) EXPECT_EQ(s.rfind("skip (", 0), 0u) << s;
  EXPECT_NE(v[0].find("not finite"), std::string::npos);
  EXPECT_NE(v[2].find("unknown surface"), std::string::npos);
  EXPECT_EQ(count_not_white(0, 0, 200, 200), 0);
}

TEST_F(Osg, LinesTakeTheirPaletteColourWidthAndDashes) {
  std::vector<uint8_t> pal(256 * 3, 0);
  pal[3 * 4 + 0] = 10, pal[3 * 4 + 1] = 200, pal[3 * 4 + 2] = 30;  // colour 5
  OSG_COLOR_PALET_SET(1, 256, 3, pal.data());
  OSG_LINE(10, 20.5, 190, 20.5, 0, 5, &rec);
  EXPECT_EQ(at(100, 20.5), 0x0AC81Eu);
  EXPECT_EQ(at(100, 26), 0xFFFFFFu);
  // Width 10 pixels.
  OsgLineType solid{};
  OSG_SET_LINE_TYPE(0, 10, &solid, &rec);
  OSG_LINE(10, 60, 190, 60, 0, -18, &rec);
  EXPECT_EQ(at(100, 63), 0u);
  // Dashes of 5 mm: 18.9 pixels drawn, 18.9 left out.
  OsgLineType dash{};
  dash.number = 2;
  dash.count = 2;
  dash.segs[0] = dash.segs[1] = 5;
  OSG_SET_LINE_TYPE(0, 1, &dash, &rec);
  OSG_LINE(0, 100.5, 200, 100.5, 2, -18, &rec);
  EXPECT_EQ(at(5, 100.5), 0u);
  EXPECT_EQ(at(25, 100.5), 0xFFFFFFu);
  // Style 0 draws solid whatever the dashes.
  OSG_LINE(0, 140.5, 200, 140.5, 0, -18, &rec);
  EXPECT_EQ(at(25, 140.5), 0u);
}

TEST_F(Osg, RegionFillLeavesItsHoleAndHatchStaysInside) {
  auto part_rect = [](double x0, double y0, double x1, double y1, std::vector<std::vector<uint8_t>>& out) {
    double c[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int k = 0; k < 4; ++k) {
      std::vector<uint8_t> p(50, 0);
      int16_t kind = 2;
      std::memcpy(p.data(), &kind, 2);
      std::memcpy(p.data() + 2, c[k], 16);
      std::memcpy(p.data() + 18, c[k + 1], 16);
      out.push_back(p);
    }
  };
  std::vector<std::vector<uint8_t>> outer, hole;
  part_rect(20, 20, 180, 180, outer);
  part_rect(80, 80, 120, 120, hole);
  OSG_FILL_START_RGN(1, -18, -18, 0, &rec);
  OSG_FILL_SHAPE_S(&rec);
  for (auto& p : outer) OSG_FILL_SHAPE_M(p.data(), &rec);
  OSG_FILL_SHAPE_E_FLAME(&rec);
  OSG_FILL_SHAPE_S(&rec);
  for (auto& p : hole) OSG_FILL_SHAPE_M(p.data(), &rec);
  OSG_FILL_SHAPE_E_NUKI(&rec);
  OSG_FILL_END_RGN(&rec);
  EXPECT_EQ(at(50, 50), 0u);
  EXPECT_EQ(at(100, 100), 0xFFFFFFu);
  EXPECT_EQ(at(10, 10), 0xFFFFFFu);

  // A shape begun in transformed drawing stays placed by that transform
  // when the region is filled after the mode was switched off.
  OSG_ERASE(&rec);
  std::vector<std::vector<uint8_t>> small;
  part_rect(0, 0, 10, 10, small);
  const double placed[6] = {2, 0, 0, 2, 100, 100}, none[6] = {1, 0, 0, 1, 0, 0};
  OSG_FILL_START_RGN(1, -18, -18, 0, &rec);
  OSG_SET_VIEW_MODE(placed, 1, &rec);
  OSG_FILL_SHAPE_S(&rec);
  for (auto& p : small) OSG_FILL_SHAPE_M(p.data(), &rec);
  OSG_FILL_SHAPE_E_FLAME(&rec);
  OSG_SET_VIEW_MODE(none, 0, &rec);
  OSG_FILL_END_RGN(&rec);
  EXPECT_EQ(at(115, 115), 0u);
  EXPECT_EQ(at(5, 5), 0xFFFFFFu);

  // Hatch of one family of horizontal lines every 10 units over the
  // right half only.
  OSG_ERASE(&rec);
  uint8_t bound[26] = {};
  std::vector<uint8_t> styles(2 + 55, 0), geo(4 + 32, 0);
  int16_t one = 1, two = 2, col = -18;
  std::memcpy(styles.data(), &one, 2);
  std::memcpy(styles.data() + 2, &col, 2);
  double w = 0.13;
  std::memcpy(styles.data() + 2 + 46, &w, 8);
  styles[2 + 54] = 1;
  std::memcpy(geo.data(), &two, 2);
  std::memcpy(geo.data() + 2, &one, 2);
  double fam[4] = {0, 5.5, 0, 10};
  std::memcpy(geo.data() + 4, fam, 32);
  outer.clear();
  part_rect(100, 20, 180, 180, outer);
  OSG_FILL_START_RGN(-1, 1, -19, 0, &rec);
  OSG_HATCH_PATTERN_SET(bound, styles.data(), geo.data(), &rec);
  OSG_FILL_SHAPE_S(&rec);
  for (auto& p : outer) OSG_FILL_SHAPE_M(p.data(), &rec);
  OSG_FILL_SHAPE_E_FLAME(&rec);
  OSG_FILL_END_RGN(&rec);
  OSG_HATCH_PATTERN_RELEASE(&rec);
  EXPECT_EQ(at(140, 55.5), 0u);         // on a hatch line
  EXPECT_EQ(at(140, 50), 0xFFFFFFu);    // between two
  EXPECT_EQ(at(60, 55), 0xFFFFFFu);     // outside the region
}

TEST_F(Osg, TextsArcsAndCopiesReachTheSurface) {
  uint8_t text[] = {4, 0x93, 0xB9, 0x98, 0x48};  // "道路"
  OSG_SYMB_EX(text, 20, 100, 120, 100, 0, 40, false, 1, &font, -18, &rec);
  EXPECT_GT(count_not_white(20, 60, 110, 100), 100);
  OSG_ERASE(&rec);
  EXPECT_EQ(count_not_white(0, 0, 200, 200), 0);
  OSG_ARC2(100, 100, 50, 0, M_PI / 2, 0, -18, &rec);
  EXPECT_EQ(at(100 + 50 * std::cos(M_PI / 4), 100 + 50 * std::sin(M_PI / 4)), 0u);
  EXPECT_EQ(at(100 - 50 * std::cos(M_PI / 4), 100 - 50 * std::sin(M_PI / 4)), 0xFFFFFFu);
  int32_t other = osgw_surface_create(200, 200);
  OSG_BITBLT3(surface, other, 0, 0, 200, 200, 0, 0);
  EXPECT_EQ(osgw_pixel(other, 100 + 35, 100 - 35) & 0xFFFFFF, 0u);
}

// A text drawn again in the background colour (a moved text's old place)
// leaves no pixel behind, at any angle and size.
TEST_F(Osg, ATextErasedLeavesNoTrace) {
  uint8_t text[] = {6, 0x93, 0xB9, 0x98, 0x48, 'A', 'g'};  // "道路Ag"
  struct Case {
    double angle, height;
  } cases[] = {{0, 40}, {0.3, 9}, {M_PI / 2, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    OSG_SYMB_EX(text, 30, 100, 150, 100, c.angle, c.height, false, 1, &font, -18, &rec);
    ASSERT_GT(count_not_white(0, 0, 200, 200), 0);
    OSG_SYMB_EX(text, 30, 100, 150, 100, c.angle, c.height, false, 1, &font, -19, &rec);
    EXPECT_EQ(count_not_white(0, 0, 200, 200), 0);
  }
}

// A window given another size keeps its surfaces, blank at the new size.
TEST(OsgWindows, AResizedWindowKeepsItsSurfaces) {
  osgw_reset();
  ASSERT_NE(osgw_window_create(1, 64, 48), 0);
  const int32_t a = osgw_window_surface(1, 0), b = osgw_window_surface(1, 1);
  ASSERT_TRUE(osgw_window_resize(1, 100, 30));
  EXPECT_EQ(osgw_window_surface(1, 0), a);
  EXPECT_EQ(osgw_window_surface(1, 1), b);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(osgw_surface_size(b, &w, &h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 30);
  ASSERT_TRUE(osgw_window_size(1, &w, &h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(osgw_pixel(a, 99, 29) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_FALSE(osgw_window_resize(1, 0, 30));
  EXPECT_FALSE(osgw_window_resize(2, 10, 10));
  osgw_reset();
}

TEST(OsgWindows, WindowsHaveTwoSurfacesAndASize) {
  osgw_reset();
  int32_t h = osgw_window_create(3, 640, 480);
  ASSERT_NE(h, 0);
  EXPECT_EQ(osgw_window_handle(3), h);
  int32_t a = osgw_window_surface(3, 0), b = osgw_window_surface(3, 1);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(a, b);
  int32_t w = 0, hh = 0;
  ASSERT_TRUE(osgw_client_rect(h, &w, &hh));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(hh, 480);
  EXPECT_FALSE(osgw_window_size(4, &w, &hh));
  EXPECT_EQ(osgw_window_create(7, 10, 10), 0);
  qortest::TempDir dir;
  auto png = dir.path() / "w.png";
  ASSERT_TRUE(osgw_write_png(a, png.c_str()));
  EXPECT_EQ(qortest::read_file(png).substr(1, 3), "PNG");
  osgw_window_destroy(3);
  EXPECT_EQ(osgw_window_surface(3, 0), 0);
  osgw_reset();
}

}  // namespace
