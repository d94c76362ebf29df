// User-defined characters: the code sequence, registration of the glyph
// files of the control file with the console, and the codes an
// application's glyph file received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4appkit/gaiji.h"
#include "y4conlib/console.h"

namespace {

uint16_t nth_code(int n) {  // the code of the n-th glyph (1 the first)
  uint16_t c = 0xF540;
  for (int k = 1; k < n; ++k) c = appkit::gaiji::next_code(c);
  return c;
}

TEST(Gaiji, CodeSequence) {
  struct Case { int n; uint16_t code; } cases[] = {
      {1, 0xF540}, {63, 0xF57E}, {64, 0xF580}, {188, 0xF5FC}, {189, 0xF640},
      {940, 0xF9FC}, {941, 0xF280}, {1065, 0xF2FC}, {1066, 0xFFFF}, {1067, 0xFFFF}};
  for (auto c : cases) EXPECT_EQ(nth_code(c.n), c.code) << c.n;
}

// Glyph file of `n` records; record k (from 1): row 0 holds k, row 28 the
// pattern F0 F0 F0 F0.
std::string glyph_file(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    std::string r(116, '\0');
    r[0] = char(k & 0xFF);
    r[1] = char(k >> 8);
    for (int b = 0; b < 4; ++b) r[size_t(112 + b)] = char(0xF0);
    s += r;
  }
  return s;
}

class GaijiFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    qortest::write_file(qor::host_path("VOKGAIJI.CTL").path,
                        "# glyphs\nFIRST.GLF, 3\nMISSING.GLF, 5\n BIG.GLF , 1 0 6 3\nLATE.GLF,2\n");
    qortest::write_file(ws_.drive('A') / "FIRST.GLF", glyph_file(3));
    qortest::write_file(ws_.drive('A') / "BIG.GLF", glyph_file(1063));
    qortest::write_file(ws_.drive('A') / "LATE.GLF", glyph_file(2));
  }
  void TearDown() override { qor::con::reset(); }
  qortest::TempWorkspace ws_;
};

TEST_F(GaijiFiles, RegisteredGlyphsAndApplicationCodes) {
  SETUP_GAIJI_FONT();
  // A missing file takes no codes: BIG's first glyph is the 4th code.
  struct Glyph { uint16_t code; int record; } glyphs[] = {
      {0xF540, 1}, {0xF542, 3}, {0xF543, 1}, {0xF57F, -1}, {0xF580, 61},
      {0xF280, 938}, {0xF2FC, 1062}, {0xF9FC, 937}};
  for (auto g : glyphs) {
    const auto rows = qor::con::user_glyph(g.code);
    if (g.record < 0) {
      EXPECT_TRUE(rows.empty()) << std::hex << g.code;
      continue;
    }
    ASSERT_EQ(rows.size(), 30u) << std::hex << g.code;
    std::string row0;
    for (int x = 0; x < 16; ++x) row0 += ((x < 8 ? g.record & 0xFF : g.record >> 8) >> (7 - x % 8)) & 1 ? '#' : '.';
    EXPECT_EQ(rows[0].substr(0, 16), row0) << std::hex << g.code;
    // 116-byte records: row 28 is the record's last, row 29 blank.
    EXPECT_EQ(rows[28], "####....####....####....####") << std::hex << g.code;
    EXPECT_EQ(rows[29], std::string(28, '.')) << std::hex << g.code;
  }
  // The 1066th glyph (BIG's last) and LATE get no code.
  EXPECT_TRUE(qor::con::user_glyph(0xF2FD).empty());

  // The application's codes: drive and folders of the name are ignored.
  const std::string name = "\x0CH:\\X\\BIG.GLF";
  AP_TOKUJI_OPEN(reinterpret_cast<const uint8_t*>(name.data()));
  uint8_t codes[8] = {};
  int32_t count = 2;
  AP_TOKUJI_SET(1, codes, &count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ((codes[0] << 8 | codes[1]), 0xF543);
  EXPECT_EQ((codes[2] << 8 | codes[3]), 0xF544);
  count = 4;
  AP_TOKUJI_SET(1062, codes, &count);  // the sequence ends after the 1065th code
  EXPECT_EQ(count, 1);
  EXPECT_EQ((codes[0] << 8 | codes[1]), 0xF2FC);
  // A name that is not listed starts after every listed glyph: past the
  // end of the sequence here.
  const std::string none = "\x08NONE.GLF";
  AP_TOKUJI_OPEN(reinterpret_cast<const uint8_t*>(none.data()));
  count = 3;
  AP_TOKUJI_SET(1, codes, &count);
  EXPECT_EQ(count, 0);
}

// A count past the range of its field is as large as can be: the glyph
// file's records bound it, never a count wrapped round.
TEST_F(GaijiFiles, ACountTooLongForItsFieldTakesTheWholeFile) {
  qortest::write_file(qor::host_path("VOKGAIJI.CTL").path, "BIG.GLF, 4294967299\nLATE.GLF,2\n");
  const std::string late = "\x08LATE.GLF";
  AP_TOKUJI_OPEN(reinterpret_cast<const uint8_t*>(late.data()));
  uint8_t codes[2] = {};
  int32_t count = 1;
  AP_TOKUJI_SET(1, codes, &count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ((codes[0] << 8 | codes[1]), nth_code(1064));
}

TEST_F(GaijiFiles, ResetRegistersUpToTheLimit) {
  RESET_GAIJI_FONT(5);
  EXPECT_FALSE(qor::con::user_glyph(0xF544).empty());
  EXPECT_TRUE(qor::con::user_glyph(0xF545).empty());
}

}  // namespace
