// The DXF writer's texts and inserts, centred-string blocks, symbol and
// plot-mark blocks and line symbols, written into a captured buffer from
// records of a fixture drawing, with symbol sheets of the sheet fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/logfile.h"
#include "fixture.h"
#include "dxfout/cstring.h"
#include "dxfout/entities.h"
#include "dxfout/lsymbol.h"
#include "dxfout/output.h"
#include "dxfout/symblocks.h"
#include "dxfout/texts.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "tests/dxfout_support.h"
#include "y4dbcal/fonts.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfout;

constexpr double kPi = 3.14159265358979323846;

// The text of a group sequence as the writer puts it.
std::string seq(std::initializer_list<std::pair<int, std::string>> g) {
  // Values are compared byte for byte, so the caller passes whatever padding the writer uses: the
  // justification group 72 is given as "     1", while the colour from pen1() has no blanks in
  // front.
  std::string s;
  for (const auto& [code, value] : g) s += GRPSTR3(code) + "\r\n" + value + "\r\n";
  return s;
}

int count(const std::string& s, const std::string& what) {
  // The search goes on one character after each hit, so overlapping hits count too. It matches
  // plain substrings: "TEXT\r\n" finds the entity name only because the line end is part of the
  // pattern.
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

int16_t g_font = 0;  // the fixture's font (records made outside it)

// Each test fills a record, calls one of the writer's PUT functions and compares what arrived in
// `out`, which take() empties between steps. Version, font table, class separation flag and
// centred-string list live in the writer, not in the fixture. A test that changes one of them
// changes it for each later write, until SetUp or the test itself sets it again.
class DxfTexts : public cnvtest::DxfDrawing {
 protected:
  void SetUp() override {
    DxfDrawing::SetUp();
    ASSERT_TRUE(qor::dirs::set_folder(3, "B:\\WORK\\"));
    ASSERT_TRUE(qor::dirs::set_folder(44, "A:\\XLOG\\"));
    std::filesystem::create_directories(cnvtest::host("B:\\WORK\\"));
    std::filesystem::create_directories(cnvtest::host("A:\\XLOG\\"));
    DXF_BUFF_INIT();
    DXFOUTJOKENSET(dbcb);
    // Half-width characters half the height wide, full-width ones square.
    fno = DB_PUTQORFONTINFOMATION(dbcb, "GOTH", "GOTHIC");
    ASSERT_GT(fno, 0);
    g_font = fno;
    // The font entry and the version follow DXFOUTJOKENSET, so they are the conditions in force
    // when a test starts.
    font(fno, "STANDARD", "romans", 0, 4, 1.0);
    version(kAC1009);
    int32_t rtn = 0;
    PUT_SRV_INIT(COORD_PAPER, rtn);
    CSTRINGBLOCKINIT();
    // Capturing starts last: whatever the calls above may put is not in `out`, and the first
    // take() holds the test's own output only.
    capture(&out);
  }
  void TearDown() override {
    // The writer holds a pointer to the member `out`, so it is detached before the fixture goes
    // away. The FINISH calls below also run for tests that never called USYMBOL_INIT or
    // LSYMBOL_INIT and must cope with that.
    capture(nullptr);
    CSTRINGBLOCKFINISH();
    USYMBOL_FINISH();
    LSYMBOL_FINISH();
    DXF_BUFF_FINISH();
    DxfDrawing::TearDown();
  }
  void version(int v) { cond_base().Version = int16_t(v); }
  // The only entry of the conditions' font table.
  void font(int16_t no, const std::string& styl, const std::string& han, int haiti, int kinto, double ritu) {
    // Haiti places a text that has its natural length and is not turned; Kinto places a fitted or
    // turned one. The table is cut to this one entry, and a second call replaces the first.
    dxfout::Font& f = cond_font();
    f.TblMax = 1;
    f.tbl[0] = {};
    f.tbl[0].font = no;
    qor::pstr_set(f.tbl[0].Styl, styl, 32);
    qor::pstr_set(f.tbl[0].Han, han, 32);
    f.tbl[0].Haiti = uint8_t(haiti);
    f.tbl[0].Kinto = uint8_t(kinto);
    f.tbl[0].Ritu = ritu;
  }
  // The natural length in the fixture's font. A record whose base line has this length counts as
  // unfitted; with another length the string is fitted. At size 5 a half-width character is 2.5
  // wide, so "AB" gives 5.
  double length(std::string_view text, double size = 5, double ratio = 1) {
    const qor::PStr t(text);
    return DB_GETSTRINGLENG(dbcb, fno, 0, size, ratio, t.raw());
  }
  std::string take() {
    std::string s = std::move(out);
    // A moved-from string has no specified content, so it is cleared explicitly. The writer goes
    // on appending to the same object, so capture() need not be called again.
    out.clear();
    return s;
  }
  // The tests write their sheet before the INIT call of the symbols that use it; both files go to
  // the folder set under number 3 in SetUp.
  void sheet(const char* name, const seatfix::Sheet& s) {
    const std::string base = std::string("B:\\WORK\\") + name;
    qortest::write_suite_file((base + ".IDX").c_str(), s.idx());
    qortest::write_suite_file((base + ".DAT").c_str(), s.dat);
  }
  std::string layer1() { return LAYNAME(dbcb, 1); }
  std::string pen1() { return std::to_string(GETPENCOLORNO(true, 1)); }

  std::string out;
  int16_t fno = 0;
};

// The base line runs from (sx, sy) to (ex, ey); `dir` is a separate value and does not follow from
// the two points. The caller chooses the end point to make the string natural or fitted.
string_rec text_rec(double sx, double sy, double ex, double ey, double dir = 0, double ratio = 1) {
  string_rec r{};
  r.pkd = 7, r.layno = 1, r.vfno = 1, r.penno = 1, r.font = g_font;
  r.size = 5, r.ratio = ratio;
  r.sx = sx, r.sy = sy, r.ex = ex, r.ey = ey, r.dir = dir;
  return r;
}

// ------------------------------------------------------------ TEXT

TEST_F(DxfTexts, BlankStrippingMovesBothEndsOfTheBaseLine) {
  const std::string text = "  ABC  ";
  const double L = length(text), l2 = length("  ");
  ASSERT_GT(l2, 0);
  int32_t rtn = 0;
  PKD_STRING_PUT(dbcb, text_rec(10, 20, 10 + L, 20), text, rtn);
  EXPECT_EQ(take(), seq({{0, "TEXT"}, {8, layer1()}, {62, pen1()}, {10, real_str(10 + l2)}, {20, "20.000000"},
                         {40, "5.000000"}, {1, "ABC"}, {50, "0.000000"}, {41, "1.000000"}, {7, "STANDARD"}}));
  // Centred: the midpoint of the stripped line (the same here: both ends
  // lose two blanks).
  font(fno, "STANDARD", "romans", TEXT_CENTER, 4, 1.0);
  // The string is 12.5 long on a line of 17.5, hence fitted: Kinto applies instead of Haiti, and
  // its value 4 comes out as group 72 = 5, DXF's "fit".
  PKD_STRING_PUT(dbcb, text_rec(10, 20, 10 + L, 20), "  ABC", rtn);
  const std::string centred = take();
  // "  ABC" on a line of "  ABC  " is fitted: Kinto (4) and the blanks stay.
  EXPECT_NE(centred.find(seq({{1, "  ABC"}})), std::string::npos) << centred;
  EXPECT_NE(centred.find(seq({{72, "     5"}})), std::string::npos) << centred;
  const double L2 = length("  ABC");
  // Now the line has the string's own length, 10 to 22.5. Only the start moves, to 15, as there
  // are no blanks at the end, and the alignment point in group 11 is (15 + 22.5) / 2 = 18.75.
  PKD_STRING_PUT(dbcb, text_rec(10, 20, 10 + L2, 20), "  ABC", rtn);
  EXPECT_EQ(take(), seq({{0, "TEXT"}, {8, layer1()}, {62, pen1()}, {10, real_str(10 + l2)}, {20, "20.000000"},
                         {40, "5.000000"}, {1, "ABC"}, {50, "0.000000"}, {72, "     1"},
                         {11, real_str((10 + l2 + 10 + L2) / 2)}, {21, "20.000000"}, {41, "1.000000"},
                         {7, "STANDARD"}}));
}

TEST_F(DxfTexts, OnlyBlanksLoseThemAll) {
  // Stripping three blanks moves the start by 7.5, to the end of the line. The TEXT is still
  // written, with an empty value.
  const double l3 = length("   ");
  int32_t rtn = 0;
  PKD_STRING_PUT(dbcb, text_rec(0, 0, l3, 0), "   ", rtn);
  const std::string t = take();
  EXPECT_NE(t.find(seq({{1, ""}})), std::string::npos) << t;
  EXPECT_NE(t.find(seq({{10, real_str(l3)}})), std::string::npos) << t;
}

TEST_F(DxfTexts, PlacementByFontFitAndDirection) {
  // Left for Haiti and right for Kinto make the choice visible: group 72 = 2 appears only when
  // Kinto was used. With L = 5 the line of 5.5 is fitted, a difference of 0.000005 is within the
  // tolerance, and a turned direction takes Kinto even at natural length.
  font(fno, "STANDARD", "romans", TEXT_LEFT, TEXT_RIGHT, 1.0);
  const double L = length("AB");
  struct Case {
    double len, dir;
    bool kinto;
  } cases[] = {{L, 0, false}, {L * 1.1, 0, true}, {L, -kPi / 2, true}, {L + 0.000005, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    int32_t rtn = 0;
    PKD_STRING_PUT(dbcb, text_rec(0, 0, c.len, 0, c.dir), "AB", rtn);
    EXPECT_EQ(count(take(), GRPSTR3(72) + "\r\n     2"), c.kinto ? 1 : 0);
  }
}

TEST_F(DxfTexts, WidthFactorOfTxtAndIsocp) {
  // Measured with the record's ratio 0.8, so the string is not fitted. The expected 0.668 is 0.8 x
  // 0.835 and 0.628 is 0.8 x 0.785; romans gives 1.0 at the same ratio. The font name is matched
  // without regard to case.
  const double L = length("A", 5, 0.8);
  const std::pair<const char*, const char*> cases[] = {
      {"TXT", "0.668000"}, {"txt", "0.668000"}, {"MonoTxt", "0.668000"}, {"ISOCP", "0.628000"}, {"romans", "1.000000"}};
  for (const auto& [han, w41] : cases) {
    SCOPED_TRACE(han);
    font(fno, "STANDARD", han, 0, 4, 1.0);
    int32_t rtn = 0;
    PKD_STRING_PUT(dbcb, text_rec(0, 0, L, 0, 0, 0.8), "A", rtn);
    EXPECT_NE(take().find(seq({{41, w41}})), std::string::npos);
  }
}

TEST_F(DxfTexts, FittedStringInPiecesWithMethodFive) {
  font(fno, "STANDARD", "romans", 0, TEXT_DIV, 1.0);
  const double L = length("ABC");
  int32_t rtn = 0;
  // 1.5 times the natural length makes the string fitted, so TEXT_DIV splits it. The pieces carry
  // no group 72, which in DXF means left-justified, each at its own insertion point.
  PKD_STRING_PUT(dbcb, text_rec(0, 0, L * 1.5, 0), "ABC", rtn);
  const std::string t = take();
  EXPECT_EQ(count(t, "TEXT\r\n"), 3);
  EXPECT_EQ(count(t, GRPSTR3(72) + "\r\n"), 0);
  for (const char* piece : {"A", "B", "C"}) EXPECT_NE(t.find(seq({{1, piece}})), std::string::npos) << piece;
}

TEST_F(DxfTexts, CaretBlanks) {
  // "タ" is 0x83 0x5E; "ぁ" is 0x82 0x9F, a trail byte in the lead range.
  const std::string ta = "タ", xa = "ぁ";
  // DXF writes a literal caret as "^ ". With `old` false the scan goes by character, so the 0x5E
  // inside "タ" is no caret, and after "ぁ" the real caret is still seen although 0x9F could pass
  // for a lead byte. With `old` true the 0x5E gets its blank as well. The last input is 80 bytes
  // long and comes back unchanged instead of growing to 81.
  const struct {
    std::string in;
    bool old;
    std::string want;
  } cases[] = {
      {"A^B", false, "A^ B"},          {"A^B", true, "A^ B"},
      {ta + "B", false, ta + "B"},     {ta + "B", true, ta + " B"},
      {xa + "^", false, xa + "^ "},    {std::string(79, 'x') + "^", false, std::string(79, 'x') + "^"},
  };
  for (const auto& c : cases) EXPECT_EQ(OPENDWG_NO_AHO(c.old, c.in), c.want) << c.in << " " << c.old;

  // The old-converter case: a DWG made by "DWGCONV.EXE" alone.
  EXPECT_FALSE(old_dwg_converter());
  qortest::write_suite_file("A:\\XLOG\\DWGCONV.EXE", "");
  EXPECT_FALSE(old_dwg_converter());
  DXFOBUFF_SETDWGFLAG(true);
  EXPECT_TRUE(old_dwg_converter());
  qortest::write_suite_file("A:\\XLOG\\DWGCONVEX.EXE", "");
  EXPECT_FALSE(old_dwg_converter());
  // The flag belongs to the writer and TearDown does not reset it, so it is switched off for the
  // tests that follow.
  DXFOBUFF_SETDWGFLAG(false);
}

TEST_F(DxfTexts, ClassSeparationMarkerInR13) {
  version(kAC1012);
  const double L = length("A");
  // An R13 TEXT has the AcDbText marker twice, once before its own groups and once more near the
  // end; the flag governs the second.
  for (bool sep : {true, false}) {
    SETCLASSSEPFLAG(sep);
    int32_t rtn = 0;
    PKD_STRING_PUT(dbcb, text_rec(0, 0, L, 0), "A", rtn);
    EXPECT_EQ(count(take(), "AcDbText"), sep ? 2 : 1);
  }
  // Left off, the flag would take the second marker from R13 and R14 texts of later tests.
  SETCLASSSEPFLAG(true);
}

// ------------------------------------------------------------ INSERT

TEST_F(DxfTexts, MarkAndUserSymbolInserts) {
  seatfix::Sheet s;
  s.add({4, "SQ", 0, 0, {{2, {0, 0, 1, 0, 0, 0}}}});
  sheet("SYMBSEAT", s);
  USYMBOL_INIT();
  mark_rec m{};
  // The size 2.5 becomes the scale in groups 41 and 42, since the block itself is drawn at size 1.
  m.pkd = 9, m.layno = 1, m.vfno = 1, m.penno = 1, m.mkno = 3, m.size = 2.5, m.X = 7, m.y = 8;
  int32_t rtn = 0;
  PKD_MARK_PUT(dbcb, m, rtn);
  EXPECT_EQ(take(), seq({{0, "INSERT"}, {8, layer1()}, {62, pen1()}, {6, "CONTINUOUS"}, {2, "QOR-PLOTMK3"},
                         {10, "7.000000"}, {20, "8.000000"}, {41, "2.500000"}, {42, "2.500000"},
                         {50, "0.000000"}}));
  // A mark the mark library has no figures for: no INSERT, a log entry.
  m.mkno = 40;
  PKD_MARK_PUT(dbcb, m, rtn);
  EXPECT_EQ(take(), "");
  EXPECT_NE(qortest::read_file(cnvtest::host(log_name())).find("mark 40"), std::string::npos);

  shape u = cnvtest::record(PKD_USymbol);
  // Records hold angles in radians, the file holds degrees: kPi / 2 becomes 90.
  u.usymbol.size = 3, u.usymbol.symno = 4, u.usymbol.X = 1, u.usymbol.y = 2, u.usymbol.ang = kPi / 2;
  EXPECT_TRUE(write_placed(dbcb, u, rtn));
  EXPECT_EQ(take(), seq({{0, "INSERT"}, {8, layer1()}, {62, pen1()}, {6, "CONTINUOUS"}, {2, "QOR-SYMBOL4"},
                         {10, "1.000000"}, {20, "2.000000"}, {41, "3.000000"}, {42, "3.000000"},
                         {50, "90.000000"}}));
  // A symbol the sheet lacks: a circle of the symbol's size as diameter.
  u.usymbol.symno = 5;
  EXPECT_TRUE(write_placed(dbcb, u, rtn));
  const std::string c = take();
  // Position 0 shows that the circle stands in place of the INSERT, not after one. Its radius is 3
  // / 2 = 1.5.
  EXPECT_EQ(c.find(seq({{0, "CIRCLE"}})), 0u) << c;
  EXPECT_NE(c.find(seq({{40, "1.500000"}})), std::string::npos) << c;
}

// ------------------------------------------------------------ centred strings

cstring_rec cstr(double size) {
  cstring_rec c{};
  c.pkd = 8, c.layno = 1, c.vfno = 1, c.penno = 1, c.font = g_font;
  c.size = size, c.X = 50, c.y = 60, c.ang = 0;
  return c;
}

TEST_F(DxfTexts, CentredStringBlocksNumberedFromZeroEachConversion) {
  int32_t rtn = 0;
  for (const char* want : {"QOR-CSTRNG0", "QOR-CSTRNG1"}) {
    // The same string twice gives two blocks; equal texts do not share one. The scale is 1 because
    // the block holds the string at its real size.
    PKD_CSTRING_PUT(dbcb, cstr(5), "AB", rtn);
    const std::string t = take();
    EXPECT_NE(t.find(seq({{2, want}, {10, "50.000000"}, {20, "60.000000"}, {41, "1.000000"}})),
              std::string::npos)
        << t;
  }
  EXPECT_EQ(cstring_block_names(), (std::vector<std::string>{"QOR-CSTRNG0", "QOR-CSTRNG1"}));
  // A new conversion starts here: both the counter and the list of names begin again.
  CSTRINGBLOCKINIT();
  PKD_CSTRING_PUT(dbcb, cstr(5), "AB", rtn);
  EXPECT_NE(take().find(seq({{2, "QOR-CSTRNG0"}})), std::string::npos);
  EXPECT_EQ(cstring_block_names(), std::vector<std::string>{"QOR-CSTRNG0"});
}

TEST_F(DxfTexts, CentredStringBlockContentPerVersion) {
  const double L = length("AB");
  for (int v : {kAC1009, kAC1014}) {
    SCOPED_TRACE(v);
    version(v);
    CSTRINGBLOCKINIT();
    int32_t rtn = 0;
    PKD_CSTRING_PUT(dbcb, cstr(5), "AB", rtn);
    // PKD_CSTRING_PUT writes only the INSERT, dropped here; the block's content waits for
    // cstring_blocks_put.
    take();
    std::string block;
    // Output goes to the local string for one call and back to `out` before `block` goes out of
    // scope.
    capture(&block);
    cstring_blocks_put(rtn);
    capture(&out);
    if (v == kAC1009) {
      // The block's base point is the string's centre (50, 60), the same point the INSERT uses, so
      // the content stays in place. "AB" is 5 long and starts at 50 - 2.5 = 47.5; the circle's
      // radius is half the text size.
      EXPECT_EQ(block, seq({{0, "BLOCK"}, {8, "0"}, {2, "QOR-CSTRNG0"}, {70, "    64"}, {10, "50.000000"},
                            {20, "60.000000"}, {3, "QOR-CSTRNG0"}, {1, ""},
                            {0, "TEXT"}, {8, "0"}, {62, "     0"}, {10, real_str(50 - L / 2)}, {20, "60.000000"},
                            {40, "5.000000"}, {1, "AB"}, {50, "0.000000"}, {7, "STANDARD"},
                            {0, "CIRCLE"}, {8, "0"}, {6, "CONTINUOUS"}, {62, "     0"}, {10, "50.000000"},
                            {20, "60.000000"}, {40, "2.500000"},
                            {0, "ENDBLK"}, {8, "0"}}));
    } else {
      // One handle each for BLOCK, TEXT, CIRCLE and ENDBLK.
      EXPECT_EQ(count(block, GRPSTR3(5) + "\r\n"), 4);
      EXPECT_EQ(count(block, "AcDbText"), 2);
      EXPECT_NE(block.find(seq({{100, "AcDbBlockBegin"}, {2, "QOR-CSTRNG0"}})), std::string::npos);
      EXPECT_NE(block.find(seq({{100, "AcDbCircle"}, {10, "50.000000"}, {20, "60.000000"}, {40, "2.500000"}})),
                std::string::npos);
    }
  }
}

// ------------------------------------------------------------ symbol and plot-mark blocks

TEST_F(DxfTexts, SymbolBlocks) {
  seatfix::Sheet s;
  // The two numbers after the name are the symbol's base point and come out in groups 10 and 20.
  s.add({1, "EMPTY", 1.5f, 2.5f, {}});
  // The record of kind 9 stands between two known ones, so the test also shows that reading goes
  // on correctly behind it.
  s.add({2, "MIXED", 0, 0, {{1, {1, 2}}, {9, {5, 5, 5, 5}}, {4, {0, 0, 2}}}});
  sheet("SYMBSEAT", s);
  BLOCK_ENTITIES_PUT_INIT();
  int32_t rtn = 0;
  // Count 0: the frame only; a name of 16 characters whole in 2 and 3.
  USYMBOL_BLOCK_PUT(dbcb, "QOR-SYMBOL123456", 1, rtn);
  EXPECT_EQ(take(), seq({{0, "BLOCK"}, {8, "0"}, {2, "QOR-SYMBOL123456"}, {70, "    64"}, {10, "1.500000"},
                         {20, "2.500000"}, {30, "0.0"}, {3, "QOR-SYMBOL123456"}, {0, "ENDBLK"}, {8, "0"}}));
  // A record of another kind is skipped.
  USYMBOL_BLOCK_PUT(dbcb, "QOR-SYMBOL2", 2, rtn);
  const std::string mixed = take();
  EXPECT_EQ(count(mixed, "POINT\r\n"), 1);
  EXPECT_EQ(count(mixed, "CIRCLE\r\n"), 1);
  // Layer 0 and colour 0 (BYBLOCK) let the content take layer and colour from the INSERT.
  EXPECT_NE(mixed.find(seq({{0, "CIRCLE"}, {8, "0"}, {62, "0"}})), std::string::npos) << mixed;
  // Missing symbol, mark without figures: nothing.
  USYMBOL_BLOCK_PUT(dbcb, "QOR-SYMBOL3", 3, rtn);
  PLOTMARK_BLOCK_PUT(dbcb, "QOR-PLOTMK40", 40, rtn);
  EXPECT_EQ(take(), "");
  // R13: handles and subclass markers in the frame; a mark at size 1.
  version(kAC1012);
  PLOTMARK_BLOCK_PUT(dbcb, "QOR-PLOTMK4", 4, rtn);
  const std::string mark = take();
  EXPECT_NE(mark.find(seq({{100, "AcDbBlockBegin"}, {2, "QOR-PLOTMK4"}, {70, "    64"}, {10, "0.0"}, {20, "0.0"}})),
            std::string::npos)
      << mark;
  // Radius 0.5 is a diameter of 1, which the INSERT then scales to the mark's size.
  EXPECT_NE(mark.find(seq({{40, "0.500000"}})), std::string::npos) << mark;
  EXPECT_NE(mark.find(seq({{100, "AcDbBlockEnd"}})), std::string::npos);
  BLOCK_ENTITIES_PUT_FINISH();
  // The class separation flag must be on again after the block section, as later R13 texts need
  // it.
  EXPECT_TRUE(GETCLASSSEPFLAG());
}

// ------------------------------------------------------------ line symbols

class DxfLineSymbols : public DxfTexts {
 protected:
  void SetUp() override {
    DxfTexts::SetUp();
    seatfix::Sheet s;
    // Width 10, height 4: a line from 2 to 8 along, a circle at 5 of radius 2.
    s.add({3, "LS", 10, 4, {{2, {2, 0, 8, 0}}, {4, {5, 0, 2}}}});
    s.add({4, "ZERO", 0, 4, {{2, {0, 0, 1, 0}}}});
    // An arc is given by start, a point on it and end: here centre (5, 0) and radius 2.
    s.add({5, "ARC", 10, 4, {{3, {3, 0, 5, 2, 7, 0}}}});
    s.add({6, "BULGE", 10, 4, {{3, {4, -1, 6, 0, 4, 1}}}});
    sheet("LSYMSEAT", s);
    LSYMBOL_INIT();
  }
  std::string draw(double len, int16_t lno) {
    line_rec l{};
    l.pkd = 2, l.layno = 1, l.vfno = 1, l.penno = 1;
    // A negative line type selects the line symbol of that number, so -3 draws symbol 3. The line
    // starts at the origin along x, so x in the output is the distance along the line.
    l.ltype.lno = lno;
    l.xs = 0, l.ys = 0, l.xe = len, l.ye = 0;
    int32_t rtn = 0;
    EXPECT_TRUE(LSYMBOL_FOUND(std::abs(lno)));
    CHANGE_PKD_LSYMBOL(dbcb, l, rtn);
    return take();
  }
  std::string line(double x0, double x1) {
    return seq({{0, "LINE"}, {8, layer1()}, {62, pen1()}, {6, "CONTINUOUS"}, {10, real_str(x0)}, {20, "0.000000"},
                {11, real_str(x1)}, {21, "0.000000"}});
  }
};

TEST_F(DxfLineSymbols, WidthTenOnTwentyFiveAndThirty) {
  const std::string on25 = draw(25, -3);
  // All lines first, then all circles; the third line cut at 25, the third
  // circle (centre 25) cut by the end line into the arc facing the start.
  const std::string lines25 = line(2, 8) + line(12, 18) + line(22, 25);
  EXPECT_EQ(on25.find(lines25), 0u) << on25;
  EXPECT_EQ(count(on25, "CIRCLE\r\n"), 2);
  EXPECT_EQ(count(on25, "ARC\r\n"), 1);
  EXPECT_NE(on25.find(seq({{10, "25.000000"}, {20, "0.000000"}, {40, "2.000000"}, {50, "90.000000"},
                           {51, "270.000000"}})),
            std::string::npos)
      << on25;
  // 30 is exactly three widths: nothing is cut and no fourth repeat begins.
  const std::string on30 = draw(30, -3);
  EXPECT_EQ(on30.find(line(2, 8) + line(12, 18) + line(22, 28)), 0u) << on30;
  EXPECT_EQ(count(on30, "LINE\r\n"), 3);
  EXPECT_EQ(count(on30, "CIRCLE\r\n"), 3);
  EXPECT_EQ(count(on30, "ARC\r\n"), 0);
}

TEST_F(DxfLineSymbols, ArcCutAtTheEndLine) {
  // The arc from 23 over (25, 2) to 27 on a line of 25: the half before 25.
  const std::string t = draw(25, -5);
  // Two whole arcs and the cut one. DXF arcs run counterclockwise, so the half from (23, 0) up to
  // (25, 2) is written as 90 to 180 degrees.
  EXPECT_EQ(count(t, "ARC\r\n"), 3);
  EXPECT_NE(t.find(seq({{10, "25.000000"}, {20, "0.000000"}, {40, "2.000000"}, {50, "90.000000"},
                        {51, "180.000000"}})),
            std::string::npos)
      << t;
}

TEST_F(DxfLineSymbols, ArcLeavingAndReenteringGivesTwoArcs) {
  // On a line of 5 the arc bulges past x = 5 and comes back.
  const std::string t = draw(5, -6);
  EXPECT_EQ(count(t, "ARC\r\n"), 2) << t;
}

TEST_F(DxfLineSymbols, WidthZeroIsSkippedWithALogEntry) {
  // A width of 0 gives the repeats no step along the line, so nothing is drawn, not even a solid
  // line.
  EXPECT_EQ(draw(25, -4), "");
  EXPECT_NE(qortest::read_file(cnvtest::host(log_name())).find("line symbol 4"), std::string::npos);
  // The lines of other symbols still go.
  EXPECT_NE(draw(25, -3), "");
}

TEST_F(DxfLineSymbols, LineOfAnUnknownSymbolIsSolid) {
  shape l = cnvtest::record(PKD_Line);
  l.line.ltype.lno = -9;
  l.line.xe = 5;
  int32_t rtn = 0;
  // True means the line has been dealt with, here as a solid one. An ordinary line type such as 1
  // returns false and is left to the caller.
  EXPECT_TRUE(write_lsymbol_line(dbcb, l, rtn));
  EXPECT_EQ(take(), line(0, 5));
  l.line.ltype.lno = 1;
  EXPECT_FALSE(write_lsymbol_line(dbcb, l, rtn));
}

}  // namespace
