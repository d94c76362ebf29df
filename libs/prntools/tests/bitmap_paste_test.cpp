/*
 * Pastes tiles into page files and crops pieces out of them, then reads single pixels back to show
 * which colour index landed where. Pages and tiles often order their colour tables differently, so
 * an expected index follows from matching colours and not from copying the tile's index. The
 * geometry, row packing and table merging behind these operations are also called directly with
 * small numbers. Rows count from the bottom, and both corners of a rectangle belong to it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "bmp_fixture.h"
#include "prntools/bitmap.h"

namespace {

// The fields run blue, green, red, reserved, so 255 in the third place is red.
const TqdRgbQuad kBlack{0, 0, 0, 0}, kWhite{255, 255, 255, 0}, kRed{0, 0, 255, 0}, kGreen{0, 255, 0, 0};
const std::vector<TqdRgbQuad> kBw = {kBlack, kWhite};

}  // namespace

TEST(BitmapPaste, OneBitTileWithWhiteTransparentSetsOnlyTheBlackPixels) {
  qortest::TempWorkspace ws;
  bmpfix::blank("C:\\P\\PAGE.BMP", bmpfix::desc(16, 4, 1, kBw), 1);  // white page
  // Tile: white, with a black pixel at (1, 0); entry 0 white, 1 black.
  TqdMemBitmap* tile = nullptr;
  // Entry 0 is white here but black on the page, so copying the bits unchanged would invert the
  // tile.
  const TqdBmpDesc td = bmpfix::desc(4, 2, 1, {kWhite, kBlack});
  ASSERT_EQ(TqdBmp_CreateMem(&td, &tile), 0);
  std::memset(tile->bits, 0, static_cast<size_t>(tile->row_bytes * 2));
  // 0x40 is the second bit from the left: x = 1 in the bottom row. The other pixels keep index 0,
  // white, from the memset.
  tile->bits[0] = 0x40;
  TqdPoint pos{4, 0};
  // With white transparent, just the tile's black pixel is set, at page x = 4 + 1 = 5.
  ASSERT_EQ(TqdBmp_PasteMem("C:\\P\\PAGE.BMP", &pos, tile, nullptr, nullptr, &kWhite, nullptr, 0), 0);
  EXPECT_EQ(bmpfix::pixel("C:\\P\\PAGE.BMP", 5, 0), 0u);  // black index of the page
  EXPECT_EQ(bmpfix::pixel("C:\\P\\PAGE.BMP", 4, 0), 1u);
  EXPECT_EQ(bmpfix::pixel("C:\\P\\PAGE.BMP", 6, 1), 1u);
  // Without a transparent colour the tile's white overwrites.
  TqdPoint pos2{0, 2};
  ASSERT_EQ(TqdBmp_PasteMem("C:\\P\\PAGE.BMP", &pos2, tile, nullptr, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(bmpfix::pixel("C:\\P\\PAGE.BMP", 1, 2), 0u);
  EXPECT_EQ(bmpfix::pixel("C:\\P\\PAGE.BMP", 0, 2), 1u);
  TqdBmp_DeleteMem(tile);
}

TEST(BitmapPaste, EightBitTileGrowsThePageTableWhileItHasRoom) {
  qortest::TempWorkspace ws;
  // Page: two colours in use, room for three in the file.
  std::vector<uint8_t> rows(4 * 2, 1);  // 4 × 2 pixels of black
  // The header counts two colours, but three are stored ahead of the pixels. That third slot is
  // the room the paste may use without moving the pixel data.
  bmpfix::save("C:\\P\\P8.BMP", bmpfix::windows(4, 2, 8, {kWhite, kBlack, kBlack}, 2, rows));
  std::vector<uint8_t> trow = {0, 1, 2, 0};  // white, red, green, white
  bmpfix::save("C:\\P\\T8.BMP", bmpfix::windows(4, 1, 8, {kWhite, kRed, kGreen}, 3, trow));
  // No position means the bottom left corner. White matches page entry 0, red takes the free slot
  // 2 and raises the count to 3, and green finds the table full, so its pixel keeps the page's
  // index 1.
  ASSERT_EQ(TqdBmp_PasteFile("C:\\P\\P8.BMP", nullptr, "C:\\P\\T8.BMP", nullptr, nullptr, nullptr, nullptr, 0), 0);
  TqdBmpDesc d{};
  ASSERT_EQ(TqdBmp_ReadDesc("C:\\P\\P8.BMP", &d), 0);
  EXPECT_EQ(d.header.clr_used, 3u);
  EXPECT_EQ(d.table[2].red, 255);
  EXPECT_EQ(bmpfix::pixel("C:\\P\\P8.BMP", 0, 0), 0u);  // white
  EXPECT_EQ(bmpfix::pixel("C:\\P\\P8.BMP", 1, 0), 2u);  // red, the new entry
  EXPECT_EQ(bmpfix::pixel("C:\\P\\P8.BMP", 2, 0), 1u);  // green found no room: left
  EXPECT_EQ(bmpfix::pixel("C:\\P\\P8.BMP", 1, 1), 1u);  // row above untouched
}

TEST(BitmapPaste, TrueColourIntoOneBitSplitsAtDarkness50) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(TqdBmp_Darkness(255, 255, 255), 0);
  EXPECT_EQ(TqdBmp_Darkness(0, 0, 0), 100);
  // The answers fit 100 minus the brightness percentage cut to a whole number: 128 of 255 is 50.2,
  // giving 50, and 127 is 49.8, giving 51. Red at full strength weighs 30 percent, which gives 70.
  EXPECT_EQ(TqdBmp_Darkness(128, 128, 128), 50);
  EXPECT_EQ(TqdBmp_Darkness(127, 127, 127), 51);
  EXPECT_EQ(TqdBmp_Darkness(255, 0, 0), 70);
  bmpfix::blank("C:\\P\\P1.BMP", bmpfix::desc(8, 1, 1, {kWhite, kBlack}), 0);
  // Bytes run blue, green, red. Three pixels take 9 bytes, padded to 12.
  std::vector<uint8_t> row = {128, 128, 128, 127, 127, 127, 0, 0, 255, 0, 0, 0};  // 128 grey, 127 grey, red
  bmpfix::save("C:\\P\\T24.BMP", bmpfix::windows(3, 1, 24, {}, 0, row));
  ASSERT_EQ(TqdBmp_PasteFile("C:\\P\\P1.BMP", nullptr, "C:\\P\\T24.BMP", nullptr, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(bmpfix::pixel("C:\\P\\P1.BMP", 0, 0), 0u);  // darkness 50: light
  EXPECT_EQ(bmpfix::pixel("C:\\P\\P1.BMP", 1, 0), 1u);  // darkness 51: dark
  EXPECT_EQ(bmpfix::pixel("C:\\P\\P1.BMP", 2, 0), 1u);
  // A 24-bit tile into an 8-bit page is a pair the paste does not handle.
  bmpfix::blank("C:\\P\\P8.BMP", bmpfix::desc(8, 1, 8, {kWhite, kBlack}), 0);
  EXPECT_EQ(TqdBmp_PasteFile("C:\\P\\P8.BMP", nullptr, "C:\\P\\T24.BMP", nullptr, nullptr, nullptr, nullptr, 0), -9096);
}

TEST(BitmapPaste, GeometryCutsAtTheEdges) {
  qortest::TempWorkspace ws;
  // Source 30 × 1, 8 bits, pixel x holds x; page 40 × 1.
  std::vector<uint8_t> row(32, 0);
  std::vector<TqdRgbQuad> grey(256);
  for (int i = 0; i < 256; ++i) grey[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
  for (int i = 0; i < 30; ++i) row[i] = static_cast<uint8_t>(i);
  bmpfix::save("C:\\G\\S.BMP", bmpfix::windows(30, 1, 8, grey, 0, row));
  bmpfix::blank("C:\\G\\D.BMP", bmpfix::desc(40, 1, 8, grey), 255);
  // Ten source pixels fall off the left edge, so page x = 0 shows source pixel 10 and x = 19 shows
  // 29; from x = 20 the page keeps its fill.
  TqdPoint pos{-10, 0};
  ASSERT_EQ(TqdBmp_PasteFile("C:\\G\\D.BMP", &pos, "C:\\G\\S.BMP", nullptr, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(bmpfix::pixel("C:\\G\\D.BMP", 0, 0), 10u);
  EXPECT_EQ(bmpfix::pixel("C:\\G\\D.BMP", 19, 0), 29u);
  EXPECT_EQ(bmpfix::pixel("C:\\G\\D.BMP", 20, 0), 255u);

  TqdBmpDesc src = bmpfix::desc(30, 1, 8), dst = bmpfix::desc(40, 1, 8);
  // The position is on the page, from and to bound the source, and rect and at are the cut source
  // area and its place on the page. At 25 there are 40 - 25 = 15 columns left, so the source ends
  // at 14. At 40 the paste starts past the right edge, and at -30 the last source pixel lands on
  // -1, so nothing remains in either case. A source starting at 31 lies outside its 30 columns.
  struct Case {
    TqdPoint pos, from, to;
    int rc;
    TqdRect rect;
    TqdPoint at;
  } cases[] = {
      {{-10, 0}, {0, 0}, {29, 0}, 0, {{10, 0}, {29, 0}}, {0, 0}},
      {{25, 0}, {0, 0}, {29, 0}, 0, {{0, 0}, {14, 0}}, {25, 0}},
      {{40, 0}, {0, 0}, {29, 0}, -9130, {}, {}},
      {{-30, 0}, {0, 0}, {29, 0}, -9131, {}, {}},
      {{0, 0}, {31, 0}, {35, 0}, -9309, {}, {}},
  };
  for (const auto& c : cases) {
    // The rectangle is both input and result, so each case needs a fresh copy.
    TqdRect r{c.from, c.to};
    TqdPoint at{};
    ASSERT_EQ(TqdBmp_PasteGeometry(&dst, &src, &c.pos, &r, 1, 1, 0, &at), c.rc) << c.pos.x;
    if (c.rc != 0) continue;
    EXPECT_EQ(r.from.x, c.rect.from.x);
    EXPECT_EQ(r.to.x, c.rect.to.x);
    EXPECT_EQ(at.x, c.at.x);
  }
  TqdRect r{{0, 0}, {1, 0}};
  TqdPoint at{};
  EXPECT_EQ(TqdBmp_PasteGeometry(&dst, &src, nullptr, &r, 0.00001, 1, 0, &at), -9472);
  EXPECT_EQ(TqdBmp_PasteGeometry(nullptr, &src, nullptr, &r, 1, 1, 0, &at), -9129);
}

TEST(BitmapPaste, RowsPackFromTheirFirstPixelAndCropsOrderTheirCorners) {
  const uint8_t row[4] = {0x1F, 0x80, 0xFF, 0x00};  // pixel 3 .. 8 set
  uint8_t out[2] = {};
  // Six pixels from pixel 3 are six set bits. They move to the top of the byte, and the two spare
  // bits are zero: 11111100 = 0xFC.
  TqdBmp_PackRow(row, 1, 3, 6, out);
  EXPECT_EQ(out[0], 0xFC);
  const uint8_t nib[2] = {0x12, 0x34};
  // The nibbles are 1, 2, 3, 4. Three of them from index 1 give 2, 3, 4, with the last half byte
  // zero.
  TqdBmp_PackRow(nib, 4, 1, 3, out);
  EXPECT_EQ(out[0], 0x23);
  EXPECT_EQ(out[1], 0x40);

  qortest::TempWorkspace ws;
  std::vector<TqdRgbQuad> grey(256);
  for (int i = 0; i < 256; ++i) grey[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
  std::vector<uint8_t> rows(8 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) rows[y * 8 + x] = static_cast<uint8_t>(y * 10 + x);
  bmpfix::save("C:\\C\\S.BMP", bmpfix::windows(8, 8, 8, grey, 0, rows));
  // The corners come in reverse order and are sorted to 2 .. 5, both included, so the result is 4
  // by 4. Its first pixel is 2 * 10 + 2 = 22.
  TqdPoint from{5, 5}, to{2, 2};
  ASSERT_EQ(TqdBmp_Crop("C:\\C\\N.BMP", &from, &to, "C:\\C\\S.BMP"), 0);
  TqdBmpDesc d{};
  ASSERT_EQ(TqdBmp_ReadDesc("C:\\C\\N.BMP", &d), 0);
  EXPECT_EQ(d.header.width, 4);
  EXPECT_EQ(d.header.height, 4);
  EXPECT_EQ(bmpfix::pixel("C:\\C\\N.BMP", 0, 0), 22u);
  EXPECT_EQ(bmpfix::pixel("C:\\C\\N.BMP", 3, 3), 55u);
  TqdPoint far{20, 20};
  // An area wholly outside the source is refused without leaving an output file behind.
  EXPECT_EQ(TqdBmp_Crop("C:\\C\\F.BMP", &far, &far, "C:\\C\\S.BMP"), -9041);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("C:\\C\\F.BMP").path));

  // 1-bit crop starting inside a byte.
  std::vector<uint8_t> mono = {0x1F, 0x80, 0, 0};
  bmpfix::save("C:\\C\\M.BMP", bmpfix::windows(16, 1, 1, {kBlack, kWhite}, 0, mono));
  TqdPoint f1{3, 0}, t1{8, 0};
  ASSERT_EQ(TqdBmp_Crop("C:\\C\\M6.BMP", &f1, &t1, "C:\\C\\M.BMP"), 0);
  // Byte 62 is the first pixel byte, after 54 bytes of headers and two 4-byte entries; pixels 3 to
  // 8 pack to the same 0xFC as above.
  EXPECT_EQ(static_cast<uint8_t>(bmpfix::load("C:\\C\\M6.BMP")[62]), 0xFC);
}

TEST(BitmapPaste, MergedTablesKeepTheFirstAndAddWhatIsMissing) {
  const TqdRgbQuad a[2] = {kBlack, kWhite}, b[3] = {kWhite, kRed, kGreen};
  // Without an output table the call answers the size of the union: black, white, red and green,
  // with the shared white counted once.
  EXPECT_EQ(TqdBmp_MergeTables(nullptr, 0, a, 2, b, 3), 4);
  TqdRgbQuad out[3] = {};
  // Three places hold black, white and red; green is dropped and the answer is still 0.
  EXPECT_EQ(TqdBmp_MergeTables(out, 3, a, 2, b, 3), 0);
  EXPECT_EQ(out[2].red, 255);
  EXPECT_EQ(out[2].green, 0);
  EXPECT_EQ(TqdBmp_MergeTables(out, 3, nullptr, 2, b, 3), -9084);
}
