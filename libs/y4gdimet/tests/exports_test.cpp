// Y4GDIMET through its exports: the output files, the palette exports,
// the data files and the pattern bitmaps of the image library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "metafile/dump.h"
#include "metafile/emf.h"
#include "metafile/wmf.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y4gdimet/y4gdimet.h"

namespace {

using metafile::dump_emf;
using qor::reg::Hive;

// Picks the dump lines of one record type. The space after the name is part of the comparison, so
// a longer name with the same beginning is not taken. Records dumped as a bare name are not found
// this way, which is why CLOSEFIGURE and FILLPATH are counted as whole lines.
std::vector<std::string> lines_of(const std::vector<std::string>& d, const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& l : d)
    if (l.compare(0, name.size() + 1, name + " ") == 0) out.push_back(l);
  return out;
}

std::string suite_file(const char* name) { return qortest::read_file(qor::host_path(name).path); }

// The order of a directory listing is not defined, so the tests compare it with one name or with
// none.
std::vector<std::string> files_in(const char* folder) {
  std::vector<std::string> out;
  for (auto& e : qor::fs::directory_iterator(qor::host_path(folder).path)) out.push_back(e.path().filename().string());
  return out;
}

// A drawing of one line, into `out`.
void one_line(const char* out, int32_t direct, int32_t w = 10000, int32_t h = 10000, int32_t sw = 0) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(CLIPBOARDPUTINIT2(out, "", "C:\\TEMP", direct, sw, 0, 0, w, h), 1);
  GDILINE(0, 1, 0, 0, 0, 0, 0, 0, w, h);
  EXPECT_EQ(CLIPBOARDPUTFINISH2(direct), 0);
}

TEST(Y4gdimet, DirectFlagSetLeavesOnlyTheEnhancedMetafile) {
  qortest::TempWorkspace ws;
  qor::fs::create_directories(qor::host_path("B:\\OUT").path);
  // The picture is streamed into a temporary and then put in place, so the folder listing also
  // shows that no temporary stayed behind.
  one_line("B:\\OUT\\A.EMF", 1);
  EXPECT_EQ(files_in("B:\\OUT"), std::vector<std::string>{"A.EMF"});
  const auto d = dump_emf(suite_file("B:\\OUT\\A.EMF"));
  ASSERT_FALSE(d.empty());
  EXPECT_NE(d[0].find("\"Tessara:GDIMeta\""), std::string::npos);
  EXPECT_EQ(d.back().substr(0, 3), "EOF");
  EXPECT_EQ(files_in("C:\\TEMP").size(), 0u);  // no work file anywhere
}

TEST(Y4gdimet, DirectFlagClearLeavesOnlyAPlaceableWindowsMetafile) {
  qortest::TempWorkspace ws;
  qor::fs::create_directories(qor::host_path("B:\\OUT").path);
  // The low byte of 0x100 is 0, so nothing is streamed and the placeable file is converted from
  // memory.
  one_line("B:\\OUT\\A.WMF", 0x100);  // only the low byte counts
  EXPECT_EQ(files_in("B:\\OUT"), std::vector<std::string>{"A.WMF"});
  const std::string b = suite_file("B:\\OUT\\A.WMF");
  // The checksum is the last field of the 22-byte header, at offset 20; a shorter file must stop
  // the test before the reads below.
  ASSERT_GE(b.size(), 22u);
  EXPECT_EQ(qor::ld_u32(b.data()), metafile::kPlaceableKey);
  EXPECT_EQ(qor::ld_u16(b.data() + 20), metafile::placeable_checksum(b.data()));
  // The width of 10000 is in hundredths of a millimetre: 100 / 25.4 * 96 is 377.95, rounded to
  // 378. The 96 units per inch are checked at offset 14.
  EXPECT_EQ(qor::ld_i16(b.data() + 10), 378);  // 100 mm on the reference screen
  EXPECT_EQ(qor::ld_u16(b.data() + 14), 96);
  const auto d = metafile::dump_wmf(b);
  EXPECT_EQ(lines_of(d, "LINETO").size(), 1u);
  EXPECT_EQ(files_in("C:\\TEMP").size(), 0u);
}

TEST(Y4gdimet, NoOutputWhereNoFileCanBe) {
  qortest::TempWorkspace ws;
  // The failed start leaves no painter, so the drawing calls and the finish below must all pass
  // without effect.
  EXPECT_EQ(CLIPBOARDPUTINIT2("B:\\NO\\SUCH\\A.EMF", "", "", 1, 0, 0, 0, 100, 100), 0);
  EXPECT_EQ(CLIPBOARDPUTINIT2(nullptr, "", "", 1, 0, 0, 0, 100, 100), 0);
  GDILINE(0, 1, 0, 0, 0, 0, 0, 0, 10, 10);  // records nothing
  GDIPOLYLINEM(1, 1);
  EXPECT_EQ(CLIPBOARDPUTFINISH2(1), 0);
  EXPECT_FALSE(qor::fs::exists(qor::host_path("B:\\NO").path));
}

TEST(Y4gdimet, SixteenBitSwitchScalesLargeDrawings) {
  qortest::TempWorkspace ws;
  one_line("B:\\A.EMF", 1, 40000, 20000, 1);
  auto d = dump_emf(suite_file("B:\\A.EMF"));
  // With the switch on, 40000 is brought down to 32000, a factor of 0.8. The window extent shrinks
  // by the same factor, 265 to 212, so the picture keeps its size.
  EXPECT_EQ(lines_of(d, "SETWINDOWEXTEX").at(0), "SETWINDOWEXTEX 212 212");
  EXPECT_EQ(lines_of(d, "LINETO").at(0), "LINETO 32000 0");
  one_line("B:\\A.EMF", 1, 40000, 20000, 0);
  d = dump_emf(suite_file("B:\\A.EMF"));
  EXPECT_EQ(lines_of(d, "SETWINDOWEXTEX").at(0), "SETWINDOWEXTEX 265 265");
  // The line ends at y 20000, the full height, and is recorded at 0: the y axis is turned over.
  EXPECT_EQ(lines_of(d, "LINETO").at(0), "LINETO 40000 0");
}

TEST(Y4gdimet, PaletteExportsIgnoreCountsOutsideOneTo256) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(CLIPBOARDPUTINIT2("B:\\A.EMF", "", "", 1, 0, 0, 0, 1000, 1000), 1);
  EXPECT_EQ(GDISETPALETTECOLORCNT(0, 4), 4);
  // 0 and 257 lie just outside the range, so both calls must report the 4 set before.
  EXPECT_EQ(GDISETPALETTECOLORCNT(0, 0), 4);
  EXPECT_EQ(GDISETPALETTECOLORCNT(0, 257), 4);
  GDISETPALETTECOLOR(0, 2, 0x00FF0000);
  GDISETPALETTECOLOR(0, 4, 0x000000FF);  // beyond the count: ignored
  GDISETPALETTECOLOR(0, -1, 0x000000FF);
  GDILINE(0, 3, 0, 0, 0, 0, 0, 0, 10, 10);  // colour 3: table entry 2
  GDILINE(0, 5, 0, 0, 0, 0, 0, 0, 10, 10);  // 5 mod 4 = 1: table entry 0
  CLIPBOARDPUTFINISH2(1);
  const auto pens = lines_of(dump_emf(suite_file("B:\\A.EMF")), "CREATEPEN");
  ASSERT_EQ(pens.size(), 2u);
  // The colour is the last number of a CREATEPEN line.
  EXPECT_EQ(pens[0].substr(pens[0].rfind(' ') + 1), std::to_string(0xFF0000));
  // Entry 0 was not set in this test, so its starting value of 0 shows.
  EXPECT_EQ(pens[1].substr(pens[1].rfind(' ') + 1), "0");
}

TEST(Y4gdimet, PaletteAndPatternFilesFromTheSettings) {
  qortest::TempWorkspace ws;
  // One folder is given with a closing backslash and the other without; the files must be found in
  // both.
  qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "QOR_PAINT_PATTERN", "B:\\PAT\\");
  qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "KZT_DAT", "B:\\DAT");
  // A 4-byte count and 256 entries of three bytes make 772. Entry 1 therefore starts at 4 + 3, and
  // line colour 2 selects it.
  std::string gp(772, '\0');
  qor::st_u32(gp.data(), 2);
  gp[4 + 3] = char(10), gp[4 + 4] = char(20), gp[4 + 5] = char(30);  // entry 1
  qortest::write_suite_file("B:\\DAT\\GPALET.FIL", gp);
  qortest::write_suite_file("B:\\PAT\\HPCPAINT.CLR", "  0 255 255   0\n  1   1   2   3\n");
  std::string pat(25, '\0');
  // One pattern record of 25 bytes: the kind in the first byte, then the angle as a double, 0.7854
  // radians or 45 degrees. Pattern number 1 selects this first record.
  pat[0] = 3, qor::st_f64(pat.data() + 1, 0.7854);
  qortest::write_suite_file("B:\\PAT\\PPATTERN.FIL", pat);
  ASSERT_EQ(CLIPBOARDPUTINIT2("B:\\A.EMF", "", "", 1, 0, 0, 0, 1000, 1000), 1);
  GDILINE(0, 2, 0, 0, 0, 0, 0, 0, 10, 10);
  GDIPAINTSTART(0, 1, 1);
  GDILINE(0, 1, 0, 0, 0, 0, 0, 0, 10, 10);
  GDIPAINTEND();
  CLIPBOARDPUTFINISH2(1);
  const auto d = dump_emf(suite_file("B:\\A.EMF"));
  EXPECT_EQ(lines_of(d, "CREATEPEN").at(0).substr(lines_of(d, "CREATEPEN").at(0).rfind(' ') + 1),
            std::to_string(metafile::rgb(10, 20, 30)));
  const auto brush = lines_of(d, "CREATEBRUSHINDIRECT").at(0);
  // Cuts off the record name and the first number, leaving style, colour and hatch.
  EXPECT_EQ(brush.substr(brush.find(' ', brush.find(' ') + 1) + 1),
            "2 " + std::to_string(metafile::rgb(1, 2, 3)) + " 5");  // diagonal cross hatch
  EXPECT_EQ(std::count(d.begin(), d.end(), "CLOSEFIGURE"), 1);
}

TEST(Y4gdimet, BitmapPatternsFromTheImageLibraryElseHalftones) {
  qortest::TempWorkspace ws;
  qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "QOR_PAINT_PATTERN", "B:\\");
  std::string pat(25, '\0');
  pat[0] = 1, qor::st_i16(pat.data() + 1, 50);
  qortest::write_suite_file("B:\\PPATTERN.FIL", pat);
  auto bits = [](const std::string& emf) {
    // the last 32 bytes of the pattern brush record: the rows, bottom up
    for (size_t at = 0; at + 8 <= emf.size();) {
      const uint32_t type = qor::ld_u32(emf.data() + at), size = qor::ld_u32(emf.data() + at + 4);
      // A size below 8 could keep the loop on the same spot, and one beyond the remaining bytes
      // would lead outside the string.
      if (size < 8 || size > emf.size() - at) break;
      // Each of the eight rows takes four bytes, so b[0] and b[4] below are the first bytes of two
      // neighbouring rows.
      if (type == 93) return std::string(emf.data() + at + size - 32, 32);
      at += size;
    }
    ADD_FAILURE() << "no pattern brush";
    // The dummy keeps the full length, so the indexing after a failure stays in range.
    return std::string(32, '\0');
  };
  auto draw = [] {
    EXPECT_EQ(CLIPBOARDPUTINIT2("B:\\A.EMF", "", "", 1, 0, 0, 0, 1000, 1000), 1);
    GDIPAINTSTART(0, 1, 1);
    GDILINE(0, 1, 0, 0, 0, 0, 0, 0, 10, 10);
    GDIPAINTEND();
    CLIPBOARDPUTFINISH2(1);
  };
  draw();  // no image library in the program folder: the halftone of 50 %
  std::string b = bits(suite_file("B:\\A.EMF"));
  EXPECT_EQ(uint8_t(b[0]), 0xAA);
  EXPECT_EQ(uint8_t(b[4]), 0x55);
  const char* bin = std::getenv("QOR_BIN");
  ASSERT_NE(bin, nullptr);
  qor::fs::copy_file(qor::fs::path(bin) / ".." / "lib" / "liby1simgtl.so", qor::host_path("A:\\").path / "liby1simgtl.so");
  draw();  // pattern 50 of the image library: vertical lines
  b = bits(suite_file("B:\\A.EMF"));
  EXPECT_EQ(uint8_t(b[0]), 0x88);
  EXPECT_EQ(uint8_t(b[4]), 0x88);
}

TEST(Y4gdimet, MarkersAreFilledDiscs) {
  qortest::TempWorkspace ws;
  ASSERT_EQ(CLIPBOARDPUTINIT2("B:\\A.EMF", "", "", 1, 0, 0, 0, 1000, 1000), 1);
  EXPECT_EQ(GDIMARKER(0, 1, 500, 500), 0);
  CLIPBOARDPUTFINISH2(1);
  const auto d = dump_emf(suite_file("B:\\A.EMF"));
  // The disc starts at 515, a radius of 15 to the right of the centre at 500, and runs round in 36
  // segments as one filled path.
  EXPECT_EQ(lines_of(d, "LINETO").size(), 36u);
  EXPECT_EQ(lines_of(d, "MOVETOEX").size(), 1u);
  EXPECT_EQ(lines_of(d, "MOVETOEX").at(0), "MOVETOEX 515 500");
  EXPECT_EQ(std::count(d.begin(), d.end(), "FILLPATH"), 1);
}

}  // namespace
