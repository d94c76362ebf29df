#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bmp_fixture.h"
#include "prntools/text_raster.h"

namespace {

TqdLogFont font(const char* face, int32_t height, int32_t width = 0, int32_t escapement = 0) {
  TqdLogFont f{};
  f.height = height;
  f.width = width;
  f.escapement = escapement;
  f.weight = 400;
  std::strncpy(f.face, face, sizeof f.face - 1);
  return f;
}

}  // namespace

TEST(TextRaster, GlyphsStayInsideTheirCellsInEachDepth) {
  qortest::TempWorkspace ws;
  const uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255}, black[3] = {0, 0, 0};
  TqdMemBitmap* page = nullptr;
  const TqdBmpDesc pd = bmpfix::desc(400, 160, 24);
  ASSERT_EQ(TqdBmp_CreateMem(&pd, &page), 0);
  TqdBmp_FillMem(page, 255, 255, 255);
  // Three colours, character height 40 pixels, cells of 40 (double-byte)
  // and 20 (single-byte) across.
  struct Cell {
    const char* ch;
    int x, y, w;
    const uint8_t* rgb;
    const char* face;
  } cells[] = {{"測", 10, 10, 40, red, "ＭＳ 明朝"}, {"量", 50, 10, 40, blue, "ＭＳ ゴシック"},
               {"A", 90, 10, 20, black, "ＭＳ ゴシック"}, {"図", 110, 10, 40, black, "ＭＳ ゴシック"}};
  for (const auto& c : cells) {
    const TqdLogFont f = font(c.face, -40, c.w == 40 ? 20 : 20);
    TqdRect box{};
    const int32_t n = TqdText_OutChar(page, &f, c.x, c.y, c.ch, c.rgb, &box);
    ASSERT_GT(n, 20) << c.ch;
    // The cell: the advance across, the em (plus the descent) down.
    EXPECT_GE(box.from.x, c.x - 2) << c.ch;
    EXPECT_LE(box.to.x, c.x + c.w + 2) << c.ch;
    EXPECT_GE(box.from.y, c.y) << c.ch;
    EXPECT_LE(box.to.y, c.y + 48) << c.ch;
  }
  // Turned by 90 degrees: the text runs up, the cell lies right of and
  // above its corner.
  const TqdLogFont up = font("ＭＳ ゴシック", -40, 20, 900);
  TqdRect box{};
  ASSERT_GT(TqdText_OutChar(page, &up, 200, 150, "北", black, &box), 20);
  EXPECT_GE(box.from.x, 198);
  EXPECT_LE(box.to.x, 250);
  EXPECT_LE(box.to.y, 152);
  EXPECT_GE(box.from.y, 100);
  // Half the width: a narrower glyph.
  const TqdLogFont narrow = font("ＭＳ ゴシック", -40, 10);
  ASSERT_GT(TqdText_OutChar(page, &narrow, 300, 10, "測", red, &box), 10);
  EXPECT_LE(box.to.x - box.from.x, 24);
  ASSERT_EQ(TqdBmp_WriteFile(&page->desc, page->bits, "C:\\TEXT.BMP"), 0);
  if (const char* keep = std::getenv("PRNTOOLS_KEEP_TEXT_BMP"))
    std::filesystem::copy_file(qor::host_path("C:\\TEXT.BMP").path, keep,
                               std::filesystem::copy_options::overwrite_existing);
  TqdBmp_DeleteMem(page);

  // 1 and 8 bits: the dark entry, the nearest entry.
  for (int bits : {1, 8}) {
    TqdMemBitmap* m = nullptr;
    const TqdBmpDesc d = bmpfix::desc(60, 60, bits, {{255, 255, 255, 0}, {0, 0, 0, 0}, {0, 0, 250, 0}});
    ASSERT_EQ(TqdBmp_CreateMem(&d, &m), 0);
    TqdBmp_FillMem(m, 255, 255, 255);
    const TqdLogFont f = font("ＭＳ ゴシック", -40, 20);
    ASSERT_GT(TqdText_OutChar(m, &f, 5, 5, "田", red, &box), 20);
    const uint8_t* row = m->bits + (59 - (box.from.y + box.to.y) / 2) * m->row_bytes;
    int32_t painted = 0;
    for (int x = 0; x < 60; ++x) {
      const int v = bits == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x];
      painted += v != 0;
      if (v != 0) {
        EXPECT_EQ(v, bits == 1 ? 1 : 2);
      }
    }
    EXPECT_GT(painted, 0);
    TqdBmp_DeleteMem(m);
  }
  const TqdLogFont f = font("ＭＳ ゴシック", 0);
  EXPECT_EQ(TqdText_OutChar(nullptr, &f, 0, 0, "A", red, nullptr), -2);
}

TEST(TextLayout, CutsFullWidthFormsAndCells) {
  // 79 single bytes then a double-byte character: the cut keeps 79.
  std::string t(79, 'a');
  t += "測量";
  char out[81];
  EXPECT_EQ(TqdText_Cut80(t.data(), static_cast<int32_t>(t.size()), out), 79);
  std::string hundred(100, 'x');
  EXPECT_EQ(TqdText_Cut80(hundred.data(), 100, out), 80);
  char fw[3];
  TqdText_FullWidth('A', fw);
  EXPECT_STREQ(fw, "Ａ");
  TqdText_FullWidth(0xB1, fw);
  EXPECT_STREQ(fw, "ア");
  TqdText_FullWidth(0x01, fw);
  EXPECT_STREQ(fw, "　");

  // A centred string of four double-byte characters, size 10.
  double line[4], h = 0;
  TqdText_CentredBaseLine(0, 0, 0, 10, 4, 0, 0, line, &h);
  EXPECT_NEAR(h, 0.75 * 10 / std::sqrt(17.0), 1e-9);
  EXPECT_NEAR(line[2] - line[0], 4 * h, 1e-9);

  // Equal pitch: three characters of 2 mm on 10 mm: 2 mm cells, 2 mm gaps.
  const double base[4] = {0, 0, 10, 0};
  TqdCharRecord r[8];
  ASSERT_EQ(TqdText_EqualPitch(2, 2, 0, base, "測量図", r, 8), 3);
  EXPECT_NEAR(r[0].x, 0, 1e-9);
  EXPECT_NEAR(r[1].x, 4, 1e-9);
  EXPECT_NEAR(r[2].x, 8, 1e-9);
  EXPECT_NEAR(r[2].width, 2, 1e-9);
  EXPECT_EQ(TqdText_EqualPitch(0, 2, 0, base, "a", r, 8), -19061);
  EXPECT_EQ(TqdText_EqualPitch(2, 2, 0, base, "", r, 8), -19064);
}

// Proportional layout: measured by the face (a Japanese character as wide
// as high, a Latin one of the fixed-pitch faces here half as wide), the
// rest of the line shared out; one character starts at the line's start; without a face the cells
// are H and H / 2. Cell layout: a face with its own single-byte characters
// advances them half a cell, a rotated text turns about its first cell.
TEST(TextLayout, ProportionalAndCellLayouts) {
  const double base[4] = {1, 2, 11, 2};
  TqdCharRecord r[8];
  ASSERT_EQ(TqdText_Proportional("ＭＳ ゴシック", 2, 2, 0, base, "測il", r, 8), 3);
  EXPECT_NEAR(r[0].x, 1, 1e-9);
  EXPECT_NEAR(r[0].y, 2, 1e-9);
  EXPECT_NEAR(r[0].width, 2, 0.05);
  EXPECT_NEAR(r[0].height, 2, 1e-6);
  EXPECT_NEAR(r[1].width, 1, 0.05);
  const double gap = (10 - (r[0].width + r[1].width + r[2].width)) / 2;
  EXPECT_NEAR(r[1].x, 1 + r[0].width + gap, 1e-9);
  EXPECT_NEAR(r[2].x + r[2].width, 11, 1e-9);  // the last ends at the line's end
  ASSERT_EQ(TqdText_Proportional("ＭＳ ゴシック", 2, 2, 0, base, "測", r, 8), 1);
  EXPECT_NEAR(r[0].x, 1, 1e-9);
  // Without a face: H and H / 2; a line too short pushes nothing past its end.
  const double short_line[4] = {0, 0, 2, 0};
  ASSERT_EQ(TqdText_Proportional(nullptr, 2, 2, 0, short_line, "測a", r, 8), 2);
  EXPECT_NEAR(r[0].width, 2, 1e-9);
  EXPECT_NEAR(r[1].width, 1, 1e-9);
  EXPECT_NEAR(r[1].x, 1, 1e-9);
  EXPECT_EQ(TqdText_Proportional(nullptr, 2, 2, 0, base, nullptr, r, 8), -9732);
  EXPECT_EQ(TqdText_Proportional(nullptr, 0, 2, 0, base, "a", r, 8), -9733);
  EXPECT_EQ(TqdText_Proportional(nullptr, 2, 2, 0, base, "", r, 8), -9734);

  // Cells: flag 1 upright, "a測b" on 10 mm of height 2: advances 1, 2, 1
  // (T 4), gaps 3.
  const double line[4] = {0, 0, 10, 0};
  ASSERT_EQ(TqdText_Cell(2, 2, 0, 1, line, "a測b", r, 8), 3);
  EXPECT_NEAR(r[0].width, 1, 1e-9);
  EXPECT_NEAR(r[1].x, 4, 1e-9);
  EXPECT_NEAR(r[1].width, 2, 1e-9);
  EXPECT_NEAR(r[2].x, 9, 1e-9);
  // Flag 0: every character a whole cell.
  ASSERT_EQ(TqdText_Cell(2, 2, 0, 0, line, "a測b", r, 8), 3);
  EXPECT_NEAR(r[0].width, 2, 1e-9);
  EXPECT_NEAR(r[1].x, 4, 1e-9);
  EXPECT_NEAR(r[2].x, 8, 1e-9);
  // Turned by 90 degrees: the first corner turns about the first cell's
  // centre (1, 1) to (2, 0); the cells still follow the base line.
  ASSERT_EQ(TqdText_Cell(2, 2, M_PI / 2, 0, line, "測量", r, 8), 2);
  EXPECT_NEAR(r[0].x, 2, 1e-9);
  EXPECT_NEAR(r[0].y, 0, 1e-9);
  EXPECT_NEAR(r[0].angle, M_PI / 2, 1e-9);
  EXPECT_NEAR(r[1].x, 10, 1e-9);
  EXPECT_EQ(TqdText_Cell(2, 2, 0, 0, line, nullptr, r, 8), -1);
  EXPECT_EQ(TqdText_Cell(2, 2, 0, 0, line, "", r, 8), -2);
}
