#include "shteditr_core/clip_text.h"

#include <gtest/gtest.h>

#include "page_fixture.h"
#include "y4cdocio/y4cdocio.h"

using namespace shted;

namespace {

void put(CdaDoc* d, uint16_t ch, int32_t row, int32_t col, const char* text) {
  CdaCellAttr a{};
  char old[256];
  ASSERT_EQ(CdaGetChartCell(d, ch, row, col, &a, old), 0);
  ASSERT_EQ(CdaPutChartCell(d, ch, row, col, &a, text), 0);
}

std::string cell(CdaDoc* d, uint16_t ch, int32_t row, int32_t col) {
  CdaCellAttr a{};
  char text[256] = {};
  EXPECT_EQ(CdaGetChartCell(d, ch, row, col, &a, text), 0);
  return text;
}

std::vector<CellPair> range(int32_t rows, int32_t cols) {
  std::vector<CellPair> v;
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 1; c <= cols; ++c) v.push_back({c, r});
  return v;
}

}  // namespace

TEST(ClipText, CellsAsTabSeparatedLines) {
  shtedtest::Page pg;
  uint16_t ch = pg.chart(100, 100, 700, 300, 2, 3);
  const char* texts[2][3] = {{"a", "b<sup>2</sup>", "c"}, {"d", "e", "f"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) put(&pg.doc, ch, r + 1, c + 1, texts[r][c]);
  EXPECT_EQ(WriteCellsAsText(&pg.doc, ch, range(2, 3)), "a\tb2\tc\r\nd\te\tf\r\n");
  // The second row without its first cell: no leading tab.
  put(&pg.doc, ch, 2, 1, "");
  EXPECT_EQ(WriteCellsAsText(&pg.doc, ch, range(2, 3)), "a\tb2\tc\r\ne\tf\r\n");
  // Nothing to write, and pairs naming cells that are not there.
  EXPECT_EQ(WriteCellsAsText(&pg.doc, ch, {{9, 9}, {1, 7}}), "");
  uint16_t fc = pg.free_cell(800, 100, 1000, 200, "x<bs/>y");
  EXPECT_EQ(WriteCellsAsText(&pg.doc, fc, {}), "xy\r\n\r\n");  // its line, then the closing break
}

TEST(ClipText, PasteClippedAtTheChartsEdge) {
  shtedtest::Page pg;
  uint16_t ch = pg.chart(100, 100, 700, 300, 2, 3);
  CdaCellAttr templ = DefaultCellAttr();
  ReadTextIntoCells(" p \tq\tr\ts\r\nt\t\tv\r\nw\r\n", &pg.doc, ch, templ, 2, 1);
  EXPECT_EQ(cell(&pg.doc, ch, 1, 1), "");
  EXPECT_EQ(cell(&pg.doc, ch, 1, 2), "p");
  EXPECT_EQ(cell(&pg.doc, ch, 1, 3), "q");
  EXPECT_EQ(cell(&pg.doc, ch, 2, 2), "t");
  EXPECT_EQ(cell(&pg.doc, ch, 2, 3), "");  // an empty field between two tabs
  // Over 255 bytes: cut on a character boundary.
  std::string longer = "a";
  for (int i = 0; i < 200; ++i) longer += "漢";
  ReadTextIntoCells(longer, &pg.doc, ch, templ, 1, 1);
  EXPECT_EQ(cell(&pg.doc, ch, 1, 1).size(), 255u);
  uint16_t fc = pg.free_cell(800, 100, 1000, 200, "old");
  ReadTextIntoCells("new\tmore\r\nnext", &pg.doc, fc, templ, 0, 0);
  CdaTextRec rec{};
  char text[256];
  ASSERT_EQ(CdaGetFreCell(&pg.doc, fc, &rec, text), 0);
  EXPECT_STREQ(text, "new");
  std::string line = "\t", field;
  EXPECT_TRUE(NextTabField(line, field));
  EXPECT_EQ(field, "");
  EXPECT_FALSE(NextTabField(line, field));
}
