// Bitmap files: fixtures written here, read by the engine's reader and by
// an independent one (PIL); refusals of bad headers; the monochrome writer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "bmp_file.h"
#include "pil_reader.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

namespace {

using dbeng::BmpError;

// A bitmap file: `value(x, y)` (top row 0) gives the palette index for 1,
// 4 and 8 bits, the 15-bit value for 16 bits, 0xRRGGBB for 24 bits.
struct Fixture {
  int32_t w = 4, h = 3;
  int bits = 24;
  int entries = -1;  // colour-table entries written (-1: 2^bits for <= 8 bits)
  uint32_t compression = 0, colours_used = 0;
  int32_t xres = 0, yres = 0;
  std::function<uint32_t(int, int)> value = [](int x, int y) { return uint32_t(x * 7 + y * 3); };

  std::string bytes() const {
    const int n = entries >= 0 ? entries : (bits <= 8 ? 1 << bits : 0);
    const uint32_t rb = dbeng::bmp_row_bytes(w, bits), off = 54 + 4 * uint32_t(n);
    std::string f(off + size_t(rb) * size_t(h), '\0');
    auto* p = reinterpret_cast<uint8_t*>(f.data());
    p[0] = 'B', p[1] = 'M';
    qor::st_u32(p + 2, uint32_t(f.size()));
    qor::st_u32(p + 10, off);
    qor::st_u32(p + 14, 40);
    qor::st_i32(p + 18, w);
    qor::st_i32(p + 22, h);
    qor::st_u16(p + 26, 1);
    qor::st_u16(p + 28, uint16_t(bits));
    qor::st_u32(p + 30, compression);
    qor::st_i32(p + 38, xres);
    qor::st_i32(p + 42, yres);
    qor::st_u32(p + 46, colours_used);
    for (int k = 0; k < n; ++k) {  // entry k: a colour of its own
      p[54 + 4 * k] = uint8_t(k * 37), p[55 + 4 * k] = uint8_t(255 - k), p[56 + 4 * k] = uint8_t(k * 11);
    }
    for (int y = 0; y < h; ++y) {
      uint8_t* row = p + off + size_t(rb) * size_t(h - 1 - y);
      for (int x = 0; x < w; ++x) {
        const uint32_t v = value(x, y);
        switch (bits) {
          case 1: if (v & 1) row[x / 8] |= uint8_t(0x80 >> (x % 8)); break;
          case 4: row[x / 2] |= uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
          case 8: row[x] = uint8_t(v); break;
          case 16: qor::st_u16(row + 2 * x, uint16_t(v & 0x7FFF)); break;
          default: row[3 * x] = uint8_t(v), row[3 * x + 1] = uint8_t(v >> 8), row[3 * x + 2] = uint8_t(v >> 16);
        }
      }
    }
    return f;
  }
};

dbeng::BmpImage parse(const std::string& b, BmpError* err = nullptr) {
  dbeng::BmpImage img;
  BmpError e = dbeng::bmp_parse(reinterpret_cast<const uint8_t*>(b.data()), b.size(), img);
  if (err) *err = e;
  return img;
}

class Bmp : public ::testing::Test {
 protected:
  void SetUp() override { osgw_reset(); }
  void TearDown() override { osgw_reset(); }
  // A fixture file on drive B; its suite name.
  std::string put(const std::string& name, const std::string& bytes) {
    qortest::write_file(ws.drive('B') / name, bytes);
    return "B:\\" + name;
  }
  qortest::TempWorkspace ws;
};

// Every depth read, pixel by pixel, as PIL reads the same file; odd widths
// make rows with padding.
TEST_F(Bmp, EveryDepthReadsAsAnIndependentReaderReadsIt) {
  if (!bmptest::have_pil()) GTEST_SKIP() << "python3-pil is not installed";
  struct Case { int bits, w, h; };
  for (Case c : {Case{1, 33, 5}, Case{4, 7, 4}, Case{8, 5, 3}, Case{16, 3, 4}, Case{24, 3, 2}, Case{24, 5, 7}}) {
    SCOPED_TRACE(c.bits);
    Fixture f;
    f.bits = c.bits, f.w = c.w, f.h = c.h;
    f.value = [&](int x, int y) {
      return c.bits == 24 ? uint32_t(x * 0x251F3 + y * 0x10E07) : c.bits == 16 ? uint32_t(x * 1117 + y * 4099)
                                                                               : uint32_t(x * 5 + y * 3);
    };
    const std::string name = put("D" + std::to_string(c.bits) + "_" + std::to_string(c.w) + ".BMP", f.bytes());
    dbeng::BmpImage ours;
    ASSERT_EQ(dbeng::bmp_read(name, ours), BmpError::Ok);
    bmptest::PilImage pil;
    ASSERT_TRUE(bmptest::pil_pixels(ws.drive('B') / name.substr(3), ws.root(), pil));
    ASSERT_EQ(pil.w, ours.info.width);
    ASSERT_EQ(pil.h, ours.info.height);
    for (size_t k = 0; k < pil.rgb.size(); ++k)
      ASSERT_EQ(ours.argb[k] & 0xFFFFFF, pil.rgb[k]) << "pixel " << k % size_t(c.w) << "," << k / size_t(c.w);
    EXPECT_EQ(ours.info.palette.size(), c.bits <= 8 ? size_t(1) << c.bits : 0u);
  }
}

// A 16-bit file names no colour table, whatever its colours-used field
// says: the 5-5-5 pixels are read directly.
TEST_F(Bmp, SixteenBitPixelsAreFiveFiveFiveWithoutATable) {
  Fixture f;
  f.bits = 16, f.w = 2, f.h = 1, f.colours_used = 65536;
  f.value = [](int x, int) { return x == 0 ? 0x7C00u : 0x03FFu; };  // red; green + blue
  BmpError e;
  dbeng::BmpImage img = parse(f.bytes(), &e);
  ASSERT_EQ(e, BmpError::Ok);
  EXPECT_TRUE(img.info.palette.empty());
  EXPECT_EQ(img.at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(img.at(1, 0), 0xFF00FFFFu);
}

TEST_F(Bmp, ResolutionsAndNaturalSizes) {
  struct Case { int bits; int32_t xr, yr, want_x, want_y; };
  for (Case c : {Case{24, 0, 0, 2953, 2953}, Case{8, 0, 0, 11811, 11811}, Case{1, 0, 0, 11811, 11811},
                 Case{24, 3937, 0, 2953, 2953}, Case{4, 3937, 7874, 3937, 7874}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " " << c.xr << " " << c.yr);
    Fixture f;
    f.bits = c.bits, f.w = 100, f.h = 50, f.xres = c.xr, f.yres = c.yr;
    const std::string name = put("R.BMP", f.bytes());
    int32_t x = 0, y = 0;
    ASSERT_EQ(dbeng::bmp_resolution_read(name, x, y), BmpError::Ok);
    EXPECT_EQ(x, c.want_x);
    EXPECT_EQ(y, c.want_y);
    dbeng::BmpInfo info;
    ASSERT_EQ(dbeng::bmp_info_read(name, info), BmpError::Ok);
    EXPECT_DOUBLE_EQ(info.natural_w, 100.0 / c.want_x * 1000.0);
    EXPECT_DOUBLE_EQ(info.natural_h, 50.0 / c.want_y * 1000.0);
  }
  EXPECT_EQ(dbeng::bmp_row_bytes(33, 1), 8u);
  EXPECT_EQ(dbeng::bmp_row_bytes(3, 24), 12u);
}

// Bad files: refused with the reason, and the raster error code -1 for a
// file that lies or is too large, 0 for one that is simply not read.
TEST_F(Bmp, BadFilesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    BmpError want;
  };
  auto base = [] {
    Fixture f;
    f.bits = 8, f.w = 5, f.h = 3;
    return f.bytes();
  };
  const Case cases[] = {
      {"RLE-8", [](std::string& b) { qor::st_u32(b.data() + 30, 1); }, BmpError::Compressed},
      {"32 bits", [](std::string& b) { qor::st_u16(b.data() + 28, 32); }, BmpError::NotBitmap},
      {"two planes", [](std::string& b) { qor::st_u16(b.data() + 26, 2); }, BmpError::NotBitmap},
      {"no BM", [](std::string& b) { b[0] = 'X'; }, BmpError::NotBitmap},
      {"header cut", [](std::string& b) { b.resize(40); }, BmpError::BadHeader},
      {"data offset past the end", [](std::string& b) { qor::st_u32(b.data() + 10, 1u << 30); }, BmpError::BadHeader},
      {"data offset inside the header", [](std::string& b) { qor::st_u32(b.data() + 10, 20); }, BmpError::BadHeader},
      {"information header of 12", [](std::string& b) { qor::st_u32(b.data() + 14, 12); }, BmpError::BadHeader},
      {"information header past the rows", [](std::string& b) { qor::st_u32(b.data() + 14, 0x7FFFFFF0); },
       BmpError::BadHeader},
      {"negative height", [](std::string& b) { qor::st_i32(b.data() + 22, -3); }, BmpError::BadHeader},
      {"zero width", [](std::string& b) { qor::st_i32(b.data() + 18, 0); }, BmpError::BadHeader},
      {"more colours used than 8 bits name", [](std::string& b) { qor::st_u32(b.data() + 46, 257); },
       BmpError::BadTable},
      {"rows cut", [](std::string& b) { b.resize(b.size() - 3); }, BmpError::Truncated},
      {"too wide", [](std::string& b) { qor::st_i32(b.data() + 18, 40000); }, BmpError::TooLarge},
      {"too many pixels", [](std::string& b) { qor::st_i32(b.data() + 18, 30000), qor::st_i32(b.data() + 22, 30000); },
       BmpError::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string b = base();
    c.spoil(b);
    BmpError e;
    parse(b, &e);
    EXPECT_EQ(e, c.want);
    const std::string name = put("BAD.BMP", b);
    dbeng::BmpImage img;
    EXPECT_EQ(dbeng::bmp_read(name, img), c.want);
    const bool lies = c.want != BmpError::Compressed && c.want != BmpError::NotBitmap;
    EXPECT_EQ(dbeng::bmp_raster_error(c.want), lies ? -1 : 0);
  }
  // A colour table of more than 256 entries (8-bit file, 2048 table bytes).
  Fixture big;
  big.bits = 8, big.entries = 512;
  BmpError e;
  parse(big.bytes(), &e);
  EXPECT_EQ(e, BmpError::BadTable);
  dbeng::BmpImage img;
  EXPECT_EQ(dbeng::bmp_read("B:\\NONE.BMP", img), BmpError::NotFound);
  EXPECT_EQ(dbeng::bmp_raster_error(BmpError::NotFound), 0);
}

// Rows painted into a surface in chunks of the fixed buffer: a part of a
// tall image lands where it is asked, as the whole read gives it.
TEST_F(Bmp, PixelsPaintedInChunksMatchTheWholeRead) {
  Fixture f;
  f.bits = 1, f.w = 600, f.h = 1500;  // rows of 76 bytes: 646 rows a chunk
  f.value = [](int x, int y) { return uint32_t((x * 13 + y * 7) % 5 == 0); };
  const std::string name = put("TALL.BMP", f.bytes());
  dbeng::BmpImage whole;
  ASSERT_EQ(dbeng::bmp_read(name, whole), BmpError::Ok);
  const int32_t s = osgw_surface_create(300, 1400);
  ASSERT_NE(s, 0);
  ASSERT_EQ(dbeng::bmp_pixels_read(name, whole.info, 100, 50, 250, 1400, s, 10, 0), BmpError::Ok);
  for (int32_t y = 0; y < 1400; y += 7)
    for (int32_t x = 0; x < 250; x += 3)
      ASSERT_EQ(osgw_pixel(s, 10 + x, y), whole.at(100 + x, 50 + y)) << x << "," << y;
  EXPECT_EQ(osgw_pixel(s, 5, 5), 0xFFFFFFFFu);  // left of the painted part: untouched
}

// The monochrome writer: 62-byte head, rows of 16 bytes for 100 pixels;
// the white entry and the inversion switches; read back by PIL.
TEST_F(Bmp, MonochromeImageIsWrittenWithASixtyTwoByteHead) {
  const int32_t s = osgw_surface_create(100, 50);
  ASSERT_NE(s, 0);
  std::vector<uint32_t> px(100 * 50, 0xFFFFFFFFu);
  for (int x = 0; x < 100; ++x) px[size_t(20 * 100 + x)] = 0xFF000000u;  // a black line in row 20
  px[0] = 0xFF000000u;
  osgw_surface_put_argb(s, 0, 0, 100, 50, px.data(), 100);
  dbeng::BmpOutOptions opt;
  struct Case { int16_t white_entry; bool inv_first, inv_second; bool black_line; };
  for (Case c : {Case{2, true, false, true}, Case{1, true, false, true}, Case{2, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.white_entry << c.inv_first << c.inv_second);
    ASSERT_TRUE(dbeng::bmp_write(" b:\\out.bmp ", s, 1, c.white_entry, 3937, 3937, opt, c.inv_first, c.inv_second));
    const std::string b = qortest::read_file(ws.drive('B') / "OUT.BMP");
    ASSERT_EQ(b.size(), 862u);
    EXPECT_EQ(qor::ld_u32(b.data() + 2), 862u);
    EXPECT_EQ(qor::ld_u32(b.data() + 10), 62u);
    EXPECT_EQ(qor::ld_i32(b.data() + 38), 3937);
    // table: the white entry white, the other black
    const size_t white_at = c.white_entry == 2 ? 58 : 54, black_at = c.white_entry == 2 ? 54 : 58;
    EXPECT_EQ(qor::ld_u32(b.data() + white_at), 0x00FFFFFFu);
    EXPECT_EQ(qor::ld_u32(b.data() + black_at), 0u);
    BmpError e;
    dbeng::BmpImage back = parse(b, &e);
    ASSERT_EQ(e, BmpError::Ok);
    const uint32_t line = c.black_line ? 0xFF000000u : 0xFFFFFFFFu, paper = c.black_line ? 0xFFFFFFFFu : 0xFF000000u;
    EXPECT_EQ(back.at(37, 20), line);
    EXPECT_EQ(back.at(0, 0), line);
    EXPECT_EQ(back.at(37, 21), paper);
    EXPECT_EQ(back.at(99, 49), paper);
    if (bmptest::have_pil()) {
      bmptest::PilImage pil;
      ASSERT_TRUE(bmptest::pil_pixels(ws.drive('B') / "OUT.BMP", ws.root(), pil));
      EXPECT_EQ(pil.mode, c.white_entry == 2 ? "1" : "P");  // black first: a plain bilevel image
      EXPECT_EQ(pil.rgb[20 * 100 + 37], line & 0xFFFFFF);
      EXPECT_EQ(pil.rgb[21 * 100 + 37], paper & 0xFFFFFF);
    }
  }
  // Only monochrome images are written.
  EXPECT_FALSE(dbeng::bmp_write("B:\\COLOUR.BMP", s, 0, 1, 3937, 3937, opt, true, false));
  EXPECT_FALSE(std::filesystem::exists(ws.drive('B') / "COLOUR.BMP"));
  osgw_surface_destroy(s);
}

// Metafiles: resolution from the reference device, natural size from the
// frame's size on the window's device, pixels played.
TEST_F(Bmp, MetafilesGiveTheirInformationAndPixels) {
  std::string emf(88 + 24 + 20, '\0');
  char* p = emf.data();
  const int32_t head[] = {1, 88, 0, 0, 99, 49, 0, 0, 2475, 1225};
  for (int k = 0; k < 10; ++k) qor::st_i32(p + 4 * k, head[k]);
  qor::st_u32(p + 40, 0x464D4520);
  const int32_t dev[] = {1000, 500, 250, 125};  // 4 pixels a millimetre
  for (int k = 0; k < 4; ++k) qor::st_i32(p + 72 + 4 * k, dev[k]);
  const int32_t rect[] = {43, 24, 20, 20, 60, 40, 14, 20};  // rectangle, then end of file
  for (int k = 0; k < 8; ++k) qor::st_i32(p + 88 + 4 * k, rect[k]);
  const std::string name = put("PLAN.EMF", emf);
  dbeng::BmpInfo info;
  ASSERT_EQ(dbeng::bmp_info_read(name, info), BmpError::Ok);
  EXPECT_TRUE(info.metafile);
  EXPECT_EQ(info.bits, 24);
  EXPECT_EQ(info.xres, 4000);
  EXPECT_EQ(info.yres, 4000);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(dbeng::meta_size_get(name, w, h));
  EXPECT_EQ(w, 2619);  // 2475 x 4 / (96 / 25.4)
  EXPECT_EQ(h, 1296);
  EXPECT_DOUBLE_EQ(info.natural_w, 26.19);
  EXPECT_EQ(info.width, 105);
  dbeng::BmpImage img;
  ASSERT_EQ(dbeng::bmp_read(name, img), BmpError::Ok);
  int black = 0;
  for (uint32_t v : img.argb) black += v == 0xFF000000u;
  EXPECT_GT(black, 100);  // the rectangle's outline
  EXPECT_EQ(img.at(40, 25), 0xFFFFFFFFu);
  EXPECT_EQ(img.at(3, 3), 0xFFFFFFFFu);
  // A Windows metafile goes through the server's conversion.
  std::string wmf(22 + 18 + 6, '\0');
  qor::st_u32(wmf.data(), 0x9AC6CDD7u);
  qor::st_i16(wmf.data() + 10, 1000);
  qor::st_i16(wmf.data() + 12, 500);
  qor::st_u16(wmf.data() + 14, 1000);
  qor::st_u16(wmf.data() + 22, 1);
  qor::st_u16(wmf.data() + 24, 9);
  qor::st_u32(wmf.data() + 40, 3);
  ASSERT_EQ(dbeng::bmp_info_read(put("S.WMF", wmf), info), BmpError::Ok);
  EXPECT_EQ(info.xres, 3780);  // the stand-in's screen: 1920 pixels on 508 mm
  EXPECT_NEAR(info.natural_w, 25.4, 1e-9);
  EXPECT_EQ(dbeng::bmp_info_read(put("JUNK.EMF", "junk"), info), BmpError::NotFound);
}

}  // namespace
