/*
 * Tests the selection buffer on pages built by a fixture: which entries it keeps, the marks it
 * draws, and how moving, resizing, attribute changes and deletion reach the stored items. Entries
 * are numbered from 1; each names an item by its data number, and its row and column fields are
 * zero for a whole item. The document tests select through the buffer, let it act, then read the
 * records back with the Cda calls. Marks are checked by comparing whole images.
 */
#include "shteditr_core/editbuff.h"

#include <gtest/gtest.h>

#include <cstring>

#include "page_fixture.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"

using namespace shted;

namespace {

SelEntry item(uint16_t ref) { return SelEntry{ref, 0, 0, 0, 0}; }
// A single cell leaves r2 and c2 at 0, so cells(ch1, 3, 3) means row 3, column 3 alone.
SelEntry cells(uint16_t ref, uint16_t r1, uint16_t c1, uint16_t r2 = 0, uint16_t c2 = 0) {
  return SelEntry{ref, r1, c1, r2, c2};
}

}  // namespace

TEST(EditBuff, EntriesAcrossPagesAndCapacity) {
  TEditBuff b;
  // Append answers with the position of the new entry, so i serves as both the reference and the
  // expected result.
  for (int i = 1; i <= TEditBuff::kMaxEntries; ++i) ASSERT_EQ(b.Append(item(uint16_t(i))), i);
  EXPECT_EQ(b.Append(item(1)), 0);  // full: refused
  EXPECT_EQ(b.Find(item(129)), 129);
  b.Remove(1);
  // Removing entry 1 moves the later ones down by one: reference 129 goes from position 129 to
  // 128.
  EXPECT_EQ(b.GetEntry(128, false).DataId, 129);
  EXPECT_EQ(b.GetCount(), TEditBuff::kMaxEntries - 1);
  b.PutEntry(1, cells(7, 5, 6, 2, 3));
  // With true the corners are put in order: rows 5 to 2 become 2 to 5 and columns 6 to 3 become 3
  // to 6.
  SelEntry e = b.GetEntry(1, true);
  EXPECT_EQ(e, cells(7, 2, 3, 5, 6));
  EXPECT_EQ(b.GetEntry(1, false), e);  // written back ordered
  // Position 0 lies before the first entry and gives an empty one.
  EXPECT_EQ(b.GetEntry(0, false), SelEntry{});
}

TEST(EditBuff, SelectingMarksOnceAndReplacesOtherCharts) {
  shtedtest::Page pg;
  uint16_t t1 = pg.text(100, 100, 500, 200);
  uint16_t ch1 = pg.chart(100, 300, 700, 600, 3, 3);
  uint16_t ch2 = pg.chart(100, 700, 700, 1000, 3, 3);
  auto img = shtgfx::CairoPort::image(400, 400);
  auto pixels = [&] {
    std::vector<uint32_t> v;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) v.push_back(img->pixel(x, y));
    return v;
  };
  const auto blank = pixels();
  TEditBuff b;
  b.Canvas = img.get();
  b.PaperOrigin = {100, 100};
  b.Select(&pg.doc, kModeItems, item(t1));
  const auto once = pixels();
  b.Select(&pg.doc, kModeItems, item(t1));  // twice: one entry, one frame
  EXPECT_EQ(b.GetCount(), 1);
  // Drawing a frame a second time would cancel the first, so an unchanged image shows that the
  // repeated Select drew nothing that stayed.
  EXPECT_EQ(pixels(), once);
  b.Toggle(&pg.doc, kModeItems, item(t1));
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_EQ(pixels(), blank);
  // Cells: a range of another chart replaces the selection; the marks
  // follow.
  b.Select(&pg.doc, kModeCells, cells(ch1, 1, 1, 2, 2));
  b.Select(&pg.doc, kModeCells, cells(ch1, 3, 3));
  b.Select(&pg.doc, kModeCells, cells(ch1, 1, 1, 2, 2));  // again: moves to the end
  // The repeated range is not added again: the single cell moves down to position 1 and the range
  // takes position 2.
  ASSERT_EQ(b.GetCount(), 2);
  EXPECT_EQ(b.GetEntry(2, false), cells(ch1, 1, 1, 2, 2));
  b.Select(&pg.doc, kModeCells, cells(ch2, 2, 2));
  ASSERT_EQ(b.GetCount(), 1);
  EXPECT_EQ(b.GetEntry(1, false).DataId, ch2);
  // The last entry grows from cell 2,2 to the whole 3 x 3 chart. Its old mark has to be taken back
  // too, or the image would not be blank after Clear.
  b.SetLastRange(&pg.doc, 1, cells(ch2, 1, 1, 3, 3));
  EXPECT_EQ(b.GetEntry(1, false), cells(ch2, 1, 1, 3, 3));
  b.Clear(&pg.doc);
  EXPECT_EQ(pixels(), blank);
}

TEST(EditBuff, MoveKeepsItemsOnThePaper) {
  shtedtest::Page pg;
  uint16_t near_left = pg.text(50, 500, 150, 600);
  uint16_t inner = pg.free_cell(1000, 500, 1200, 600);
  TEditBuff b;
  b.PaperOrigin = {100, 100};
  b.Select(&pg.doc, kModeItems, item(near_left));
  b.Select(&pg.doc, kModeItems, item(inner));
  // 300 dots left at zoom 1 is about 79 mm: the text would lie wholly
  // left of the paper and stays; the free cell moves.
  int32_t x0 = 0, x1 = 0, unused = 0;
  // The expected shift is the difference of two converted points, so any fixed offset in the
  // conversion cancels out.
  mzTopz(1.0, 400, 0, &x0, &unused);
  mzTopz(1.0, 100, 0, &x1, &unused);
  const int32_t dx = x0 - x1;
  // The drag runs from dot 400 back to dot 100. The text's right edge would go from 150 to about
  // -640, while the free cell's left edge only goes from 1000 to about 210.
  b.ApplyMove(&pg.doc, {400, 100}, false, {100, 100});
  CdaTextRec rec{};
  char text[256];
  ASSERT_EQ(CdaGetText(&pg.doc, near_left, &rec, text), 0);
  EXPECT_EQ(rec.left, 50);
  ASSERT_EQ(CdaGetFreCell(&pg.doc, inner, &rec, text), 0);
  EXPECT_EQ(rec.left, 1000 - dx);
  EXPECT_EQ(rec.right, 1200 - dx);
  // An entry whose item was deleted is skipped.
  ASSERT_EQ(CdaDeletePageData(&pg.doc, near_left), 0);
  b.ApplyMove(&pg.doc, {100, 100}, false, {110, 100});
  int32_t l, t, r, bt;
  ASSERT_TRUE(b.Bounds(&pg.doc, l, t, r, bt));
  // Both moves were purely horizontal, so the top of the remaining free cell is still 500.
  EXPECT_EQ(t, 500);
}

TEST(EditBuff, ResizeLimits) {
  shtedtest::Page pg;
  uint16_t ch = pg.chart(1000, 1000, 1300, 1150, 3, 3);  // rows of 50
  uint16_t tx = pg.text(100, 100, 500, 200, "abc", 1);
  TEditBuff b;
  b.Select(&pg.doc, kModeItems, item(ch));
  // The top edge far downwards: the first row stays 1 mm high.
  b.ApplyResize(&pg.doc, kHitTop, false, {0, 400});
  uint16_t h = 0;
  ASSERT_EQ(CdaGetChartRHight(&pg.doc, ch, 1, &h), 0);
  // The drag asks for far more than the row's height of 50, so the row gives up only 40 and keeps
  // 10. The top edge therefore stops at 1040 and the bottom edge stays at 1150.
  EXPECT_EQ(h, 10);
  CdaChartInf ci{};
  ASSERT_EQ(CdaGetChartInf(&pg.doc, ch, &ci), 0);
  EXPECT_EQ(ci.top, 1040);
  EXPECT_EQ(ci.bottom, 1150);
  // A horizontal text with its top handle: nothing changes.
  b.Clear(&pg.doc);
  b.Select(&pg.doc, kModeItems, item(tx));
  b.ApplyResize(&pg.doc, kHitTop, false, {0, 40});
  CdaTextRec rec{};
  char text[256];
  ASSERT_EQ(CdaGetText(&pg.doc, tx, &rec, text), 0);
  EXPECT_EQ(rec.top, 100);
  b.ApplyResize(&pg.doc, kHitRight, false, {40, 0});
  ASSERT_EQ(CdaGetText(&pg.doc, tx, &rec, text), 0);
  // The right handle does act on the same text, so the refusal above belongs to the handle and not
  // to the item.
  EXPECT_GT(rec.right, 500);
}

TEST(EditBuff, CommonAttributesAndApply) {
  shtedtest::Page pg;
  uint16_t a = pg.text(100, 100, 500, 200, "abc", 1, "ＭＳ ゴシック", 10);
  uint16_t b2 = pg.text(100, 300, 500, 400, "de", 1, "ＭＳ 明朝", 30);
  uint16_t fig = pg.figure(2, 600, 600, 900, 900);
  TEditBuff b;
  b.Select(&pg.doc, kModeItems, item(a));
  b.Select(&pg.doc, kModeItems, item(b2));
  b.Select(&pg.doc, kModeItems, item(fig));
  bool line_found = false, text_found = false;
  CdaCellAttr attr{};
  CdaLineAttr line{};
  b.CommonItemAttributes(&pg.doc, line_found, attr, text_found, line);
  ASSERT_TRUE(text_found);
  ASSERT_TRUE(line_found);
  // The two texts have different faces, so the common face comes back empty, while a value they
  // share is passed on.
  EXPECT_EQ(attr.face[0], 0);
  EXPECT_EQ(attr.margin_left, 10);
  EXPECT_EQ(attr.size, 100);  // the same in both
  EXPECT_EQ(line.width, 5);
  // One attribute written into every text; the frame follows the size.
  CdaCellAttr big = DefaultCellAttr();
  big.size = 200;
  b.ApplyAttribute(&pg.doc, 6, line, big);
  CdaTextRec rec{};
  char text[256];
  ASSERT_EQ(CdaGetText(&pg.doc, a, &rec, text), 0);
  EXPECT_EQ(cda_text_attr(rec).size, 200);
  EXPECT_STREQ(cda_text_attr(rec).face, "ＭＳ ゴシック");
  // Cells of a chart: the common attribute, then deleting their texts.
  uint16_t ch = pg.chart(1000, 1000, 1300, 1150, 3, 3);
  CdaCellAttr ca{};
  // Read first, so that ca holds the cell's own attribute when the text is written back with it.
  ASSERT_EQ(CdaGetChartCell(&pg.doc, ch, 1, 1, &ca, text), 0);
  ASSERT_EQ(CdaPutChartCell(&pg.doc, ch, 1, 1, &ca, "x"), 0);
  b.Select(&pg.doc, kModeCells, cells(ch, 1, 1, 2, 2));
  ASSERT_TRUE(b.CommonCellAttributes(&pg.doc, attr));
  b.DeleteSelected(&pg.doc);
  EXPECT_EQ(b.GetCount(), 0);
  // In cell mode only the texts go: the chart is still there to be read, and its cell is empty.
  ASSERT_EQ(CdaGetChartCell(&pg.doc, ch, 1, 1, &ca, text), 0);
  EXPECT_STREQ(text, "");
}
