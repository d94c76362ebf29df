// The TUF writer's figure records, symbol definitions and line-symbol
// expansion, written straight from elements of a fixture drawing (the
// setting records in between are the settings module's and are left out
// of the comparisons here).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "drawfix/stored.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "tests/fixture.h"
#include "tuf/driver.h"
#include "tuf/figures.h"
#include "tuf/format.h"
#include "tuf/settings.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using drawfix::Stored;

// Builds small drawings element by element, lets the writer turn them into text and compares it
// with records spelled out here. The fixture's add stores an element and answers its number; write
// reads it back and passes it on for output, which gathers in one captured string; take answers
// that string without its setting records and empties it. Writer state such as the text angle
// carries over between writes within a test. The last test drops the capture and runs the whole
// writer into a file.
const std::vector<std::string> kSettings = {"PEN", "WIDTHV", "CLRV", "SEN", "SENEX", "FONT", "FONTEX",
                                            "MOJISIZE", "CMOJISIZE", "MOJISIZEHI", "FONTFLAG", "MOJIPNT",
                                            "SYMBSIZE", "PMK", "PMSIZE", "YKIND", "YPOS", "YSIZE", "PCOL",
                                            "PPAT", "SOU"};

// The lines of the captured text without the setting records.
std::string figures_only(const std::string& text) {
  std::string out, line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    const std::string key = line.substr(0, line.find(','));
    bool setting = false;
    for (const auto& k : kSettings) setting = setting || key == k;
    // getline takes off only the line feed; the carriage return is still in the line, so the CRLF
    // endings of the expected texts survive.
    if (!setting) out += line + "\n";
  }
  return out;
}

// Keeps one drawing open for the whole test, while `out` collects what the writer produces.
class TufFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(3, "B:\\WORK\\");
    std::filesystem::create_directories(cnvtest::host("B:\\WORK\\"));
    ASSERT_EQ(DB_OPEN_LONG(cb, "B:\\T.DRW"), 0);
    cnvrtr::CURRENT_INIT();
    cnvrtr::tuf::capture(&out);
  }
  void TearDown() override {
    // The capture works on the address of `out`, so it ends before the fixture's members are
    // destroyed.
    cnvrtr::tuf::capture(nullptr);
    DB_CLOSE(cb);
  }
  // Takes the number at the end of the drawing before the bytes go in, so the answer names the new
  // element. Blocks, fills and sets refer to their members by this number.
  int32_t add(const Stored& s) {
    DB_EOF(cb);
    int32_t n = 0;
    DB_RTN(cb, &n);
    DB_PUT(cb, s.bytes.data(), static_cast<int16_t>(s.bytes.size()));
    CUT_SKP(cb);
    return n;
  }
  // Reads the element's head as the driver does and writes it.
  void write(int32_t n) {
    ASSERT_EQ(DB_SEEK(cb, n), 0);
    uint8_t head[128] = {};
    ASSERT_EQ(DB_GET(cb, head, 2), 0);
    // The kind in the first two bytes decides the head's length, hence two reads. Vertices or text
    // behind the head stay at the cursor for the writer. A head must fit the 128 bytes of the
    // buffer.
    const int size = cnvrtr::tuf_head_size(qor::ld_i16(head));
    if (size > 2) { ASSERT_EQ(DB_GET(cb, head + 2, int16_t(size - 2)), 0); }
    cnvrtr::DATA_WRITE_PRM_RECORD(cb, head, 0);
  }
  std::string take() {
    std::string s = figures_only(out);
    out.clear();
    return s;
  }
  // Vertex lines between "POLYS" and "POLYE".
  static int vertices(const std::string& text) {
    // Only the first polygon in the text is counted. Adding 7 steps over POLYS and its line end,
    // so each line feed up to POLYE is one vertex; -1 means there is no complete polygon.
    const auto a = text.find("POLYS\r\n"), b = text.find("POLYE\r\n");
    if (a == std::string::npos || b == std::string::npos) return -1;
    int n = 0;
    for (auto i = a + 7; i < b; ++i) n += text[i] == '\n';
    return n;
  }
  void sheet(const char* name, const seatfix::Sheet& s) {
    const std::string base = std::string("B:\\WORK\\") + name;
    qortest::write_suite_file((base + ".IDX").c_str(), s.idx());
    qortest::write_suite_file((base + ".DAT").c_str(), s.dat);
  }

  qortest::TempWorkspace ws;
  uint8_t cb[kDbcalDbcbSize] = {};
  std::string out;
};

Stored text8(double x, double y, double ang, const std::string& t) {
  Stored s(8, 1, 1);
  s.reals({x, y, ang}).i16(int16_t(t.size()));
  s.bytes.insert(s.bytes.end(), t.begin(), t.end());
  return s;
}

Stored text7(double sx, double sy, double ex, double ey, const std::string& t) {
  Stored s(7, 1, 1);
  s.reals({sx, sy, ex, ey, 0.0}).i16(int16_t(t.size()));
  s.bytes.insert(s.bytes.end(), t.begin(), t.end());
  return s;
}

// Pads each piece to 50 bytes: 2 for the kind and six reals of 8. A circle has three reals, so its
// 26 bytes are followed by 24 zeros; more than six reals do not fit.
Stored piece(int16_t kind, std::initializer_list<double> v) {
  Stored s;
  s.i16(kind).reals(v);
  s.zeros(50 - s.bytes.size());
  return s;
}

Stored& append(Stored& s, const Stored& t) {
  s.bytes.insert(s.bytes.end(), t.bytes.begin(), t.bytes.end());
  return s;
}

TEST_F(TufFigures, OneElementOfEachKind) {
  std::vector<int32_t> n;
  // Numbers are cut after the fifth decimal, not rounded: the double nearest to -2.3 lies a hair
  // closer to zero and is written as -2.29999.
  n.push_back(add(Stored(1, 1, 1).reals({1.5, -2.3})));
  n.push_back(add(Stored(2, 1, 1).reals({0, 0, 12.3, 4})));
  n.push_back(add(Stored(3, 1, 1).reals({1, 0, 0, 1, -1, 0})));
  n.push_back(add(Stored(4, 1, 1).reals({5, 5, 2})));
  // Five vertices go in and three come out: the second origin and the vertex 0.000001 beside (1,
  // 1) count as repeats.
  n.push_back(add(Stored(6, 1, 1).i16(1).reals({0, 0, 0, 0, 1, 1, 1.000001, 1, 2, 0})));
  n.push_back(add(text7(0, 0, 10, 0, "A,B")));
  n.push_back(add(text8(3, 4, 0, "\x8A\xBF")));
  n.push_back(add(Stored(9, 1, 1).reals({7, 8})));
  // The last vertex is written twice: one point gives 1,2,1,2 and the two points of the next
  // element give 1,2,3,4,3,4.
  n.push_back(add(Stored(10, 1, 1).i16(1).reals({1, 2})));
  n.push_back(add(Stored(10, 1, 1).i16(1).reals({1, 2, 3, 4})));
  n.push_back(add(Stored(11, 1, 1).i16(1).reals({0, 0, 10, 0})));
  n.push_back(add(Stored(12, 1, 1).i16(1).reals({1, 0, 0, 1, -1, 0})));
  {
    Stored fill(16, 1, 1);
    fill.i16(1);
    append(fill, piece(2, {0, 0, 4, 0}));
    append(fill, piece(3, {4, 0, 5, 5, 5, 5}));  // middle on the end: a line
    append(fill, piece(2, {1, 1, 1, 1}));        // no length: nothing
    append(fill, piece(4, {2, 2, 1}));
    n.push_back(add(fill));
  }
  {
    Stored c(17, 1, 1);
    // At ten decimals the tiny third value is cut to zero but keeps its sign. The 8 bytes added
    // are the vertex's two 4-byte parameters, which makes 32 bytes a vertex.
    c.reals({0, 0, -0.00000000001}).bytes.resize(c.bytes.size() + 8, 0);
    Stored v;
    const float p1 = 0.13f, p2 = 2.5f;
    v.reals({1, 2, 0.5});
    v.bytes.resize(v.bytes.size() + 8);
    std::memcpy(v.bytes.data() + 24, &p1, 4);
    std::memcpy(v.bytes.data() + 28, &p2, 4);
    append(c, v);
    n.push_back(add(c));
  }
  n.push_back(add(Stored(18, 1, 1).reals({30, 0, 0, 0, 0, 10, 1, 0.5, 0, 1, 1, 2, 2})));
  n.push_back(add(Stored(19, 1, 1).i16(5).reals({10, 20, 0})));
  n.push_back(add(drawfix::raster_rec(1, "B:\\IMG\\A.BMP", 3, 4, {}, 1, 10, 20, 30, 1, 2, 0.5)));
  n.push_back(add(drawfix::raster_rec(1, "B:\\IMG\\A.BMP", 3, 4, {0, 1, 2, 30, 40}, 0, 1, 2, 3, 1, 1, 0)));
  for (int32_t e : n) write(e);
  EXPECT_EQ(take(),
            "DOWN,1.50000,-2.29999\r\n"
            "LINE,0.00000,0.00000,12.30000,4.00000\r\n"
            "ARC,1.00000,0.00000,0.00000,1.00000,-1.00000,0.00000\r\n"
            "CIR,5.00000,5.00000,2.00000\r\n"
            "POLYS\r\n0.00000,0.00000\r\n1.00000,1.00000\r\n2.00000,0.00000\r\nPOLYE\r\n"
            "MOJI,0.00000,0.00000,10.00000,0.00000,\"A,B\"\r\n"
            "CMOJI,3.00000,4.00000,\"\x8A\xBF\"\r\n"
            "MARK,7.00000,8.00000\r\n"
            "HIKI,1.00000,2.00000,1.00000,2.00000\r\n"
            "HIKI,1.00000,2.00000,3.00000,4.00000,3.00000,4.00000\r\n"
            "SUNPO,0.00000,0.00000,10.00000,0.00000\r\n"
            "ASUNPO,1.00000,0.00000,0.00000,1.00000,-1.00000,0.00000\r\n"
            "FILLS\r\nFILL_LINE,0.00000,0.00000,4.00000,0.00000\r\n"
            "FILL_LINE,4.00000,0.00000,5.00000,5.00000\r\nFILL_CIR,2.00000,2.00000,1.00000\r\nFILLE\r\n"
            "CONTAS\r\n0.00000,0.00000,-0.0000000000,0.00000,0.00000\r\n"
            "1.00000,2.00000,0.5000000000,0.12999,2.50000\r\nCONTAE\r\n"
            "CLOTH,30.00000,0.00000,0.00000,0.00000,0.00000,10.00000,1.00000,0.50000,0.00000,1.00000,"
            "1.00000,2.00000,2.00000\r\n"
            "SYMB,5,10.00000,20.00000\r\n"
            "PIMG,B:\\IMG\\A.BMP,3,4,1,10,20,30,1.00000,2.00000,0.50000,-1,0,0,0,0,0.0\r\n"
            "PIMG,B:\\IMG\\A.BMP,3,4,0,1,2,3,1.00000,1.00000,0.00000,0,1,2,30,40,0.00000\r\n");
}

TEST_F(TufFigures, AnglesOnlyWhenTheyChange) {
  // The second 0.5 changes nothing and writes no angle record, while the return to 0.0 does, which
  // makes two.
  for (double a : {0.5, 0.5, 0.0}) write(add(text8(0, 0, a, "X")));
  size_t records = 0;
  for (size_t i = out.find("CMOJIANG"); i != std::string::npos; i = out.find("CMOJIANG", i + 1)) ++records;
  EXPECT_EQ(records, 2u) << out;
  EXPECT_NE(out.find("CMOJIANG,0.5000000000\r\nCMOJI"), std::string::npos) << out;
  EXPECT_NE(out.find("CMOJIANG,0.0000000000\r\nCMOJI"), std::string::npos) << out;
}

TEST_F(TufFigures, EllipsesDividedByLength) {
  const double two_pi = 2 * M_PI;
  // Radii 10 and 5 over the full turn: ROUND(10 x 2pi / 0.2) points.
  write(add(Stored(26, 1, 1).reals({0, 0, 10, 5, 0, 0, two_pi}).u8(1)));
  EXPECT_EQ(vertices(take()), 314);
  // Radius 200: at most 900.
  write(add(Stored(26, 1, 1).reals({0, 0, 200, 200, 0, 0, two_pi}).u8(1)));
  EXPECT_EQ(vertices(take()), 900);
  // A quarter clockwise from pi/2 to 0, radius 1: ROUND(7.85) points.
  write(add(Stored(26, 1, 1).reals({0, 0, 1, 1, 0, M_PI / 2, 0}).u8(0)));
  // 7.85 rounds to 8 points with both ends included, so there are 7 steps of about 12.86 degrees;
  // the second point stands at 77.14 degrees, (0.22252, 0.97492).
  EXPECT_EQ(take(),
            "POLYS\r\n0.00000,1.00000\r\n0.22252,0.97492\r\n0.43388,0.90096\r\n0.62348,0.78183\r\n"
            "0.78183,0.62348\r\n0.90096,0.43388\r\n0.97492,0.22252\r\n1.00000,0.00000\r\nPOLYE\r\n");
  // An angle far beyond any turn still ends (whole turns taken off at once).
  write(add(Stored(26, 1, 1).reals({0, 0, 1, 1, 0, 0, 1e300}).u8(1)));
  EXPECT_GE(vertices(take()), 2);
  // Too small to divide: ROUND(0.00001 x pi / 0.2) is raised to 2 points.
  write(add(Stored(26, 1, 1).reals({3, 3, 0.00001, 0.00001, 0, 0, M_PI}).u8(1)));
  EXPECT_EQ(vertices(take()), 2);
}

TEST_F(TufFigures, BezierSegmentsJoinWithoutRepeatingPoints) {
  Stored b(27, 1, 1);
  // Seven control points form two cubic segments sharing (1, 0). Their polygons measure 1 + 1 + 1
  // and 0.2 + 1 + 0.2, and 15 + 7 - 1 points remain.
  b.zeros(9).reals({0, 0, 0, 1, 1, 1, 1, 0, 1, -0.2, 2, -0.2, 2, 0});
  write(add(b));
  const std::string s = take();
  // Control polygons of 3 and 1.4 over 0.2: 15 and 7 points; the shared
  // point stands once.
  EXPECT_EQ(vertices(s), 21) << s;
  EXPECT_EQ(s.substr(0, 24), "POLYS\r\n0.00000,0.00000\r\n");
  EXPECT_NE(s.find("2.00000,0.00000\r\nPOLYE"), std::string::npos);
  // Fewer than 64 bytes of control points: nothing.
  write(add(Stored(27, 1, 1).zeros(9).reals({0, 0, 1, 1})));
  EXPECT_EQ(take(), "");
}

TEST_F(TufFigures, FillTwoOfMoreThan999PiecesHasNoBlock) {
  // Stores border, block and fill in that order, since the block lists the border's number and the
  // fill holds the block's. A border of n vertices gives n - 1 lines.
  auto fill2 = [&](int vertices_in_border) {
    Stored poly(6, 1, 1);
    poly.i16(1);
    // x swings between 0 and 1 while y climbs, so no two neighbours coincide and no line drops out
    // of the count.
    for (int i = 0; i < vertices_in_border; ++i) poly.reals({double(i % 2), double(i)});
    const int32_t border = add(poly);
    const int32_t area = add(drawfix::block_rec(0, 0, 1, 1000, {border}));
    Stored f(29, 1, 1);
    f.i16(1).reals({0, 0}).i32(area);
    append(f, piece(4, {0, 500, 600}));
    return add(f);
  };
  write(fill2(1001));  // 1000 pieces
  EXPECT_EQ(take(), "");
  write(fill2(1000));  // 999 pieces: the circle and all of them
  const std::string s = take();
  // The 43 characters are FILLS with its line end, 7, and the circle's 36, so the circle comes
  // before the border lines.
  EXPECT_EQ(s.substr(0, 43), "FILLS\r\nFILL_CIR,0.00000,500.00000,600.00000");
  size_t lines = 0;
  for (size_t i = s.find("FILL_LINE"); i != std::string::npos; i = s.find("FILL_LINE", i + 1)) ++lines;
  EXPECT_EQ(lines, 999u);
  EXPECT_NE(s.find("FILLE\r\n"), std::string::npos);
}

TEST_F(TufFigures, FillTwoDividesCurvesIntoTheRoomLeft) {
  // A line and a half ellipse: one divisible piece gets (999 - 2) points.
  const int32_t line = add(Stored(2, 1, 1).reals({-10, 0, 10, 0}));
  const int32_t ell = add(Stored(26, 1, 1).reals({0, 0, 10, 10, 0, 0, M_PI}).u8(1));
  const int32_t area = add(drawfix::block_rec(-10, 0, 10, 10, {line, ell}));
  Stored f(29, 1, 1);
  f.i16(1).reals({0, 0}).i32(area);
  append(f, piece(4, {0, 0, 11}));
  write(add(f));
  const std::string s = take();
  size_t lines = 0;
  for (size_t i = s.find("FILL_LINE"); i != std::string::npos; i = s.find("FILL_LINE", i + 1)) ++lines;
  // 997 points along the curve make 996 chords; the 1 is the straight line, which is not divided.
  EXPECT_EQ(lines, 1u + 996u);
}

TEST_F(TufFigures, SymbolDefinitionsOncePerNumber) {
  seatfix::Sheet s;
  s.add({5, "CIRC", 0.5f, 0.25f, {{4, {1, 1, 2, 0, 0, 0}}}});
  // The lone point at (9, 9) shows in neither the definition nor its rectangle: BRECT stays at the
  // half circle's 2 by 1.
  s.add({6, "HALF", 0, 0, {{3, {1, 0, 0, 1, -1, 0}}, {1, {9, 9, 0, 0, 0, 0}}}});
  sheet("SYMBSEAT", s);
  // Number 5 is used three times but defined once, and 7, which the sheet lacks, is passed over.
  for (int16_t no : {5, 6, 5, 7, 5}) add(Stored(19, 1, 1).i16(no).reals({0, 0, 0}));
  add(Stored(2, 1, 1).reals({0, 0, 1, 1}));
  DB_SEEK(cb, 2);
  const int32_t bytes = cnvrtr::ENHSYMBOLPATTERNGETWRITE(19, cb);
  const std::string expected =
      "SYMBS,5,\"CIRC\"\r\nBPOINT,0.50000,0.25000\r\nBRECT,4.00000,4.00000\r\n"
      "PCIRC,1.00000,1.00000,2.00000\r\nSYMBE\r\n"
      "SYMBS,6,\"HALF\"\r\nBPOINT,0.00000,0.00000\r\nBRECT,2.00000,1.00000\r\n"
      "PARC,1.00000,0.00000,0.00000,1.00000,-1.00000,0.00000\r\nSYMBE\r\n";
  EXPECT_EQ(out, expected);
  EXPECT_EQ(bytes, int32_t(expected.size()));
  // The caller's cursor stays where it was.
  int32_t at = 0;
  DB_RTN(cb, &at);
  EXPECT_EQ(at, 2);
}

// Adds a sheet of three line symbols. A line picks one by a negative kind, -3 for symbol 3; the
// value after the name is the distance between copies.
class TufLineSymbol : public TufFigures {
 protected:
  void SetUp() override {
    TufFigures::SetUp();
    seatfix::Sheet s;
    // Step 3: a dash from 0 to 2, a tick across at 1, a circle at 1.
    s.add({3, "TICK", 3, 1, {{2, {0, 0, 2, 0}}, {4, {1, 0, 1}}, {1, {2.5f, 0}}}});
    // An upper half circle drawn clockwise; a sheet step of 0.
    s.add({8, "BOW", 3, 1, {{3, {0, 0, 1, 1, 2, 0}}}});
    s.add({9, "FLAT", 0, 1, {{2, {0, 0, 1, 0}}}});
    sheet("LSYMSEAT", s);
  }
  int32_t line(double x1, double y1, double x2, double y2, int16_t kind) {
    const int16_t att = ATT_LINE(cb, 1, kind, 0, 0, 0);
    return add(Stored(2, 1, att).reals({x1, y1, x2, y2}));
  }
};

TEST_F(TufLineSymbol, CopiesAtEveryStepCutAtTheEnd) {
  // Copies start at 0, 3, 6 and 9. In the last, the dash from 9 to 11 stops at 10, the circle
  // around 10 keeps only its near half as an arc, and the point at 11.5 falls away. Output runs
  // piece by piece, all dashes before the circles.
  write(line(0, 0, 10, 0, -3));
  EXPECT_EQ(take(),
            "SETS,2,\"TICK\"\r\nBPOLYS\r\n0.00000,0.00000\r\n10.00000,0.00000\r\nBPOLYE\r\n"
            "LINE,0.00000,0.00000,2.00000,0.00000\r\n"
            "LINE,3.00000,0.00000,5.00000,0.00000\r\n"
            "LINE,6.00000,0.00000,8.00000,0.00000\r\n"
            "LINE,9.00000,0.00000,10.00000,0.00000\r\n"
            "CIR,1.00000,0.00000,1.00000\r\n"
            "CIR,4.00000,0.00000,1.00000\r\n"
            "CIR,7.00000,0.00000,1.00000\r\n"
            "ARC,10.00000,1.00000,9.00000,0.00000,10.00000,-1.00000\r\n"
            "DOWN,2.50000,0.00000\r\n"
            "DOWN,5.50000,0.00000\r\n"
            "DOWN,8.50000,0.00000\r\n"
            "SETE\r\n");
}

TEST_F(TufLineSymbol, TurnedWithTheLineAndSolid) {
  // Up the y axis, length 4. The turn goes by the geometry's pi/2 (one
  // unit in the last place above), so x just below 5 truncates to 4.99999.
  write(line(5, 5, 5, 9, -3));
  // Saved before take empties `out`, since take also filters the SEN record that the last check
  // looks for.
  const std::string all = out;
  EXPECT_EQ(take(),
            "SETS,2,\"TICK\"\r\nBPOLYS\r\n5.00000,5.00000\r\n5.00000,9.00000\r\nBPOLYE\r\n"
            "LINE,5.00000,5.00000,5.00000,7.00000\r\n"
            "LINE,4.99999,8.00000,4.99999,9.00000\r\n"
            "CIR,5.00000,6.00000,1.00000\r\n"
            "ARC,3.99999,9.00000,4.99999,8.00000,5.99999,9.00000\r\n"
            "DOWN,5.00000,7.50000\r\n"
            "SETE\r\n");
  // The pieces are drawn solid.
  EXPECT_NE(all.find("SEN,0\r\n"), std::string::npos) << all;
}

TEST_F(TufLineSymbol, ArcsKeepOnlyWhatLiesBeforeTheEnd) {
  // The line is shorter than the step of 3, so there is one copy: a half circle around (1, 0) with
  // radius 1. It crosses x = 1.5 where the cosine is 0.5, at 60 degrees and y = 0.86602.
  write(line(0, 0, 1.5, 0, -8));
  const std::string s = take();
  // The part from 60 to 180 degrees (x < 1.5) only, counter-clockwise;
  // its middle at 120 degrees lies a hair below x = 0.5.
  EXPECT_NE(s.find("BPOLYE\r\nARC,1.50000,0.86602,0.49999,0.86602,0.00000,0.00000\r\nSETE\r\n"),
            std::string::npos)
      << s;
}

TEST_F(TufLineSymbol, StepOfZeroLaysOneCopy) {
  // Steps of 0 would never reach the line's end, so only the copy at the start is laid.
  write(line(0, 0, 10, 0, -9));
  EXPECT_EQ(take(),
            "SETS,2,\"FLAT\"\r\nBPOLYS\r\n0.00000,0.00000\r\n10.00000,0.00000\r\nBPOLYE\r\n"
            "LINE,0.00000,0.00000,1.00000,0.00000\r\nSETE\r\n");
}

TEST_F(TufLineSymbol, MissingSymbolLeavesNoTrace) {
  write(line(0, 0, 10, 0, -4));
  // Compared unfiltered, so a setting record without its figure would show too.
  EXPECT_EQ(out, "");
}

// Through the whole writer: which elements are written where.
TEST_F(TufFigures, ContourSetsFirstAndLayerRule) {
  add(Stored(2, 1000, 1).reals({0, 0, 1, 1}));    // no layer of the file
  add(Stored(2, 32766, 1).reals({0, 0, 2, 2}));   // written on layer 1
  const int32_t member = add(Stored(4, 3, 1).reals({7, 7, 1}));
  const int32_t other = add(Stored(4, 3, 1).reals({8, 8, 1}));  // member of another set
  // Lays the record out by byte: 4 of head, the name padded with blanks to 16, the height at 20,
  // the flag at 24 and the member's number at 60.
  auto set = [&](std::string name, int32_t flag, int32_t m) {
    Stored s(13, 0, 0);
    s.bytes.resize(4);
    name.resize(16, ' ');
    s.bytes.insert(s.bytes.end(), name.begin(), name.end());
    const float height = 12.5f;
    s.bytes.resize(60, 0);
    std::memcpy(s.bytes.data() + 20, &height, 4);
    qor::st_i32(s.bytes.data() + 24, flag);
    s.i32(m);
    add(s);
  };
  set("\x93\x99\x8D\x82\x90\xFC", 1, member);  // the contour-line set's name
  set("\x93\x99\x8D\x82\x90\xFC", 0, other);   // same name, not marked as one
  cnvrtr::tuf::capture(nullptr);
  const qor::PStr target("B:\\OUT.TUF");
  int32_t rtn = -1;
  cnvrtr::TUFOUTCONVERTMAIN(cb, &target.len, &rtn);
  ASSERT_EQ(rtn, 0);
  const std::string text = qortest::read_file(cnvtest::host("B:\\OUT.TUF"));
  const std::string body = text.substr(text.find("SETS"));
  // The contour member appears inside its set and not again as a plain circle, the unmarked set
  // writes no SETS, and the line of layer 1000 is absent.
  EXPECT_EQ(figures_only(body),
            "SETS, 0, \"\x93\x99\x8D\x82\x90\xFC\"\r\nCONTAH, 12.50\r\n"
            "CIR,7.00000,7.00000,1.00000\r\nSETE\r\n"
            "LINE,0.00000,0.00000,2.00000,2.00000\r\n"
            "CIR,8.00000,8.00000,1.00000\r\n");
  EXPECT_NE(body.find("SETE\r\nSOU,1\r\n"), std::string::npos) << body;
  EXPECT_EQ(text.find("SOU,1000"), std::string::npos);
}

}  // namespace
