/*
 * Exercises colour tables, colour replacement rules and their settings files, then the printing
 * rules read from a raw sheet and the device records read from ledger files. Colour, record and
 * entry numbers given to or returned by the calls start at 1 while the arrays behind them start at
 * 0, so number 3 is element 2. Settings pass from a file or the defaults into a TqdFullColour,
 * which TqdClr_ApplyRule then uses to change a colour in place. The sheet tests build on earlier
 * writes to the same buffer, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "bmp_fixture.h"
#include "prntools/colours.h"
#include "qcore/paths.h"
#include "qcore/settings.h"

namespace {

// Stores the low byte first; a negative value keeps its two's complement form.
void put16(uint8_t* sheet, int at, int v) {
  sheet[at] = static_cast<uint8_t>(v);
  sheet[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A colour of about the given hue and brightness 128.
void of_hue(double deg, uint8_t rgb[3]) {
  // The hue is the angle whose sine follows red minus brightness and whose cosine follows blue
  // minus brightness, so 0 degrees leans to blue. Green is solved from 0.3 r + 0.59 g + 0.11 b =
  // y, which holds the brightness at 128. With s = 60 the three channels stay within a byte at
  // every angle.
  const double y = 128, s = 60, h = deg * M_PI / 180;
  const double r = y + s * std::sin(h), b = y + s * std::cos(h), g = (y - 0.3 * r - 0.11 * b) / 0.59;
  rgb[0] = static_cast<uint8_t>(std::lround(r));
  rgb[1] = static_cast<uint8_t>(std::lround(g));
  rgb[2] = static_cast<uint8_t>(std::lround(b));
}

}  // namespace

TEST(ColourTable, SixteenColoursThenRefusedButKnownOnesStillRecorded) {
  // Argument 0 makes a table of 16 colours; argument 1, used below, one of 256.
  TqdColourTable* t = TqdClr_TableCreate(0);
  for (int i = 0; i < 16; ++i) {
    const uint8_t c[3] = {uint8_t(i), 0, 0};
    EXPECT_EQ(TqdClr_TableAdd(t, c, 100 + i), i + 1);
  }
  const uint8_t seventeenth[3] = {0, 0, 99};
  EXPECT_EQ(TqdClr_TableAdd(t, seventeenth, 500), 0);
  const uint8_t third[3] = {2, 0, 0};
  // The colour is already number 3, so the full table does not matter: 501 becomes its second
  // record after 102.
  EXPECT_EQ(TqdClr_TableAdd(t, third, 501), 3);
  EXPECT_EQ(TqdClr_TableCount(t), 16);
  EXPECT_EQ(TqdClr_TableRecordCount(t, 3), 2);
  EXPECT_EQ(TqdClr_TableRecord(t, 3, 2), 501);
  EXPECT_EQ(TqdClr_TableRecord(t, 3, 3), 0);
  uint8_t c[3];
  // A number past the end answers -1 and still fills in the colour, with 255 in its first byte.
  EXPECT_EQ(TqdClr_TableColour(t, 17, c), -1);
  EXPECT_EQ(c[0], 255);
  TqdClr_TableFree(t);
  TqdColourTable* full = TqdClr_TableCreate(1);
  for (int i = 0; i < 256; ++i) {
    const uint8_t k[3] = {uint8_t(i), 1, 2};
    ASSERT_EQ(TqdClr_TableAdd(full, k, 0), i + 1);
  }
  EXPECT_EQ(TqdClr_TableAdd(full, seventeenth, 0), 0);
  TqdClr_TableFree(full);
}

TEST(ColourRules, FifteenColoursFullColourRulesAndNearestHue) {
  qortest::TempWorkspace ws;
  // A line holds the colour number, then red, green and blue. The load answers how many colours it
  // found.
  bmpfix::save("C:\\CAB\\12001.CLR", " 1 255 0 0\n 2 0 128 0\n");
  uint8_t table[15][3];
  ASSERT_EQ(TqdClr_Load15("C:\\CAB", 12001, table), 2);
  EXPECT_EQ(TqdClr_Load15("C:\\CAB", 4, table), 0);
  // Loaded again so that the lookups below do not depend on what the failed load left in the
  // table.
  ASSERT_EQ(TqdClr_Load15("C:\\CAB", 12001, table), 2);
  uint8_t c[3];
  TqdClr_Colour15(table, 2, 2, c);
  EXPECT_EQ(c[1], 128);
  // 0 lies below the first number, 3 is past the two loaded colours, and 16 is past the fifteen
  // places.
  for (int no : {0, 3, 16}) {
    TqdClr_Colour15(table, 2, no, c);
    EXPECT_EQ(c[0] | c[1] | c[2], 0) << no;  // black
  }
  EXPECT_EQ(TqdClr_SettingsDevice(12003), 12001);
  EXPECT_EQ(TqdClr_SettingsDevice(12002), 12002);

  TqdFullColour s;
  TqdClr_FullDefaults(&s);
  uint8_t white[3] = {255, 255, 255};
  TqdClr_ApplyRule(&s, white);
  EXPECT_EQ(white[0], 0);
  s.select = 4;
  uint8_t green[3] = {0, 255, 0};
  TqdClr_ApplyRule(&s, green);  // data_rgb 3 without chg_rgb 3: unchanged
  EXPECT_EQ(green[1], 255);
  // Pure green is data_rgb 3. Once its replacement is marked present, the colour becomes (7, 0,
  // 0), the other two bytes coming from the defaults.
  s.has_chg[2] = 1;
  s.chg_rgb[2][0] = 7;
  TqdClr_ApplyRule(&s, green);
  EXPECT_EQ(green[0], 7);
  EXPECT_EQ(green[1], 0);

  // Hue 10 against entries of 40 and 350: 350 is nearer (20).
  s.select4_mode = 1;
  std::memset(s.data_rgb, 128, sizeof s.data_rgb);  // all grey
  of_hue(40, s.data_rgb[4]);
  of_hue(350, s.data_rgb[9]);
  uint8_t ten[3];
  of_hue(10, ten);
  EXPECT_NEAR(TqdClr_Hue(ten[0], ten[1], ten[2]), 10, 1);
  // The distance has to wrap at 360: from 10 to 350 is 20, against 30 to entry 5. Without wrapping
  // it would be 340 and entry 5 would win. Element 9 is answered as number 10.
  EXPECT_EQ(TqdClr_Nearest(&s, ten), 10);
  const uint8_t grey[3] = {100, 100, 100};
  EXPECT_EQ(TqdClr_Nearest(&s, grey), 1);  // first of the equally near greys
}

// The full-colour settings file: a missing file gets its defaults written
// (and read back the same); device 12003 reads 12001's file; replacement
// colours where keys exist; a data_rgb with keys missing is written anew
// with all sixteen defaults.
TEST(ColourRules, FullColourSettingsFile) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("C:\\CAB\\").path);
  TqdFullColour s;
  ASSERT_EQ(TqdClr_LoadFull("C:\\CAB", 12002, &s), 0);
  EXPECT_EQ(s.select, 2);
  EXPECT_EQ(s.select4_mode, 0);
  EXPECT_EQ(s.data_rgb[8][0], 192);
  EXPECT_EQ(s.data_rgb[8][2], 128);
  EXPECT_EQ(s.has_chg[0], 0);
  const auto file = qor::host_path("C:\\CAB\\H12002.CLR").path;
  EXPECT_EQ(qor::ini::get_or(file, "information", "version", ""), "1");
  EXPECT_EQ(qor::ini::get_or(file, "data_rgb", "11", ""), "255 128 0");

  // Two of the sixteen data_rgb keys are present, and the 250 in key 2 differs from the default
  // 255, so the check below shows which one was used.
  bmpfix::save("C:\\CAB\\H12001.CLR",
               "[information]\nversion=1\nselect=4\nselect4_mode=1\n"
               "[chg_rgb]\n2=10 20 30\n[data_rgb]\n1=0 0 0\n2=250 0 0\n");
  ASSERT_EQ(TqdClr_LoadFull("C:\\CAB", 12003, &s), 0);
  EXPECT_EQ(s.select, 4);
  EXPECT_EQ(s.select4_mode, 1);
  EXPECT_EQ(s.data_rgb[1][0], 255);
  EXPECT_EQ(s.data_rgb[2][1], 255);
  EXPECT_EQ(s.has_chg[1], 1);
  EXPECT_EQ(s.has_chg[2], 0);
  uint8_t red[3] = {200, 10, 10};  // nearest to entry 2 by hue
  // Entry 2 has a replacement, so the colour becomes 10 20 30 although it does not equal the
  // entry.
  TqdClr_ApplyRule(&s, red);
  EXPECT_EQ(red[0], 10);
  EXPECT_EQ(red[2], 30);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("C:\\CAB\\H12003.CLR").path));
}

// Defaults that cannot be written (a folder stands in the file's place)
// answer 1; the defaults stand.
TEST(ColourRules, DefaultsThatCannotBeWrittenAreAnswered) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("C:\\CAB\\H12002.CLR").path);
  TqdFullColour s;
  EXPECT_EQ(TqdClr_LoadFull("C:\\CAB", 12002, &s), 1);
  EXPECT_EQ(s.select, 2);
  EXPECT_EQ(s.data_rgb[8][0], 192);
}

TEST(PrintingSheet, RanksGroupsAndTextRules) {
  uint8_t sheet[kTqdSheetSize] = {};
  sheet[1666] = 1;
  int32_t g = 0, i = 0;
  // With byte 1666 set, rank 23 splits into group 2 and index 3.
  ASSERT_EQ(TqdPrn_RankGroup(sheet, 23, &g, &i), 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(TqdPrn_RankEnabled(sheet, 23), 0);
  // Bit 3 matches index 3; until it is set, the rank exists but is not enabled.
  put16(sheet, 385, 1 << 3);
  EXPECT_EQ(TqdPrn_RankEnabled(sheet, 23), 1);
  EXPECT_EQ(TqdPrn_PrintRank(sheet, 5, false, 23), 23);
  EXPECT_EQ(TqdPrn_PrintRank(sheet, 0, false, 23), 0);
  sheet[1666] = 0;
  EXPECT_EQ(TqdPrn_RankGroup(sheet, 23, &g, &i), 0);
  EXPECT_EQ(TqdPrn_PrintRank(sheet, 5, false, 23), 0);

  // Class 2: strings dropped by byte 213, rule 2 gives rank 1.
  put16(sheet, 220, 1 << 1);
  sheet[211] = 2;
  sheet[215] = 2;
  sheet[213] = 1;
  // The rule overrides the rank passed in: 7 goes in, 1 comes out. The 1 set in the word at 220 is
  // bit 1, for that rank.
  EXPECT_EQ(TqdPrn_PrintRank(sheet, 5, true, 7), 1);
  sheet[213] = 2;
  EXPECT_EQ(TqdPrn_PrintRank(sheet, 5, true, 7), 0);
  sheet[215] = 9;
  EXPECT_EQ(TqdPrn_PrintRank(sheet, 5, false, 1), 0);

  // Colour numbers of pen entries: group 0 at 6, group g at 18 + 2g.
  sheet[1666] = 1;
  // Entries are 34 bytes apart and index 3 is the third, so two are skipped. Group 2 sits at 18 +
  // 2 * 2 = 22 within the entry.
  put16(sheet, 787 + 34 * 2 + 22, 9);  // index 3, group 2
  EXPECT_EQ(TqdPrn_RankColourNo(sheet, 23), 9);

  sheet[364] = 1;
  sheet[213] = 3;
  EXPECT_EQ(TqdPrn_RasterTextOn(sheet), 0);
  sheet[211] = 0;
  EXPECT_EQ(TqdPrn_RasterTextOn(sheet), 1);
  EXPECT_EQ(TqdPrn_IsOutlineFont(sheet, 1), 0);
  // The word is read as signed; as an unsigned value it would be 65534.
  put16(sheet, 1638, -2);
  EXPECT_EQ(TqdPrn_IsOutlineFont(sheet, 1), 1);
  EXPECT_EQ(TqdPrn_IsOutlineFont(sheet, 100), 1);
  EXPECT_EQ(TqdPrn_IsOutlineFont(sheet, 50), 0);
}

TEST(DeviceLedger, TheDevicesFourRecordsWithTheirStrings) {
  qortest::TempWorkspace ws;
  std::string idx;
  bmpfix::put(idx, 0, 777, 4);
  bmpfix::put(idx, 4, 0, 2);
  bmpfix::put(idx, 12, 12001, 4);
  // The index entry names record 1 in each of the four data files. Records are 256 bytes and count
  // from 0, so record 1 starts at byte 256.
  for (int i = 0; i < 4; ++i) bmpfix::put(idx, 16 + 2 * i, 1, 2);
  bmpfix::save("A:\\TQDMACHI.IDX", idx);
  std::string com(512, '\0');
  // The string is stored as a length byte and its characters, and comes back as a zero-terminated
  // string at the same offset.
  com[256 + 8] = 3;
  std::memcpy(&com[256 + 9], "LBP", 3);
  bmpfix::save("A:\\TQDMACHI.COM", com);
  for (const char* f : {"A:\\TQDMACHI.PRM", "A:\\TQDMACHI.PEN", "A:\\TQDMACHI.FON"}) bmpfix::save(f, std::string(512, 'x'));
  uint8_t block[1024] = {};
  ASSERT_EQ(TqdPrn_DeviceRead(12001, block), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(block + 8), "LBP");
  // The block holds four records of 256 bytes, so 768 is the start of the fourth.
  EXPECT_EQ(block[768], 'x');
  EXPECT_EQ(TqdPrn_DeviceRead(4242, block), 0);
  // Record 1 would need bytes 256 to 511. One short file makes the whole read answer 0.
  bmpfix::save("A:\\TQDMACHI.FON", std::string(100, 'x'));
  EXPECT_EQ(TqdPrn_DeviceRead(12001, block), 0);
}
