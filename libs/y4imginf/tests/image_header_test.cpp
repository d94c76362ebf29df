// The header readers on bytes made here: EXIF resolutions in both byte
// orders and units, and a JPEG whose JFIF density is 0 taking its EXIF
// one.
#include <y4imginf/image_header.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An EXIF block: "Exif\0\0", a header of the byte order, one directory of
// X resolution, Y resolution and unit, the two rationals after it.
std::string exif(bool big, uint32_t x, uint32_t y, uint16_t unit) {
  std::string t;
  auto u16 = [&](uint32_t v) {
    if (big) t += {char(v >> 8), char(v)};
    else t += {char(v), char(v >> 8)};
  };
  auto u32 = [&](uint32_t v) {
    if (big) t += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    else t += {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  t += big ? "MM" : "II";
  u16(42);
  u32(8);
  u16(3);
  const uint32_t rationals = 8 + 2 + 3 * 12 + 4;
  u16(0x011A), u16(5), u32(1), u32(rationals);
  u16(0x011B), u16(5), u32(1), u32(rationals + 8);
  u16(0x0128), u16(3), u32(1), u16(unit), u16(0);
  u32(0);
  u32(x), u32(1), u32(y), u32(1);
  return std::string("Exif\0\0", 6) + t;
}

TEST(ExifResolution, ByteOrdersAndUnits) {
  double x = 0, y = 0;
  std::string e = exif(false, 300, 600, 2);
  ASSERT_TRUE(y4img::exif_resolution(reinterpret_cast<const uint8_t*>(e.data()), e.size(), x, y));
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 600);
  e = exif(true, 100, 100, 3);
  ASSERT_TRUE(y4img::exif_resolution(reinterpret_cast<const uint8_t*>(e.data()), e.size(), x, y));
  EXPECT_DOUBLE_EQ(x, 254);
  e = exif(true, 100, 100, 1);
  EXPECT_FALSE(y4img::exif_resolution(reinterpret_cast<const uint8_t*>(e.data()), e.size(), x, y)) << "no unit";
  e = exif(false, 300, 300, 2);
  for (size_t cut = 0; cut < e.size(); ++cut)
    EXPECT_FALSE(y4img::exif_resolution(reinterpret_cast<const uint8_t*>(e.data()), cut, x, y)) << cut;
}

// A JPEG of one 8 x 8 grey block: JFIF with density unit 0, then EXIF.
TEST(JpegHeader, ExifGivesTheResolutionWhereJfifHasNone) {
  static const uint8_t kHead[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  std::string j(reinterpret_cast<const char*>(kHead), sizeof kHead);
  const std::string e = exif(false, 300, 300, 2);
  j += {char(0xFF), char(0xE1), char((e.size() + 2) >> 8), char((e.size() + 2) & 0xFF)};
  j += e;
  // Quantisation table, frame (8 x 8, one component), scan.
  j += {char(0xFF), char(0xDB), 0, 67, 0};
  j += std::string(64, char(1));
  j += {char(0xFF), char(0xC0), 0, 11, 8, 0, 8, 0, 8, 1, 1, 0x11, 0};
  j += {char(0xFF), char(0xDA), 0, 8, 1, 1, 0, 0, 63, 0, 0, char(0xFF), char(0xD9)};
  y4img::ImageHeader h;
  ASSERT_TRUE(y4img::read_image_header(reinterpret_cast<const uint8_t*>(j.data()), j.size(), h));
  EXPECT_EQ(h.kind, y4img::ImageKind::Jpeg);
  EXPECT_EQ(h.width, 8);
  EXPECT_EQ(h.bits, 8);
  EXPECT_EQ(h.xdpi, 300);
  EXPECT_EQ(h.ydpi, 300);
}

}  // namespace
