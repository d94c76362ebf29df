#include <gtest/gtest.h>

#include "bmp_fixture.h"
#include "prntools/raster_run.h"

TEST(RasterRun, ParameterFileFieldsAndTrimming) {
  qortest::TempWorkspace ws;
  bmpfix::save("C:\\P\\R.PRM",
               "C:\\OUT\\PAGE.BMP\r\n 12 -7\n 1 ,,　A3 ,\t5\t,　ＬＢＰ　, 6,7 ,8,text, 9 \n");
  TqdRasterParams p{};
  ASSERT_EQ(TqdRaster_ReadParams("C:\\P\\R.PRM", &p), 1);
  EXPECT_STREQ(p.bitmap, "C:\\OUT\\PAGE.BMP");
  EXPECT_EQ(p.off_x, 12);
  EXPECT_EQ(p.off_y, -7);
  EXPECT_EQ(p.mode, 1);
  EXPECT_STREQ(p.pass.text2, "A3");
  EXPECT_EQ(p.pass.int3, 5);
  EXPECT_STREQ(p.pass.text4, "ＬＢＰ");
  EXPECT_EQ(p.pass.int7, 8);
  EXPECT_STREQ(p.pass.text8, "text");
  EXPECT_EQ(p.pass.int9, 9);

  // Fields the line lacks read as its last field; line 2 missing: 0 0.
  bmpfix::save("C:\\P\\S.PRM", "X.BMP\n\n0,A4\n");
  ASSERT_EQ(TqdRaster_ReadParams("C:\\P\\S.PRM", &p), 1);
  EXPECT_EQ(p.off_x, 0);
  EXPECT_EQ(p.mode, 0);
  EXPECT_STREQ(p.pass.text8, "A4");
  EXPECT_EQ(p.pass.int9, 0);
  EXPECT_EQ(TqdRaster_ReadParams("C:\\P\\NONE.PRM", &p), 0);
  EXPECT_STREQ(p.bitmap, "");
}

TEST(RasterRun, TilesMarginsAndDepths) {
  int32_t across = 0, down = 0;
  TqdRaster_TileCounts(9001, 4500, &across, &down);
  EXPECT_EQ(across, 3);
  EXPECT_EQ(down, 1);
  TqdTile t{};
  TqdRaster_TilePlan(9001, 4500, 2, 0, 0, 1, &t);
  EXPECT_EQ(t.x1, 0);  // the last tile is one pixel wide
  EXPECT_EQ(t.y1, 4499);
  EXPECT_EQ(t.width, 1);
  EXPECT_EQ(t.bits, 1);
  TqdRaster_TilePlan(9001, 4500, 0, 0, 1, 3, &t);
  EXPECT_EQ(t.margin, 10);
  EXPECT_EQ(t.width, 4520);
  EXPECT_EQ(t.bits, 8);
  for (auto [colours, bits] : {std::pair{0, 1}, {1, 1}, {2, 8}, {255, 8}, {256, 24}}) {
    TqdRaster_TilePlan(100, 100, 0, 0, 0, colours, &t);
    EXPECT_EQ(t.bits, bits) << colours;
  }
  TqdRaster_TileCounts(0, 10, &across, &down);
  EXPECT_EQ(across, 0);
}
