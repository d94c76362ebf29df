/*
 * Builds small bitmap files byte by byte in a temporary workspace and holds the bitmap and
 * mapped-file calls to exact answers, with negative codes for refusals. Fixture helpers make or
 * damage the bytes, a reader turns them into a TqdBmpDesc and a pixel buffer, and that buffer goes
 * back through TqdBmp_Free. The DOS-style names are mapped into the workspace, so the
 * TempWorkspace has to stand before the first save. A mapped file carries a current position, so
 * the order of its seeks, reads and writes matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "bmp_fixture.h"
#include "prntools/bitmap.h"

namespace {

// Index 0 is black and index 1 white, so blank() with a fill of 1 makes a white one-bit image.
const std::vector<TqdRgbQuad> kBw = {{0, 0, 0, 0}, {255, 255, 255, 0}};

}  // namespace

TEST(BitmapFiles, HeaderKindsAndTheReadersRefusingOthers) {
  qortest::TempWorkspace ws;
  const std::vector<uint8_t> rows(4, 0);
  bmpfix::save("C:\\K\\W.BMP", bmpfix::windows(1, 1, 1, kBw, 0, rows));
  // The same 54 + 8 + 4 = 66 bytes as W.BMP except for the header size field, so that field
  // decides between 101 and 109.
  bmpfix::save("C:\\K\\V4.BMP", bmpfix::windows(1, 1, 1, kBw, 0, rows, 108));
  // OS/2 2.x: the header runs to 78, where the table (none here) starts.
  bmpfix::save("C:\\K\\OS2.BMP", bmpfix::windows(1, 1, 1, std::vector<TqdRgbQuad>(6), 0, rows, 64));
  bmpfix::save("C:\\K\\TXT.BMP", "hello, not a bitmap");
  bmpfix::save("C:\\K\\SHORT.BMP", "BM");
  EXPECT_EQ(TqdBmp_HeaderKind("C:\\K\\W.BMP"), 101);
  EXPECT_EQ(TqdBmp_HeaderKind("C:\\K\\V4.BMP"), 109);
  EXPECT_EQ(TqdBmp_HeaderKind("C:\\K\\OS2.BMP"), 103);
  EXPECT_EQ(TqdBmp_HeaderKind("C:\\K\\TXT.BMP"), 100);
  // The two signature bytes are there but no header size follows; this gives the same kind as the
  // 108-byte header.
  EXPECT_EQ(TqdBmp_HeaderKind("C:\\K\\SHORT.BMP"), 109);
  EXPECT_EQ(TqdBmp_HeaderKind("C:\\K\\NONE.BMP"), -9003);
  EXPECT_EQ(TqdBmp_HeaderKind(nullptr), -9682);

  uint8_t* px = nullptr;
  TqdBmpDesc d{};
  // Both readers refuse this header, each with its own code, so the code tells which call failed.
  EXPECT_EQ(TqdBmp_ReadWhole("C:\\K\\V4.BMP", &px, &d), -9011);
  EXPECT_EQ(TqdBmp_ReadDesc("C:\\K\\V4.BMP", &d), -9016);
  EXPECT_EQ(TqdBmp_ReadWhole("C:\\K\\W.BMP", nullptr, &d), -9683);
  // The 64-byte header is accepted, and the description comes back in the 40-byte form.
  ASSERT_EQ(TqdBmp_ReadWhole("C:\\K\\OS2.BMP", &px, &d), 0);
  EXPECT_EQ(d.header.size, 40u);
  TqdBmp_Free(px);

  uint8_t fh[14];
  EXPECT_EQ(TqdBmp_ReadFileHeader("C:\\K\\TXT.BMP", fh), -9030);
  EXPECT_EQ(TqdBmp_ReadFileHeader("C:\\K\\SHORT.BMP", fh), -9029);
  EXPECT_EQ(TqdBmp_ReadFileHeader("C:\\K\\NONE.BMP", fh), -9028);
}

TEST(BitmapFiles, ColourTableEntriesAndTheCoreHeader) {
  qortest::TempWorkspace ws;
  std::vector<TqdRgbQuad> grey(256);
  for (int i = 0; i < 256; ++i) grey[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
  // A count of 0 stands for the full table and 300 is more than 8 bits can index, so both come out
  // as 2^8 = 256.
  for (uint32_t used : {0u, 300u}) {
    TqdBmpDesc d = bmpfix::desc(2, 2, 8, grey);
    d.header.clr_used = used;
    EXPECT_EQ(TqdBmp_TableEntries(&d), 256) << used;
  }
  TqdBmpDesc d8 = bmpfix::desc(2, 2, 8, grey);
  d8.header.clr_used = 7;
  EXPECT_EQ(TqdBmp_TableEntries(&d8), 7);

  // 24 bits: no table, 201 and the buffer left alone.
  bmpfix::blank("C:\\T\\RGB.BMP", bmpfix::desc(3, 2, 24), 0x123456);
  // With a null buffer the call answers the table's size in bytes, here 0.
  EXPECT_EQ(TqdBmp_ReadColourTable("C:\\T\\RGB.BMP", nullptr), 0);
  TqdRgbQuad buf[2] = {{9, 9, 9, 9}, {9, 9, 9, 9}};
  EXPECT_EQ(TqdBmp_ReadColourTable("C:\\T\\RGB.BMP", buf), 201);
  EXPECT_EQ(buf[0].blue, 9);
  EXPECT_EQ(TqdBmp_ReadColourTable(nullptr, buf), -9685);

  // Core header: 3-byte entries widened to (b, g, r, 0).
  std::string core;
  bmpfix::put(core, 0, 19778, 2);
  // The pixels start after the 14-byte file header, the 12-byte core header and two 3-byte
  // entries: 26 + 6 = 32.
  bmpfix::put(core, 10, 26 + 6, 4);
  bmpfix::put(core, 14, 12, 4);
  bmpfix::put(core, 18, 8, 2);
  bmpfix::put(core, 20, 1, 2);
  bmpfix::put(core, 22, 1, 2);
  bmpfix::put(core, 24, 1, 2);
  core += std::string("\x10\x20\x30\x40\x50\x60", 6);
  // The explicit length keeps the zero bytes. Eight one-bit pixels fill one byte, and three more
  // pad the row to four.
  core += std::string("\xA5\0\0\0", 4);
  // The size goes in last because it counts the table and the row: 32 + 4 = 36.
  bmpfix::put(core, 2, static_cast<uint32_t>(core.size()), 4);
  bmpfix::save("C:\\T\\CORE.BMP", core);
  EXPECT_EQ(TqdBmp_HeaderKind("C:\\T\\CORE.BMP"), 102);
  uint8_t* px = nullptr;
  TqdBmpDesc d{};
  ASSERT_EQ(TqdBmp_ReadWhole("C:\\T\\CORE.BMP", &px, &d), 0);
  EXPECT_EQ(d.header.size, 40u);
  EXPECT_EQ(d.header.width, 8);
  EXPECT_EQ(px[0], 0xA5);
  const TqdRgbQuad want[2] = {{0x10, 0x20, 0x30, 0}, {0x40, 0x50, 0x60, 0}};
  EXPECT_EQ(std::memcmp(d.table, want, sizeof want), 0);
  TqdBmp_Free(px);
  // A core header has no resolution fields to change.
  EXPECT_EQ(TqdBmp_SetResolution("C:\\T\\CORE.BMP", 1, 1), -9025);
}

TEST(BitmapFiles, FilesThatLieAreRefusedWithTheReadersCode) {
  qortest::TempWorkspace ws;
  const std::vector<uint8_t> rows(8, 0xFF);
  std::string good = bmpfix::windows(4, 2, 8, {}, 0, rows);
  struct Case {
    const char* name;
    std::string bytes;
    int whole, desc;
  };
  // 300 entries put the pixels at 54 + 1200 = 1254, beyond the 54 + 1024 = 1078 that a full 8-bit
  // table needs.
  std::string table300 = bmpfix::windows(4, 2, 8, std::vector<TqdRgbQuad>(300), 0, rows);
  // Three of the eight pixel bytes are gone but the headers are whole, so the description can
  // still be read while the image cannot.
  std::string truncated = good.substr(0, good.size() - 3);
  std::string offset_past = good;
  bmpfix::put(offset_past, 10, 1u << 30, 4);
  std::string negative = good;
  bmpfix::put(negative, 22, static_cast<uint32_t>(-2), 4);
  std::string huge = good;
  // This width times 8 bits no longer fits 32 bits, so a row size worked out in 32 bits would wrap
  // to a small number.
  bmpfix::put(huge, 18, 0x7FFFFFFF, 4);
  const Case cases[] = {{"C:\\L\\T300.BMP", table300, -9004, -9015},
                        {"C:\\L\\TRUNC.BMP", truncated, -9004, 0},
                        {"C:\\L\\OFF.BMP", offset_past, -9004, -9015},
                        {"C:\\L\\NEG.BMP", negative, -9004, -9015},
                        {"C:\\L\\HUGE.BMP", huge, -9004, -9015}};
  for (const auto& c : cases) {
    bmpfix::save(c.name, c.bytes);
    uint8_t* px = nullptr;
    TqdBmpDesc d{};
    EXPECT_EQ(TqdBmp_ReadWhole(c.name, &px, &d), c.whole) << c.name;
    // A refused read leaves the pointer null, so there is nothing to free.
    EXPECT_EQ(px, nullptr);
    EXPECT_EQ(TqdBmp_ReadDesc(c.name, &d), c.desc) << c.name;
  }
}

TEST(BitmapFiles, WrittenFilesReadBackWithTheirResolution) {
  qortest::TempWorkspace ws;
  TqdBmpDesc d = bmpfix::desc(5, 3, 1, kBw);
  bmpfix::blank("C:\\W\\M.BMP", d, 1);
  TqdBmpDesc back{};
  ASSERT_EQ(TqdBmp_ReadDesc("C:\\W\\M.BMP", &back), 0);
  EXPECT_EQ(back.header.width, 5);
  EXPECT_EQ(back.table[1].red, 255);
  int32_t xr = 0, yr = 0;
  TqdBmp_WorkResolution(&back, &xr, &yr);
  // desc() sets no resolution. The one-bit image comes out at 11811 dots a metre, about 300 an
  // inch, and the 24-bit one below at 2953, about 75 an inch.
  EXPECT_EQ(xr, 11811);
  ASSERT_EQ(TqdBmp_SetResolution("C:\\W\\M.BMP", 23622, 23622), 0);
  ASSERT_EQ(TqdBmp_ReadDesc("C:\\W\\M.BMP", &back), 0);
  EXPECT_EQ(back.header.y_ppm, 23622);
  EXPECT_EQ(bmpfix::pixel("C:\\W\\M.BMP", 4, 2), 1u);
  // 54 + 2 * 4 bytes of headers and table, then three rows of 5 bits padded to 4 bytes: changing
  // the resolution did not alter the length.
  EXPECT_EQ(bmpfix::load("C:\\W\\M.BMP").size(), 62u + 4 * 3);

  TqdBmpDesc d24 = bmpfix::desc(2, 2, 24);
  TqdBmp_WorkResolution(&d24, &xr, &yr);
  EXPECT_EQ(yr, 2953);
  EXPECT_EQ(TqdBmp_WriteFile(&d24, nullptr, "C:\\W\\X.BMP"), -9012);

  // Header only: the file size counts the image that is not there yet.
  ASSERT_EQ(TqdBmp_WriteHeaderOnly(&d24, "C:\\W\\H.BMP"), 0);
  const std::string h = bmpfix::load("C:\\W\\H.BMP");
  ASSERT_EQ(h.size(), 54u);
  // Two 24-bit pixels take 6 bytes, padded to 8, and two rows make 16. The sum of 70 fits the low
  // byte of the size field.
  EXPECT_EQ(static_cast<uint8_t>(h[2]), 54 + 16);

  struct Fmt {
    int bits, planes, compression, code;
  } fmts[] = {{1, 1, 0, 0}, {4, 1, 0, 0}, {16, 1, 0, -9001}, {8, 1, 1, -9002}, {24, 2, 0, -9593}};
  for (const auto& f : fmts) {
    TqdBmpDesc x = bmpfix::desc(1, 1, f.bits);
    x.header.planes = static_cast<uint16_t>(f.planes);
    x.header.compression = static_cast<uint32_t>(f.compression);
    EXPECT_EQ(TqdBmp_CheckFormat(&x), f.code) << f.bits;
  }
  EXPECT_EQ(TqdBmp_CheckFormat(nullptr), -9000);
}

TEST(MappedFiles, PositionsStayInsideTheFile) {
  qortest::TempWorkspace ws;
  bmpfix::save("C:\\M\\F.BIN", "0123456789");
  TqdMapFile* r = TqdMap_Open("C:\\M\\F.BIN", 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(TqdMap_Size(r), 10);
  char b[4] = {};
  // Offset 10 equals the size and is refused; 9 is the last byte a seek from the start can reach.
  EXPECT_EQ(TqdMap_Seek(r, 10, 0), -9339);
  EXPECT_EQ(TqdMap_Seek(r, -1, 0), -9340);
  EXPECT_EQ(TqdMap_Seek(r, 0, 2), -9341);
  ASSERT_EQ(TqdMap_Seek(r, 8, 0), 0);
  // Three bytes from 8 would end at 11. The refusal leaves the position at 8, which is why the
  // next read gets "89".
  EXPECT_EQ(TqdMap_Read(r, b, 3), -9344);
  ASSERT_EQ(TqdMap_Read(r, b, 2), 0);
  EXPECT_EQ(std::string(b, 2), "89");
  // Origin 1 counts from the current position: the read ended at 10, so this lands on 7.
  EXPECT_EQ(TqdMap_Seek(r, -3, 1), 0);
  EXPECT_EQ(TqdMap_Write(r, "x", 1), -9348);
  EXPECT_EQ(TqdMap_Close(r), 0);
  EXPECT_EQ(TqdMap_Close(r), -9338);
  EXPECT_EQ(TqdMap_Read(r, b, 1), -9342);

  TqdMapFile* w = TqdMap_Open("C:\\M\\F.BIN", 2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(TqdMap_Seek(w, 2, 0), 0);
  EXPECT_EQ(TqdMap_Write(w, "AB", 2), 0);
  // The last write left the position at 4, and 4 + 7 = 11 passes the end. Nothing is written and
  // the file does not grow.
  EXPECT_EQ(TqdMap_Write(w, "0123456789", 7), -9345);
  EXPECT_EQ(TqdMap_Close(w), 0);
  EXPECT_EQ(bmpfix::load("C:\\M\\F.BIN"), "01AB456789");
  EXPECT_EQ(TqdMap_Open("C:\\M\\NONE.BIN", 1), nullptr);
  EXPECT_EQ(TqdMap_Open("C:\\M\\F.BIN", 3), nullptr);
}
