// COLRSPLT as a program: a SRC bitmap and the parameter file the
// rasteriser writes, the CMY bitmap read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "prntools/bitmap.h"
#include "prntools/colour_split.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace {

int colrsplt(const std::string& prm) {
  return qor::proc::run({std::string(std::getenv("QOR_BIN")) + "/COLRSPLT", prm});
}

uint32_t pixel24(const uint8_t* px, const TqdBmpDesc& d, int x, int y) {
  const uint8_t* r = px + y * TqdBmp_RowBytes(d.header.width, 24) + 3 * x;
  return r[0] | (r[1] << 8) | (static_cast<uint32_t>(r[2]) << 16);
}

}  // namespace

TEST(Colrsplit, WritesTheAreaInInkColours) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("C:\\TEMP").path);
  // SRC: 30 × 20, 24 bits; left half light orange, right half dark grey.
  TqdBmpDesc d{};
  d.header = {40, 30, 20, 1, 24, 0, 0, 0, 0, 0, 0};
  TqdMemBitmap* m = nullptr;
  ASSERT_EQ(TqdBmp_CreateMem(&d, &m), 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      uint8_t* p = m->bits + y * m->row_bytes + 3 * x;
      if (x < 15) {
        p[0] = 40, p[1] = 160, p[2] = 250;  // blue, green, red
      } else {
        p[0] = p[1] = p[2] = 60;
      }
    }
  ASSERT_EQ(TqdBmp_WriteFile(&m->desc, m->bits, "C:\\TEMP\\T.SRC"), 0);
  TqdBmp_DeleteMem(m);

  TqdSplitPass pass{};
  ASSERT_EQ(TqdSplit_WritePrm("C:\\TEMP\\T.PRM", "C:\\TEMP\\T.SRC", 29, 19, "C:\\TEMP\\T.CMY", 11811, &pass), 0);
  ASSERT_EQ(colrsplt("C:\\TEMP\\T.PRM"), 0);
  uint8_t* px = nullptr;
  TqdBmpDesc out{};
  ASSERT_EQ(TqdBmp_ReadWhole("C:\\TEMP\\T.CMY", &px, &out), 0);
  EXPECT_EQ(out.header.width, 30);
  EXPECT_EQ(out.header.height, 20);
  EXPECT_EQ(out.header.bit_count, 24);
  EXPECT_EQ(out.header.x_ppm, 11811);
  EXPECT_EQ(pixel24(px, out, 0, 0), 0xFFFF00u);   // red and green: yellow ink only
  EXPECT_EQ(pixel24(px, out, 29, 19), 0x000000u);  // all three inks
  TqdBmp_Free(px);

  // Refusals: no parameter file, a missing SRC.
  EXPECT_EQ(colrsplt("C:\\TEMP\\NONE.PRM"), 1);
  ASSERT_EQ(TqdSplit_WritePrm("C:\\TEMP\\U.PRM", "C:\\TEMP\\NONE.SRC", 9, 9, "C:\\TEMP\\U.CMY", 11811, &pass), 0);
  EXPECT_EQ(colrsplt("C:\\TEMP\\U.PRM"), 2);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("C:\\TEMP\\U.CMY").path));
}

TEST(Colrsplit, ColourSeparatedPasteOfATileWithItsMargin) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("C:\\TEMP").path);
  // Tile: 40 × 40, 8 bits, white with a red square at (15..24, 15..24);
  // margin 10, so the tile proper is (10, 10)-(29, 29).
  TqdBmpDesc d{};
  d.header = {40, 40, 40, 1, 8, 0, 0, 0, 0, 2, 2};
  d.table[0] = {0, 0, 255, 0};
  d.table[1] = {255, 255, 255, 0};
  TqdMemBitmap* m = nullptr;
  ASSERT_EQ(TqdBmp_CreateMem(&d, &m), 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) m->bits[y * m->row_bytes + x] = (x >= 15 && x < 25 && y >= 15 && y < 25) ? 0 : 1;
  ASSERT_EQ(TqdBmp_WriteFile(&m->desc, m->bits, "C:\\TEMP\\TILE.OLN"), 0);
  TqdBmp_DeleteMem(m);
  // Page: 24 bits, 50 × 50, grey.
  TqdBmpDesc pd{};
  pd.header = {40, 50, 50, 1, 24, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(TqdBmp_CreateMem(&pd, &m), 0);
  TqdBmp_FillMem(m, 200, 200, 200);
  ASSERT_EQ(TqdBmp_WriteFile(&m->desc, m->bits, "C:\\TEMP\\PAGE.BMP"), 0);
  TqdBmp_DeleteMem(m);

  const std::string exe = std::string(std::getenv("QOR_BIN")) + "/SPLTPAST";
  ASSERT_EQ(qor::proc::run({exe, "C:\\TEMP\\PAGE.BMP", "5", "5", "C:\\TEMP\\TILE.OLN", "10", "10", "29", "29"}), 0);
  uint8_t* px = nullptr;
  TqdBmpDesc out{};
  ASSERT_EQ(TqdBmp_ReadWhole("C:\\TEMP\\PAGE.BMP", &px, &out), 0);
  // Tile pixel (15, 15) is inner (5, 5), lands at page (10, 10): red in
  // inks is magenta and yellow, that is (255, 0, 0) again.
  EXPECT_EQ(pixel24(px, out, 10, 10), 0xFF0000u);
  EXPECT_EQ(pixel24(px, out, 19, 19), 0xFF0000u);
  EXPECT_EQ(pixel24(px, out, 20, 20), 0xC8C8C8u);  // white of the tile: transparent
  EXPECT_EQ(pixel24(px, out, 9, 10), 0xC8C8C8u);
  TqdBmp_Free(px);
  // No temporaries are left behind.
  int left = 0;
  for (const auto& e : std::filesystem::directory_iterator(qor::host_path("C:\\TEMP").path)) {
    const std::string ext = e.path().extension().string();
    left += ext == ".SRC" || ext == ".CMY" || ext == ".PRM";
  }
  EXPECT_EQ(left, 0);
}
