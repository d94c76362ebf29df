// Round trip through TUF: a fixture drawing written as TUF, read into a new
// drawing and written again gives the same figure records; the elements of
// the two drawings agree kind by kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/newdraft.h"
#include "core/workfile.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "seatfix/seatfix.h"
#include "tuf/driver.h"
#include "tuf/reader.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using drawfix::Stored;
using cnvtest::host;

// The frame text in round_trip() spells these sizes out as 297.00000 and 420.00000, so the two
// must be changed together.
constexpr double kH = 297, kW = 420;

// Point lines inside a block start with a number and match none of these; figure_records keeps
// them by tracking the block instead.
const char* const kFigureKeys[] = {"DOWN", "LINE", "ARC", "CIR", "POLYS", "POLYE", "MOJI", "CMOJI", "MARK",
                                   "HIKI", "SUNPO", "ASUNPO", "CONTAS", "CONTAE", "CLOTH", "SYMB", "FILLS",
                                   "FILL_LINE", "FILL_ARC", "FILL_CIR", "FILLE", "PCIR", "PIMG", "SETS",
                                   "SETE", "CONTAH"};

// The figure records of a TUF text: header, setting records and symbol
// definitions left out; the lines inside blocks kept.
std::vector<std::string> figure_records(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  bool in_block = false, in_definition = false;
  while (std::getline(in, line)) {
    // The records end in CR LF and getline removes the LF alone, so without this a keyword
    // standing alone such as "POLYE" would keep a CR and match nothing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string key = line.substr(0, line.find(','));
    if (key == "SYMBS") in_definition = true;
    if (in_definition) {
      // The "SYMBE" line clears the flag but is still skipped by the continue, so the whole
      // definition with both of its ends is left out.
      in_definition = key != "SYMBE";
      continue;
    }
    bool figure = false;
    for (const char* k : kFigureKeys) figure = figure || key == k;
    if (figure || in_block) out.push_back(line);
    // The block flag changes after the line has been stored, so the closing line is still kept as
    // part of its block.
    if (key == "POLYS" || key == "CONTAS" || key == "FILLS" || key == "BPOLYS") in_block = true;
    if (key == "POLYE" || key == "CONTAE" || key == "FILLE" || key == "BPOLYE") in_block = false;
  }
  return out;
}

// Two records with the same keyword and texts whose numbers differ by no
// more than the last written digit (the writer truncates: 2.9688 read back
// may be written 2.96879).
bool same_record(const std::string& a, const std::string& b) {
  // Fields are split at each comma, also inside quoted texts. Both records split the same way, so
  // equal texts still compare equal.
  std::vector<std::string> fa, fb;
  for (auto [s, f] : {std::pair{&a, &fa}, std::pair{&b, &fb}}) {
    std::istringstream in(*s);
    for (std::string x; std::getline(in, x, ',');) f->push_back(x);
  }
  if (fa.size() != fb.size()) return false;
  for (size_t i = 0; i < fa.size(); ++i) {
    if (fa[i] == fb[i]) continue;
    char* ea = nullptr;
    char* eb = nullptr;
    const double x = std::strtod(fa[i].c_str(), &ea), y = std::strtod(fb[i].c_str(), &eb);
    // Fields that differ as text must both be numbers to their last character. The limit is one
    // unit of the fifth decimal plus a little for binary rounding: 2.9688 against 2.96879 differs
    // by 0.00001 and passes, 2.9688 against 2.96878 does not.
    if (*ea != 0 || *eb != 0 || std::fabs(x - y) > 0.0000101) return false;
  }
  return true;
}

// Two elements agree when the reals are close and rest is identical, so a value that may lose
// digits in the text belongs in reals, and anything that must survive exactly belongs in rest.
struct Element {
  int16_t kind;
  int16_t layer;
  std::vector<double> reals;
  std::string rest;  // counts, texts and names, byte for byte
};

// The element without its attribute numbers: its reals, and the rest.
Element dump(const std::vector<uint8_t>& b) {
  Element e{qor::ld_i16(b.data()), qor::ld_i16(b.data() + 2), {}, {}};
  // Takes whole 8 byte values from a byte range and stops before a partial one at its end.
  auto reals = [&](size_t from, size_t to) {
    for (size_t at = from; at + 8 <= to; at += 8) e.reals.push_back(qor::ld_f64(b.data() + at));
  };
  auto bytes = [&](size_t from, size_t to) { e.rest.append(reinterpret_cast<const char*>(b.data()) + from, to - from); };
  const size_t n = b.size();
  // Kind 13 is excepted because its own case copies from byte 2 and so includes the layer already.
  if (e.kind != 13) e.rest.append(reinterpret_cast<const char*>(b.data()) + 2, 2);  // the layer
  // The attribute number at byte 6 is skipped in the cases that list their parts, because the two
  // drawings number their attributes separately. Kinds 6, 10, 11 and 12 carry a second one at byte
  // 8, so their reals begin at 10 instead of 8.
  switch (e.kind) {
    case 1: case 2: case 3: case 4: case 9: case 18: reals(8, n); break;
    case 6: case 10: case 11: case 12: reals(10, n); break;
    case 7: reals(8, 48); bytes(48, n); break;
    case 8: reals(8, 32); bytes(32, n); break;
    case 19: bytes(8, 10); reals(10, n); break;
    case 16:
      // A fill is a row of 50 byte pieces after a 10 byte head: a 2 byte kind and six reals, 2 + 6
      // * 8 = 50. piece() builds the same layout.
      for (size_t at = 10; at + 50 <= n; at += 50) bytes(at, at + 2), reals(at + 2, at + 50);
      break;
    case 17:
      // Each point takes 32 bytes, three reals followed by 8 bytes that are compared exactly.
      for (size_t at = 8; at + 32 <= n; at += 32) reals(at, at + 24), bytes(at + 24, at + 32);
      break;
    // Members follow the 60 byte head as 4 byte element numbers. They differ between two drawings,
    // so their count is compared and not their values: 64 bytes give (64 - 60) / 4 = 1.
    case 13: bytes(2, 60); e.rest += std::to_string((n - 60) / 4); break;
    case 20: bytes(8, 34), reals(34, 42), bytes(42, 46), reals(46, 70), bytes(70, 326); break;
    default: bytes(6, n); break;
  }
  return e;
}

// Keeps the first drawing open in cb for the whole test, while the second is opened where it is
// needed. TearDown closes cb, so a test that closes it has to open it again.
class TufRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(3, "B:\\WORK\\");
    std::filesystem::create_directories(host("B:\\WORK\\"));
    { drawfix::Builder b(kFirst); }
    { drawfix::Builder b(kSecond); }
    ASSERT_EQ(DB_OPEN_LONG(cb, kFirst), 0);
    // The paper of the first drawing: the new drawing's frame takes it.
    SET_PFRAME(cb, 0, 0, kW, kH);
  }
  void TearDown() override {
    DB_CLOSE(cb);
    cnvrtr::DELWORKDIRECTORY();
  }
  void add(const Stored& s) {
    // Moves to the end first, so records are stored in the order of the calls; round_trip() relies
    // on that order within a kind. The length is passed as 16 bits, which limits a record to 32767
    // bytes.
    DB_EOF(cb);
    DB_PUT(cb, s.bytes.data(), static_cast<int16_t>(s.bytes.size()));
    CUT_SKP(cb);
  }
  // Used for both passes, so the two texts come from the same writer and differences between them
  // come from the drawings.
  static std::string write(uint8_t* dbcb, const char* name) {
    const qor::PStr target(name);
    int32_t rtn = -1;
    cnvrtr::TUFOUTCONVERTMAIN(dbcb, &target.len, &rtn);
    EXPECT_EQ(rtn, 0);
    return qortest::read_file(host(name));
  }
  // The first drawing to TUF, the TUF into a new drawing, that drawing to
  // TUF again; compares the figure records and the elements.
  void round_trip() {
    const std::string first = write(cb, "B:\\FIRST.TUF");
    uint8_t cb2[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(cb2, kSecond), 0);
    // The new drawing is prepared with its paper and frame before the TUF is read into it. That
    // frame is an extra polyline which the source drawing does not have, so it is taken out of
    // both comparisons below.
    cnvrtr::NEW_ZUMEN_SETTING(cb2, kH, kW);
    cnvrtr::ZUWAKUPOLYLINEPUT(cb2, kH, kW);
    const qor::PStr source("B:\\FIRST.TUF");
    int32_t rtn = -1;
    cnvrtr::TUFINCONVERTMAIN(cb2, &source.len, &rtn);
    ASSERT_EQ(rtn, 0);
    const std::string second = write(cb2, "B:\\SECOND.TUF");
    DB_CLOSE(cb2);

    // The base points of the file's symbol definitions become marks.
    std::vector<std::string> base_marks;
    std::istringstream in(first);
    // The lines still carry their CR here. "BPOINT," is 7 characters, so size - 8 drops the prefix
    // and the CR: "BPOINT,1,2" with its CR is 11 long and leaves the 3 characters "1,2".
    for (std::string l; std::getline(in, l);)
      if (l.rfind("BPOINT,", 0) == 0) base_marks.push_back("MARK," + l.substr(7, l.size() - 8));
    // The paper frame the new drawing got, and those marks, aside.
    std::vector<std::string> got = figure_records(second);
    const std::vector<std::string> frame = {"POLYS", "0.00000,297.00000", "0.00000,0.00000", "420.00000,0.00000",
                                            "420.00000,297.00000", "0.00000,297.00000", "POLYE"};
    const auto at = std::search(got.begin(), got.end(), frame.begin(), frame.end());
    // The frame has to be found as one unbroken run of records. One copy is erased; a second would
    // remain and upset the size check below.
    ASSERT_NE(at, got.end()) << second;
    got.erase(at, at + std::ptrdiff_t(frame.size()));
    std::vector<std::string> again;
    for (const std::string& r : got)
      if (std::find(base_marks.begin(), base_marks.end(), r) == base_marks.end()) again.push_back(r);
    const std::vector<std::string> want = figure_records(first);
    // Stops on unequal sizes, because the loop below uses one index for both lists.
    ASSERT_EQ(again.size(), want.size()) << second;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(same_record(again[i], want[i])) << again[i] << " / " << want[i];

    // Element dumps: the frame and the base-point marks (layer 0) aside.
    DB_CLOSE(cb);
    std::vector<Element> a, b;
    for (auto& [n, bytes] : drawfix::read_elements(kFirst)) a.push_back(dump(bytes));
    for (auto& [n, bytes] : drawfix::read_elements(kSecond)) {
      Element e = dump(bytes);
      // Test elements of kinds 6 and 9 must not be placed on layer 0, since they would be dropped
      // here but not from the first drawing, and the counts would differ.
      if (e.layer == 0 && (e.kind == 9 || e.kind == 6)) continue;
      b.push_back(e);
    }
    // Opened again before the next assertion, so that a failed one still leaves cb open for
    // TearDown to close.
    ASSERT_EQ(DB_OPEN_LONG(cb, kFirst), 0);
    // Groups by kind, so the order between kinds may change in the round trip; within one kind the
    // order must stay.
    std::map<int16_t, std::vector<Element>> ka, kb;
    for (const auto& e : a) ka[e.kind].push_back(e);
    for (const auto& e : b) kb[e.kind].push_back(e);
    ASSERT_EQ(ka.size(), kb.size());
    for (const auto& [kind, list] : ka) {
      const auto& other = kb[kind];
      ASSERT_EQ(list.size(), other.size()) << "kind " << kind;
      for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].rest, other[i].rest) << "kind " << kind;
        ASSERT_EQ(list[i].reals.size(), other[i].reals.size()) << "kind " << kind;
        for (size_t j = 0; j < list[i].reals.size(); ++j)
          EXPECT_NEAR(list[i].reals[j], other[i].reals[j], 0.00001) << "kind " << kind << " real " << j;
      }
    }
  }

  static constexpr const char* kFirst = "B:\\FIRST.DRW";
  static constexpr const char* kSecond = "B:\\SECOND.DRW";
  qortest::TempWorkspace ws;
  uint8_t cb[kDbcalDbcbSize] = {};
};

// Pads to the fixed 50 bytes of a fill piece. A circle has 2 + 3 * 8 = 26 bytes and gets 24 zeros.
// More than six reals would make the unsigned subtraction wrap round.
Stored piece(int16_t kind, std::initializer_list<double> v) {
  Stored s;
  s.i16(kind).reals(v);
  s.zeros(50 - s.bytes.size());
  return s;
}

// The count is in bytes, not characters, and stands right after the reals: at 8 + 5 * 8 = 48 for
// kind 7 and at 8 + 3 * 8 = 32 for kind 8, the offsets where dump() begins its exact part.
Stored text(int16_t kind, int16_t attr, std::initializer_list<double> v, const std::string& t) {
  Stored s(kind, 1, attr);
  s.reals(v).i16(int16_t(t.size()));
  s.bytes.insert(s.bytes.end(), t.begin(), t.end());
  return s;
}

TEST_F(TufRoundTrip, OneElementOfEachKind) {
  // The symbol files must be in the work folder before the conversion runs. The number 5 given
  // here is the one the kind 19 element below refers to.
  seatfix::Sheet sheet;
  sheet.add({5, "CIRC", 0.5f, 0.25f, {{4, {1, 1, 2, 0, 0, 0}}}});
  qortest::write_file(host("B:\\WORK\\SYMBSEAT.IDX"), sheet.idx());
  qortest::write_file(host("B:\\WORK\\SYMBSEAT.DAT"), sheet.dat);

  // Records hold attribute numbers, so the attributes are made in the drawing before the elements
  // that use them.
  const int16_t pnt = ATT_PNT(cb, 1);
  const int16_t line = ATT_LINE(cb, 1, 0, 0, 0, 0);
  const int16_t face = ATT_FACE(cb, 1, 0);
  const int16_t fill = ATT_FACE(cb, 2, 3);
  const int16_t symb = ATT_SYMB(cb, 1, 0, 3.0);
  const int16_t mark = ATT_MARK(cb, 1, 3, 1.5);
  const int16_t arrow = ATT_ARROW(cb, 3, 2, 1.25);
  add(Stored(1, 1, pnt).reals({1.5, -2.25}));
  add(Stored(2, 1, line).reals({0, 0, 12.5, 4}));
  add(Stored(3, 1, line).reals({1, 0, 0, 1, -1, 0}));
  add(Stored(4, 1, line).reals({5, 5, 2}));
  add(Stored(6, 1, line).i16(face).reals({0, 0, 1, 1, 2, 0, 3, 0.5}));
  // The text contains a comma, the same character that separates the fields of a record, so it
  // tests that quoted text is not split.
  add(text(7, symb, {0, 0, 10, 0, 0}, "A,B"));
  add(text(8, symb, {3, 4, 0}, "\x8A\xBF"));
  add(Stored(9, 1, mark).reals({7, 8}));
  add(Stored(10, 1, line).i16(arrow).reals({1, 2, 3, 4, 5, 6}));
  add(Stored(11, 1, line).i16(arrow).reals({0, 0, 10, 0}));
  add(Stored(12, 1, line).i16(arrow).reals({1, 0, 0, 1, -1, 0}));
  {
    Stored f(16, 1, line);
    f.i16(fill);
    for (const Stored& p : {piece(4, {2, 2, 3}), piece(2, {0, 0, 4, 0}), piece(3, {4, 0, 4.5, 2, 4, 4}),
                            piece(4, {2, 2, 1})})
      f.bytes.insert(f.bytes.end(), p.bytes.begin(), p.bytes.end());
    add(f);
  }
  {
    Stored c(17, 1, line);
    c.reals({1, 2, 0.5}).zeros(8).reals({3, 4, 0.25}).zeros(8);
    const float p1 = 0.25f;
    // The float goes into the first 4 of the 8 bytes after the first point's three reals: 8 bytes
    // of head and 24 of reals put it at 32. The second point keeps zeros there.
    std::memcpy(c.bytes.data() + 8 + 24, &p1, 4);
    add(c);
  }
  add(Stored(18, 1, line).reals({30, 0, 0, 0, 0, 10, 1, 0.5, 0, 1, 1, 2, 2}));
  add(Stored(19, 1, symb).i16(5).reals({10, 20, 0}));
  add(drawfix::raster_rec(1, "B:\\IMG\\A.BMP", 3, 4, {}, 1, 10, 20, 30, 1, 2, 0.5));
  round_trip();
}

// With no elements of its own the drawing still has to give a readable file. Layer and name
// records are not among the figure keys, so they are written and read here, but round_trip() does
// not compare their values.
TEST_F(TufRoundTrip, DrawingWithoutElements) {
  SET_GNAME_EX(cb, 0, "平面図");
  const double plain[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
  const double moved[9] = {100, 200.5, 500, 2000, 0.5, 1, 1, 1.25, -2};
  DEF_LAYER_EX(cb, 1, "基準", 0, 0, 0, plain, 1);
  DEF_LAYER_EX(cb, 3, "L3", 0, 1, 0, moved, 1);
  DB_BACKIMG_PUT(cb, "B:\\IMG\\BACK.TIF", 640, 480, 1, 10, 20, 30);
  round_trip();
}

TEST_F(TufRoundTrip, LayersAndAContourLineSet) {
  const int16_t line = ATT_LINE(cb, 1, 1, 0, 0, 0);
  DB_EOF(cb);
  // The number is asked for at the end of the drawing, before the first element is added, and goes
  // into the member list of the set below.
  int32_t member = 0;
  DB_RTN(cb, &member);
  add(Stored(2, 2, line).reals({5, 5, 6, 6}));
  add(Stored(2, 1, line).reals({0, 0, 10, 0}));
  add(Stored(2, 3, line).reals({0, 5, 10, 5}));
  Stored set(13, 0, 0);
  // Cuts the prepared head down to kind and layer, because this record has its own layout: the
  // name in 16 bytes at 4, the height at 20, the member count at 24, blanks up to 60, then the
  // members.
  set.bytes.resize(4);
  std::string name = "\x93\x99\x8D\x82\x90\xFC";
  name.resize(16, ' ');
  set.bytes.insert(set.bytes.end(), name.begin(), name.end());
  set.bytes.resize(60, ' ');
  const float height = 12.5f;
  std::memcpy(set.bytes.data() + 20, &height, 4);
  qor::st_i32(set.bytes.data() + 24, 1);
  set.i32(member);
  add(set);
  round_trip();
}

// Lines of several pens through TUF into a new drawing: with a palette of
// the 16 standard colours and pen column j drawing colour j, each line
// keeps its pen number, its colour and its width (the TUF carries a
// "CLRV" for each colour, a "WIDTHV" for each width).
TEST_F(TufRoundTrip, PensSurvive) {
  const uint8_t standard[16][3] = {{255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                                   {0, 0, 255},   {255, 0, 255},   {192, 0, 128},   {192, 128, 64},
                                   {255, 128, 0}, {128, 192, 128}, {0, 128, 255},   {128, 64, 255},
                                   {255, 255, 255}, {0, 0, 0},     {192, 192, 192}, {128, 128, 128}};
  PUT_MODE_COLOR_ROTATE(cb, 16);
  // The engine takes the palette size when it opens the drawing.
  DB_CLOSE(cb);
  ASSERT_EQ(DB_OPEN_LONG(cb, kFirst), 0);
  for (int16_t j = 1; j <= 16; ++j) {
    const uint8_t rgbf[4] = {standard[j - 1][0], standard[j - 1][1], standard[j - 1][2], 0};
    DB_PUT_COLORINFO(cb, j, rgbf);
    // Pen column j gets width 1 and colour j, so a pen number tells directly which colour to
    // expect.
    DB_PUT_PENINFO(cb, j, 1, j);
  }
  const int32_t rotation = 16;
  DB_ADD_LWIDTHINFO(cb, 0.5f, 1);
  ASSERT_GE(DB_REP_LWIDTHMAX(cb), 2);
  // The last pen is 19: with 16 columns that is column 3 with width 2, the one case here that uses
  // the added 0.5 width.
  const int16_t pens[] = {1, 2, 5, 6, int16_t(rotation + 3)};
  for (size_t i = 0; i < std::size(pens); ++i) {
    Stored l(2, 1, ATT_LINE(cb, pens[i], 0, 0, 0, 0));
    l.reals({0, double(i), 10, double(i)});
    add(l);
  }
  write(cb, "B:\\PENS.TUF");
  const std::string tuf = qortest::read_file(host("B:\\PENS.TUF"));
  uint8_t cb2[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(cb2, kSecond), 0);
  cnvrtr::NEW_ZUMEN_SETTING(cb2, kH, kW);
  const qor::PStr source("B:\\PENS.TUF");
  int32_t rtn = -1;
  cnvrtr::TUFINCONVERTMAIN(cb2, &source.len, &rtn);
  ASSERT_EQ(rtn, 0);
  // Closed and opened again for the same reason as the first drawing: the palette size is taken
  // when the drawing is opened, and pen numbers are split by it.
  DB_CLOSE(cb2);
  ASSERT_EQ(DB_OPEN_LONG(cb2, kSecond), 0);
  // The colour and width of each pen, in either drawing.
  auto looks = [](uint8_t* dbcb, int16_t pen) {
    int16_t width = 0, colour = 0;
    EXPECT_EQ(DB_GET_PENINFO(dbcb, pen, &width, &colour), 1) << pen;
    uint8_t rgbf[4] = {};
    EXPECT_EQ(DB_GET_COLORINFO(dbcb, colour, rgbf), 1) << pen;
    float w = 0;
    uint8_t pixel = 0;
    EXPECT_EQ(DB_GET_LWIDTHINFO(dbcb, width, &w, &pixel), 1) << pen;
    return std::to_string(rgbf[0]) + "," + std::to_string(rgbf[1]) + "," + std::to_string(rgbf[2]) + " w" +
           std::to_string(w);
  };
  std::vector<std::string> got;
  std::vector<int16_t> got_pens;
  for (auto& [n, bytes] : drawfix::read_elements(kSecond)) {
    // Keeps the lines on layer 1, which are the elements this test added.
    if (qor::ld_i16(bytes.data()) != 2 || qor::ld_i16(bytes.data() + 2) != 1) continue;
    int16_t pen = 0, kind = 0;
    double a = 0, b = 0, c = 0;
    // The stored record holds an attribute number that has a meaning in the second drawing alone,
    // so it is resolved through cb2, which must still be open.
    ASSERT_EQ(GET_ATT_LINE(cb2, qor::ld_i16(bytes.data() + 6), &pen, &kind, &a, &b, &c), 0);
    got.push_back(looks(cb2, pen));
    got_pens.push_back(pen);
  }
  DB_CLOSE(cb2);
  ASSERT_EQ(got.size(), std::size(pens)) << tuf;
  for (size_t i = 0; i < std::size(pens); ++i) EXPECT_EQ(got[i], looks(cb, pens[i])) << pens[i] << "\n" << tuf;
  // Equal looks could also come from a differently numbered pen, so the numbers themselves are
  // compared as well.
  EXPECT_EQ(got_pens, std::vector<int16_t>(std::begin(pens), std::end(pens))) << tuf;
}

}  // namespace
