// Scaled copies of raster images and the pixels of a surface as an image.
#include <gtest/gtest.h>

#include <vector>

#include "y4newosg/y4newosg.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

class Bitblt : public ::testing::Test {
 protected:
  void SetUp() override {
    osgw_reset();
    src = osgw_surface_create(90, 30);
    dst = osgw_surface_create(40, 20);
    ASSERT_NE(src, 0);
    ASSERT_NE(dst, 0);
    // A white image with one-pixel black lines: row 10 across, column 44
    // down.
    std::vector<uint32_t> px(90 * 30, kWhite);
    for (int x = 0; x < 90; ++x) px[size_t(10 * 90 + x)] = kBlack;
    for (int y = 0; y < 30; ++y) px[size_t(y * 90 + 44)] = kBlack;
    ASSERT_TRUE(osgw_surface_put_argb(src, 0, 0, 90, 30, px.data(), 90));
  }
  void TearDown() override { osgw_reset(); }
  int32_t src = 0, dst = 0;
};

// Reduced by three, a monochrome copy keeps both one-pixel lines; a colour
// copy takes the first pixel of each span and loses them.
TEST_F(Bitblt, MonochromeReductionKeepsThinLines) {
  OSG_BITBLT(src, dst, 0, 0, 90, 30, 0, 0, 30, 10);
  EXPECT_EQ(osgw_pixel(dst, 5, 3), kBlack);   // row 10 -> row 3
  EXPECT_EQ(osgw_pixel(dst, 14, 7), kBlack);  // column 44 -> column 14
  EXPECT_EQ(osgw_pixel(dst, 5, 4), kWhite);
  EXPECT_EQ(osgw_pixel(dst, 35, 3), kWhite);  // outside the target rectangle: untouched
  OSG_BITBLTCOLOR(src, dst, 0, 0, 90, 30, 0, 10, 30, 10);
  EXPECT_EQ(osgw_pixel(dst, 5, 13), kWhite);  // row 9..11 -> first pixel row 9
  EXPECT_EQ(osgw_pixel(dst, 14, 17), kWhite);
}

// With the monochrome switch the dark pixels take the plane colour and the
// light ones leave the target as it was.
TEST_F(Bitblt, PlaneColourPaintsOnlyTheDarkPixels) {
  std::vector<uint32_t> grey(40 * 20, 0xFF808080u);
  osgw_surface_put_argb(dst, 0, 0, 40, 20, grey.data(), 40);
  OSG_PLANECHANGE4MONO2COLORRGB(255, 0, 0);
  OSG_BITBLT2(src, dst, 0, 0, 90, 30, 0, 0, 90, 30, true);
  EXPECT_EQ(osgw_pixel(dst, 5, 10), 0xFFFF0000u);
  EXPECT_EQ(osgw_pixel(dst, 5, 11), 0xFF808080u);
  OSG_BITBLT2(src, dst, 0, 0, 90, 30, 0, 0, 90, 30, false);  // without it: a plain copy
  EXPECT_EQ(osgw_pixel(dst, 5, 11), kWhite);
}

// Copies partly outside either surface change only what lies inside;
// empty or unknown ones change nothing.
TEST_F(Bitblt, CopiesAreClippedToBothSurfaces) {
  OSG_BITBLT(src, dst, 80, 5, 20, 10, 30, 15, 20, 10);  // source runs out at x 90, target at 40 x 20
  EXPECT_EQ(osgw_pixel(dst, 34, 19), kWhite);
  EXPECT_EQ(osgw_pixel(dst, 29, 15), kWhite);
  OSG_BITBLT(src, dst, 0, 0, 0, 10, 0, 0, 10, 10);
  OSG_BITBLT(src, 999, 0, 0, 10, 10, 0, 0, 10, 10);
  OSG_BITBLT(src, dst, -50, -50, 10, 10, 0, 0, 10, 10);
  EXPECT_EQ(osgw_pixel(dst, 0, 0), kWhite);
  uint32_t out[4] = {1, 1, 1, 1};
  EXPECT_TRUE(osgw_surface_get_argb(src, 88, 29, 2, 2, out, 2));
  EXPECT_EQ(out[0], kWhite);
  EXPECT_EQ(out[2], 0u);  // below the image
  EXPECT_FALSE(osgw_surface_get_argb(999, 0, 0, 1, 1, out, 1));
  EXPECT_FALSE(osgw_surface_put_argb(src, 0, 0, 4, 1, out, 2));  // stride shorter than a row
}

}  // namespace
