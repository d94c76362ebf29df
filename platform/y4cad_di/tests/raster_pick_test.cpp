// The raster pick on a surface of the graphics library: the answer is a
// set pixel inside the radius with no set pixel nearer (checked against
// every pixel of the surface).
#include <gtest/gtest.h>

#include "y4cad_di/y4cad_di.h"
#include "y4newosg/y4newosg.h"

namespace {

constexpr uint32_t kPaper = 0xFFFFFF;

struct RasterPick : ::testing::Test {
  int32_t s = 0;
  void SetUp() override {
    osgw_reset();
    s = osgw_surface_create(40, 30);
    ASSERT_NE(s, 0);
  }
  void TearDown() override { osgw_reset(); }
  // a dark dot about pixel (x, y), rows from the top
  void dot(int32_t x, int32_t y) {
    OsgRecord rec{};
    OSG_ACCESS_STT(s, 0, &rec);
    OSG_POINT(x + 0.5, y + 0.5, -11, &rec);
  }
  bool set(int32_t x, int32_t y) { return (osgw_pixel(s, x, y) & 0xFFFFFF) != kPaper; }
  // the squared distance of the nearest set pixel, -1 none
  int64_t nearest(int32_t x, int32_t y) {
    int64_t best = -1;
    for (int32_t j = 0; j < 30; ++j)
      for (int32_t i = 0; i < 40; ++i) {
        const int64_t d = int64_t(i - x) * (i - x) + int64_t(j - y) * (j - y);
        if (set(i, j) && (best < 0 || d < best)) best = d;
      }
    return best;
  }
};

TEST_F(RasterPick, NearestSetPixelInsideTheRadius) {
  int32_t px = -1, py = -1;
  EXPECT_EQ(DBENG_RASTER_PICK(s, kPaper, 10, 10, 5, &px, &py), 1);  // all paper
  dot(18, 10);
  dot(10, 26);
  const int64_t best = nearest(10, 10);
  ASSERT_GT(best, 4);
  ASSERT_LE(best, 64);
  ASSERT_EQ(DBENG_RASTER_PICK(s, kPaper, 10, 10, 8, &px, &py), 0);
  EXPECT_TRUE(set(px, py));
  EXPECT_EQ(int64_t(px - 10) * (px - 10) + int64_t(py - 10) * (py - 10), best);
  EXPECT_EQ(DBENG_RASTER_PICK(s, kPaper, 10, 10, 2, &px, &py), 1);  // beyond the radius
  // the point outside the surface, a dot at its edge
  dot(39, 0);
  ASSERT_EQ(DBENG_RASTER_PICK(s, kPaper, 42, -1, 4, &px, &py), 0);
  EXPECT_TRUE(set(px, py));
  EXPECT_GE(px, 37);
  EXPECT_EQ(DBENG_RASTER_PICK(s + 100, kPaper, 10, 10, 5, &px, &py), 2);
  EXPECT_EQ(DBENG_RASTER_PICK(s, kPaper, 10, 10, -1, &px, &py), 2);
}

}  // namespace
