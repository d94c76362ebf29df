#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "bmpcodec/bmp_codec.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y1simgkt/y1simgkt.h"

namespace {

void put(const char* suite, const std::vector<uint8_t>& b) {
  std::ofstream f(qor::host_path(suite).path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

dbeng::BmpImage get(const char* suite) {
  std::ifstream f(qor::host_path(suite).path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  dbeng::BmpImage image;
  EXPECT_EQ(dbeng::bmp_parse(b.data(), b.size(), image), dbeng::BmpError::Ok);
  return image;
}

}  // namespace

TEST(ImageScaleChange, RescalesInPlaceKeepingDepthAndTable) {
  qortest::TempWorkspace ws;
  // 4 × 2, 24 bits: left half red, right half blue.
  std::vector<uint32_t> px(8);
  for (int i = 0; i < 8; ++i) px[size_t(i)] = (i % 4) < 2 ? 0xFFFF0000u : 0xFF0000FFu;
  put("B:\\S.BMP", dbeng::bmp_encode_24(4, 2, 3000, 3000, px));
  ASSERT_EQ(ImageScaleChange("B:\\S.BMP", "B:\\S.BMP", 2.0, 0.5), 0);
  dbeng::BmpImage a = get("B:\\S.BMP");
  EXPECT_EQ(a.info.width, 8);
  EXPECT_EQ(a.info.height, 1);
  EXPECT_EQ(a.info.bits, 24);
  EXPECT_EQ(a.info.xres, 3000);
  EXPECT_EQ(a.at(3, 0), 0xFFFF0000u);
  EXPECT_EQ(a.at(4, 0), 0xFF0000FFu);

  // 8 bits keep their table.
  std::vector<dbeng::BmpRgb> table = {{0, 0, 0}, {10, 200, 30}, {255, 255, 255}};
  put("B:\\E.BMP", dbeng::bmp_encode_8(2, 2, 3000, 3000, table, {1, 2, 2, 1}));
  ASSERT_EQ(ImageScaleChange("B:\\E.BMP", "B:\\E.BMP", 1.5, 1.5), 0);
  dbeng::BmpImage e = get("B:\\E.BMP");
  EXPECT_EQ(e.info.bits, 8);
  EXPECT_EQ(e.info.width, 3);
  EXPECT_EQ(e.at(0, 0), 0xFF0AC81Eu);
  EXPECT_EQ(e.at(2, 0), 0xFFFFFFFFu);
}

TEST(ImageScaleChange, RefusesBadInput) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(ImageScaleChange("B:\\NONE.BMP", "B:\\NONE.BMP", 1.0, 2.0), -2);
  put("B:\\J.BMP", {'B', 'M', 1, 2, 3});
  EXPECT_EQ(ImageScaleChange("B:\\J.BMP", "B:\\J.BMP", 1.0, 2.0), -2);
  EXPECT_EQ(ImageScaleChange("B:\\J.BMP", "B:\\J.BMP", 0.0, 2.0), -1);
  EXPECT_EQ(ImageScaleChange(nullptr, "B:\\J.BMP", 1.0, 2.0), -1);
  std::vector<uint32_t> px(4, 0xFF000000u);
  put("B:\\L.BMP", dbeng::bmp_encode_24(2, 2, 3000, 3000, px));
  EXPECT_EQ(ImageScaleChange("B:\\L.BMP", "B:\\L.BMP", 20000.0, 1.0), -1);
}
