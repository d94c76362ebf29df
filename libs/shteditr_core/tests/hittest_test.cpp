#include "shteditr_core/hittest.h"

#include <gtest/gtest.h>

#include "page_fixture.h"
#include "y4cdocio/y4cdocio.h"

using namespace shted;

TEST(HitRect, ToleranceCornersAndEdges) {
  const int32_t t = 10;
  struct Case {
    int x, y;
    bool hit;
    uint8_t code;
  } cases[] = {
      {500, 90, true, kHitTop},        // exactly t above the top edge
      {500, 89, false, 0},             // t + 1 above
      {1010, 500, true, kHitRight},    // exactly t right of the right edge
      {1011, 500, false, 0},
      {105, 95, true, kHitTopLeft},    // near a corner and two edges: the corner
      {1000, 1000, true, kHitBottomRight},
      {990, 100, true, kHitTopRight},
      {100, 1005, true, kHitBottomLeft},
      {500, 500, true, kHitInside},
      {100, 500, true, kHitLeft},
      {500, 1000, true, kHitBottom},
  };
  for (const Case& c : cases) {
    uint8_t hit = 99;
    EXPECT_EQ(HitRect({c.x, c.y}, t, 1000, 1000, 100, 100, hit), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(hit, c.code) << c.x << "," << c.y;
    }
  }
  // An item 2t high: near both the top and the bottom edge, the top wins.
  uint8_t hit = 0;
  ASSERT_TRUE(HitRect({500, 110}, t, 100, 100, 1000, 120, hit));
  EXPECT_EQ(hit, kHitTop);
}

TEST(HitRect, SegmentsAndInsideTests) {
  EXPECT_TRUE(HitSegment({50, 10}, 10, 0, 0, 100, 0));
  EXPECT_FALSE(HitSegment({50, 11}, 10, 0, 0, 100, 0));
  EXPECT_TRUE(HitSegment({110, 0}, 10, 0, 0, 100, 0));   // square cap
  EXPECT_FALSE(HitSegment({111, 0}, 10, 0, 0, 100, 0));
  EXPECT_TRUE(HitSegment({50, 50}, 1, 100, 100, 0, 0));  // drawn backwards, diagonal
  EXPECT_TRUE(RectInside({0, 0}, {100, 100}, 100, 100, 0, 0));
  EXPECT_TRUE(RectInside({100, 100}, {0, 0}, 10, 10, 20, 20));
  EXPECT_FALSE(RectInside({0, 0}, {100, 100}, 10, 10, 101, 20));
}

TEST(PickPageItem, LastDrawnFirstAndLines) {
  shtedtest::Page pg;
  uint16_t below = pg.text(100, 100, 600, 300);
  uint16_t above = pg.free_cell(400, 200, 900, 500);
  uint16_t dot = pg.figure(1, 1500, 1500, 1500, 1500);  // a zero-length line
  uint16_t line = pg.figure(1, 1000, 1000, 1400, 1000);
  uint8_t hit = 0;
  uint16_t ref = 0;
  ASSERT_TRUE(PickPageItem({500, 250}, 10, &pg.doc, hit, ref));
  EXPECT_EQ(ref, above);
  EXPECT_EQ(hit, kHitInside);
  ASSERT_TRUE(PickPageItem({200, 200}, 10, &pg.doc, hit, ref));
  EXPECT_EQ(ref, below);
  ASSERT_TRUE(PickPageItem({1505, 1495}, 10, &pg.doc, hit, ref));
  EXPECT_EQ(ref, dot);
  EXPECT_EQ(hit, kHitTopLeft);
  EXPECT_FALSE(PickPageItem({1512, 1500}, 10, &pg.doc, hit, ref));
  ASSERT_TRUE(PickPageItem({1200, 1008}, 10, &pg.doc, hit, ref));
  EXPECT_EQ(ref, line);
  EXPECT_EQ(hit, kHitInside);
  ASSERT_TRUE(PickPageItem({1402, 1000}, 10, &pg.doc, hit, ref));
  EXPECT_EQ(hit, kHitBottomRight);
  // An item removed after it was picked is no longer there to hit.
  ASSERT_EQ(CdaDeletePageData(&pg.doc, above), 0);
  ASSERT_TRUE(PickPageItem({500, 250}, 10, &pg.doc, hit, ref));
  EXPECT_EQ(ref, below);
  uint16_t refs[8];
  int32_t n = 0;
  ASSERT_TRUE(CollectItemsInRect({0, 0}, {1450, 1100}, &pg.doc, 8, refs, n));
  ASSERT_EQ(n, 2);
  EXPECT_EQ(refs[0], below);
  EXPECT_EQ(refs[1], line);
  ASSERT_TRUE(CollectItemsInRect({0, 0}, {1450, 1100}, &pg.doc, 1, refs, n));
  EXPECT_EQ(n, 1);
}

TEST(PickChartPart, CellsLinesAndHiddenLines) {
  shtedtest::Page pg;
  // 3 rows x 3 columns of 100 x 50 at (1000, 1000).
  uint16_t ch = pg.chart(1000, 1000, 1300, 1150, 3, 3);
  CdaLineAttr none{};
  ASSERT_EQ(CdaPutChartHline(&pg.doc, ch, 1, 2, &none), 0);  // below row 1, column 2: hidden
  int32_t col = 0, row = 0;
  uint8_t kind = 9;
  struct Case {
    int x, y;
    bool line_only;
    int col, row;
    uint8_t kind;
  } cases[] = {
      {1150, 1075, false, 2, 2, kPartCell},
      {1050, 1050, false, 1, 1, kPartHLine},   // visible inner line below row 1
      {1150, 1050, false, 2, 1, kPartCell},    // hidden inner line: the cell above it
      {1150, 1050, true, 2, 1, kPartHLine},    // line-only: always a line
      {1150, 1000, false, 2, 0, kPartHLine},   // outer border
      {1100, 1075, false, 1, 2, kPartVLine},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(PickChartPart({c.x, c.y}, 3, c.line_only, col, row, kind, ch, &pg.doc)) << c.x << "," << c.y;
    EXPECT_EQ(kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
  // In line-only mode the inside of a cell is no hit.
  ASSERT_TRUE(PickChartPart({1150, 1075}, 3, true, col, row, kind, ch, &pg.doc));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  // A merged area answers with its owner cell.
  ASSERT_EQ(qor::cda::merge_cells(&pg.doc, ch, 2, 2, 3, 3), 0);
  uint16_t found = 0;
  ASSERT_TRUE(PickChartAt({1250, 1125}, 3, false, col, row, kind, found, &pg.doc));
  EXPECT_EQ(found, ch);
  EXPECT_EQ(kind, kPartCell);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 2);
  int32_t r1, c1, r2, c2;
  ChartCellSpan(&pg.doc, ch, 1, 3, 2, 2, r1, c1, r2, c2);
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(c1, 2);
  EXPECT_EQ(r2, 3);
  EXPECT_EQ(c2, 3);
}

TEST(Marks, DrawingTwiceLeavesTheImage) {
  shtedtest::Page pg;
  uint16_t refs[] = {pg.chart(100, 100, 700, 400, 3, 3), pg.text(800, 100, 1200, 200),
                     pg.free_cell(800, 300, 1200, 500), pg.figure(1, 100, 600, 900, 900),
                     pg.figure(2, 1000, 600, 1300, 900)};
  auto img = shtgfx::CairoPort::image(600, 400);
  ASSERT_TRUE(img);
  img->fill_rect(50, 50, 300, 200, 0x336699);  // something under the marks
  auto pixels = [&] {
    std::vector<uint32_t> v;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x) v.push_back(img->pixel(x, y));
    return v;
  };
  const auto before = pixels();
  for (uint16_t ref : refs) DrawItemFrame(*img, {100, 100}, &pg.doc, ref, 1.0);
  InvertCellRange(*img, {100, 100}, &pg.doc, 3, 2, 1, 1, refs[0], 1.0);
  InvertCellRange(*img, {100, 100}, &pg.doc, 0, 0, 0, 0, refs[2], 1.0);
  DrawMovedItemFrame(*img, {100, 100}, {7, 9}, refs[3], &pg.doc, 1.0);
  EXPECT_NE(pixels(), before);
  for (uint16_t ref : refs) DrawItemFrame(*img, {100, 100}, &pg.doc, ref, 1.0);
  InvertCellRange(*img, {100, 100}, &pg.doc, 3, 2, 1, 1, refs[0], 1.0);
  InvertCellRange(*img, {100, 100}, &pg.doc, 0, 0, 0, 0, refs[2], 1.0);
  DrawMovedItemFrame(*img, {100, 100}, {7, 9}, refs[3], &pg.doc, 1.0);
  EXPECT_EQ(pixels(), before);
  // An item that no longer exists draws nothing.
  ASSERT_EQ(CdaDeletePageData(&pg.doc, refs[1]), 0);
  DrawItemFrame(*img, {100, 100}, &pg.doc, refs[1], 1.0);
  InvertCellRange(*img, {100, 100}, &pg.doc, 0, 0, 9, 9, refs[0], 1.0);
  EXPECT_EQ(pixels(), before);
}
