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
