// Colour tables, paint patterns, hatch sectors and the object caches.
#include <gtest/gtest.h>

#include <cmath>

#include "metafile/dump.h"
#include "metafile/resources.h"
#include "mf_test_util.h"
#include "qcore/record.h"

namespace {

using namespace metafile;

// A count in 4 bytes, then colour triples: 772 is 4 + 256 * 3. Entry i has red i + 1, as k / 3 is
// 1 at k = 4. Below 4 bytes the count is left out.
std::string gpalet(uint32_t n, size_t size = 772) {
  std::string b(size, '\0');
  if (size >= 4) qor::st_u32(b.data(), n);
  for (size_t k = 4; k + 3 <= size; k += 3) b[k] = char(k / 3), b[k + 1] = 2, b[k + 2] = 3;
  return b;
}

TEST(ColorTables, PaletteFileOfTheRightSizeOnly) {
  const ColorTable t = parse_gpalet(gpalet(3));
  EXPECT_EQ(t.count, 3);
  EXPECT_EQ(t.rgb[0], rgb(1, 2, 3));
  EXPECT_EQ(t.rgb[2], rgb(3, 2, 3));
  EXPECT_EQ(t.rgb[3], 0u);  // beyond the count: not taken
  for (const std::string& bad : {gpalet(3, 771), gpalet(3, 773), gpalet(257), std::string(), gpalet(3, 2)})
    EXPECT_EQ(parse_gpalet(bad).count, 0) << bad.size();
}

TEST(ColorTables, PaintColoursByColumns) {
  // Neither the line "short" nor entry 300 may raise the count, which would otherwise become 301;
  // a line may end in CR LF or LF.
  const ColorTable t = parse_hpcpaint("  0 255   0   0\r\n  1   0 128   0\nshort\n300   1   1   1\n  5  10  20  30\n");
  EXPECT_EQ(t.count, 6);  // the last line's entry + 1
  EXPECT_EQ(t.rgb[0], rgb(255, 0, 0));
  EXPECT_EQ(t.rgb[1], rgb(0, 128, 0));
  EXPECT_EQ(t.rgb[5], rgb(10, 20, 30));
  EXPECT_EQ(parse_hpcpaint("").count, 0);
}

TEST(ColorTables, LookupWrapsAndDefaults) {
  // colour number -> palette entry, table of 256 colours (pen palette 257)
  const struct {
    // The sign drops and numbers above 256 wrap: 300 - 256 = 44. Where nothing remains, as for 512
    // and -256, the default 257 is expected, yet 256 and 0 stand for themselves.
    int64_t k;
    int32_t entry;
  } cases[] = {{5, 5}, {256, 256}, {300, 44}, {-3, 3}, {-256, 257}, {512, 257}, {0, 0}};
  for (auto c : cases) EXPECT_EQ(color_entry(c.k, 256, 257), c.entry) << c.k;
  EXPECT_EQ(color_entry(7, 0, 1), 1);  // an empty table gives the default
}

TEST(Patterns, RecordsOfTwentyFiveBytesAtMostTwoHundred) {
  std::string b(25 * 3 + 10, '\0');
  // The kind is byte 0 and its value starts at byte 1, so the 8-byte angle of the second record
  // sits unaligned at 25 + 1 = 26.
  b[0] = 1, qor::st_i16(b.data() + 1, 100);
  b[25] = 2, qor::st_f64(b.data() + 26, 0.7854);
  b[50] = 3, qor::st_f64(b.data() + 51, 1.5708);
  const auto p = parse_patterns(b);
  ASSERT_EQ(p.size(), 3u);  // the short tail is not read
  EXPECT_EQ(p[0].kind, 1);
  EXPECT_EQ(p[0].bitmap, 100);
  EXPECT_DOUBLE_EQ(p[1].angle, 0.7854);
  EXPECT_EQ(parse_patterns(std::string(25 * 250, '\2')).size(), 200u);
}

// Sector 8, just short of a full turn, hatches like sector 0. Negative, NaN and huge angles expect
// sector 0 as well; the last two do not fit an integer, and converting them would be undefined.
TEST(Patterns, HatchSectorsAndStyles) {
  const struct {
    double angle;
    int32_t sector;
    uint32_t line, cross;
  } cases[] = {{0.0, 0, gdi::HS_HORIZONTAL, gdi::HS_CROSS},
               {0.7854, 1, gdi::HS_FDIAGONAL, gdi::HS_DIAGCROSS},
               {1.5708, 2, gdi::HS_VERTICAL, gdi::HS_CROSS},
               {2.3562, 3, gdi::HS_BDIAGONAL, gdi::HS_DIAGCROSS},
               {5.89, 8, gdi::HS_HORIZONTAL, gdi::HS_CROSS},
               {-1.0, 0, gdi::HS_HORIZONTAL, gdi::HS_CROSS},
               {std::nan(""), 0, gdi::HS_HORIZONTAL, gdi::HS_CROSS},
               {1e300, 0, gdi::HS_HORIZONTAL, gdi::HS_CROSS}};
  for (auto c : cases) {
    EXPECT_EQ(hatch_sector(c.angle), c.sector) << c.angle;
    EXPECT_EQ(hatch_style(2, c.angle), c.line) << c.angle;
    EXPECT_EQ(hatch_style(3, c.angle), c.cross) << c.angle;
  }
}

TEST(Patterns, Halftones) {
  uint16_t r[8];
  // The level is the density times 0.16, truncated. One array serves all the calls, so the empty
  // result at 200 has to overwrite the rows of level 16 before it.
  halftone_rows(0, r);
  EXPECT_EQ(r[0], 0x00);
  halftone_rows(3, r);  // trunc(0.48) = 0 for a non-zero density: level 1
  EXPECT_EQ(r[2], 0x44);
  halftone_rows(50, r);  // level 8
  EXPECT_EQ(r[1], 0xAA);
  halftone_rows(100, r);  // level 16
  EXPECT_EQ(r[7], 0xFF);
  halftone_rows(200, r);  // above 16: empty
  EXPECT_EQ(r[0], 0x00);
}

TEST(Resources, BrushesByPatternKind) {
  EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
  Resources res;
  std::string b(25 * 2, '\0');
  b[0] = 1, qor::st_i16(b.data() + 1, 100);  // bitmap 100: solid
  b[25] = 1, qor::st_i16(b.data() + 26, 50);
  res.reset(&w, {}, {}, parse_patterns(b));
  EXPECT_EQ(res.select_paint_brush(1, rgb(1, 2, 3), nullptr), BrushKind::Solid);
  EXPECT_EQ(res.select_paint_brush(2, rgb(1, 2, 3), nullptr), BrushKind::Bitmap);
  EXPECT_EQ(res.select_paint_brush(99, rgb(1, 2, 3), nullptr), BrushKind::Solid);  // an empty slot
  EXPECT_EQ(res.select_paint_brush(1, rgb(1, 2, 3), nullptr), BrushKind::Solid);   // from the cache
  const auto d = dump_emf(w.finish());
  // Patterns 1 and 99 both end in a solid brush of the same colour, so three selections make one
  // record.
  EXPECT_EQ(mftest::count_of(d, "CREATEBRUSHINDIRECT"), 1u);
  EXPECT_EQ(mftest::count_of(d, "CREATEMONOBRUSH"), 1u);
}

TEST(Resources, AFullCacheStartsOverInsteadOfOverflowing) {
  EmfWriter w(RefDevice{}, 0, 0, 100, 100, u"x");
  Resources res;
  res.reset(&w, {}, {}, {});
  for (uint32_t c = 0; c < Resources::kCacheSize + 100; ++c) res.select_pen(gdi::PS_SOLID, 1, c);
  // The cache empties when it is full and another pen is wanted, so the last 100 pens remain.
  EXPECT_EQ(res.pens(), 100u);
  // Holds only if the dropped pens are deleted, freeing their indices for reuse.
  EXPECT_LE(w.handles(), Resources::kCacheSize + 2);
  res.select_pen(gdi::PS_SOLID, 1, 5);  // made again
  // Must precede finish, so that the deletions still reach the metafile and match the creations.
  res.release();
  const auto d = dump_emf(w.finish());
  EXPECT_EQ(mftest::count_of(d, "CREATEPEN"), Resources::kCacheSize + 101);
  EXPECT_EQ(mftest::count_of(d, "DELETEOBJECT"), Resources::kCacheSize + 101);
}

}  // namespace
