// Device contexts: not-XOR and copy lines, pens, the log.
#include <gtest/gtest.h>

#include <vector>

#include "qortest/tempdir.h"
#include "y4newosg/device.h"

namespace {

// Takes the size from the context itself, so a whole bitmap can be compared with an earlier copy
// by ==.
std::vector<uint32_t> pixels(int32_t dc) {
  int32_t w = 0, h = 0;
  osgdc_size(dc, &w, &h);
  std::vector<uint32_t> px(size_t(w) * h);
  osgdc_get_pixels(dc, px.data());
  return px;
}

TEST(DeviceContext, LinesLeaveTheirLastPixelOutAndNotXorCancels) {
  qortest::TempWorkspace ws;
  int32_t dc = osgdc_create(20, 10);
  ASSERT_GT(dc, 0);
  const auto white = pixels(dc);
  int32_t pen = osgdc_create_pen(0, 0, 0x000006);
  int32_t stock = osgdc_select_pen(dc, pen);
  EXPECT_EQ(stock, OSGDC_STOCK_BLACK_PEN);
  EXPECT_EQ(osgdc_set_rop2(dc, OSGDC_R2_NOTXORPEN), OSGDC_R2_COPYPEN);
  // A refused mode returns 0 instead of the previous mode, and the mode set before stays in force.
  EXPECT_EQ(osgdc_set_rop2(dc, 7), 0);  // refused
  EXPECT_EQ(osgdc_rop2(dc), OSGDC_R2_NOTXORPEN);
  // A path of three joined lines, one running far outside the bitmap.
  auto path = [&] {
    // Each line starts where the one before ended. Were end pixels painted too, (10, 2) would be
    // hit twice and cancel back to white.
    osgdc_move_to(dc, 2, 2, nullptr, nullptr);
    osgdc_line_to(dc, 10, 2);
    osgdc_line_to(dc, 10, 8);
    osgdc_line_to(dc, -2000000000, 8);
  };
  // Not-XOR over white gives the pen's own colour: ~(0x000006 ^ 0xFFFFFF) is 0x000006 in 24 bits.
  path();
  EXPECT_EQ(osgdc_pixel(dc, 2, 2), 0x000006u);
  EXPECT_EQ(osgdc_pixel(dc, 10, 2), 0x000006u);  // drawn once, by the second line
  EXPECT_EQ(osgdc_pixel(dc, 0, 8), 0x000006u);
  EXPECT_EQ(osgdc_pixel(dc, 11, 2), 0x00FFFFFFu);
  // Moves are not logged, only the three lines.
  EXPECT_EQ(osgdc_log_count(dc), 3);
  OsgDcLine l{};
  // Index 2 is the third line, logged with its end as given, not clipped to the bitmap.
  ASSERT_TRUE(osgdc_log_get(dc, 2, &l));
  EXPECT_EQ(l.x1, 10);
  EXPECT_EQ(l.x2, -2000000000);
  EXPECT_EQ(l.rop2, OSGDC_R2_NOTXORPEN);
  EXPECT_EQ(l.colour, 0x000006u);
  // The second pass meets its own colour, ~(6 ^ 6) = 0xFFFFFF, so every pixel returns to white.
  path();
  EXPECT_EQ(pixels(dc), white);
  // Copy mode paints the pen's colour.
  osgdc_set_rop2(dc, OSGDC_R2_COPYPEN);
  path();
  path();
  EXPECT_EQ(osgdc_pixel(dc, 5, 2), 0x000006u);
}

TEST(DeviceContext, PensAreDeletedOnlyWhenFree) {
  qortest::TempWorkspace ws;
  int32_t dc = osgdc_create(4, 4);
  int32_t a = osgdc_create_pen(0, 0, 0x0000FF), b = osgdc_create_pen(0, 0, 0x00FF00);
  EXPECT_FALSE(osgdc_delete_pen(OSGDC_STOCK_BLACK_PEN));
  osgdc_select_pen(dc, a);
  EXPECT_FALSE(osgdc_delete_pen(a));  // selected
  // Selecting b hands back a, which is then free to be deleted.
  EXPECT_EQ(osgdc_select_pen(dc, b), a);
  EXPECT_TRUE(osgdc_delete_pen(a));
  EXPECT_FALSE(osgdc_pen_exists(a));
  EXPECT_EQ(osgdc_select_pen(dc, a), 0);  // gone: nothing changes
  EXPECT_EQ(osgdc_current_pen(dc), b);
  EXPECT_EQ(osgdc_create(0, 4), 0);
  EXPECT_EQ(osgdc_create(4097, 4), 0);
  // Colours use 24 bits (white reads 0x00FFFFFF), so this value cannot be mistaken for a pixel.
  EXPECT_EQ(osgdc_pixel(dc + 100, 0, 0), 0xFFFFFFFFu);  // no such context
}

}  // namespace
