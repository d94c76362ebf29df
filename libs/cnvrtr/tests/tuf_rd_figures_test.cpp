// The TUF reader's figure records, sets, images, the pre-read of symbol
// definitions and the symbols drawn from them: TUF texts read into a
// fixture drawing, the elements read back with DFACCESS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/logfile.h"
#include "core/workfile.h"
#include "drawfix/drawfix.h"
#include "cond_fixture.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "tuf/preread.h"
#include "tuf/reader.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;
using cnvtest::host;

struct Element {
  int32_t number;
  std::vector<uint8_t> b;
  int16_t kind() const { return qor::ld_i16(b.data()); }
  int16_t layer() const { return qor::ld_i16(b.data() + 2); }
  double f(size_t at) const { return qor::ld_f64(b.data() + at); }
  int32_t i32(size_t at) const { return qor::ld_i32(b.data() + at); }
};

class TufReaderFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(cnvtest::open_fixture_drawing(dbcb, kDrawing));
  }
  void TearDown() override {
    DB_CLOSE(dbcb);
    DELWORKDIRECTORY();
  }

  // Reads the text (lines joined with CR LF) into the drawing.
  int32_t read(const std::string& text) {
    qortest::write_file(host(kTuf), text);
    const qor::PStr name(kTuf);
    int32_t rtn = -1;
    TUFINCONVERTMAIN(dbcb, name.raw(), &rtn);
    return rtn;
  }
  // The elements of the drawing, in the order of their numbers.
  std::vector<Element> elements() {
    DB_CLOSE(dbcb);
    std::vector<Element> out;
    for (auto& [n, bytes] : drawfix::read_elements(kDrawing)) out.push_back({n, bytes});
    EXPECT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    return out;
  }
  std::vector<Element> of_kind(int16_t kind) {
    std::vector<Element> out;
    for (const Element& e : elements())
      if (e.kind() == kind) out.push_back(e);
    return out;
  }
  std::string log() {
    const auto p = host(cnvrtr::log_name());
    return std::filesystem::exists(p) ? qortest::read_file(p) : "";
  }

  static constexpr const char* kDrawing = "B:\\T.DRW";
  static constexpr const char* kTuf = "B:\\IN.TUF";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

std::string lines(std::initializer_list<std::string> l) {
  std::string s;
  for (const std::string& x : l) s += x + "\r\n";
  return s;
}

// Set members: the 4-byte numbers after the 60-byte set record.
std::vector<int32_t> members(const Element& set) {
  std::vector<int32_t> out;
  for (size_t at = 60; at + 4 <= set.b.size(); at += 4) out.push_back(set.i32(at));
  return out;
}

std::string set_name(const Element& set) {
  return std::string(qor::get_fixed(reinterpret_cast<const char*>(set.b.data()) + 4, 16));
}

TEST_F(TufReaderFigures, PolylineSplitsAt999PointsAndDropsRepeatedPoints) {
  std::string text = "VER,1.03\r\nPOLYS\r\n";
  for (int i = 0; i < 2500; ++i) text += std::to_string(i) + ".0," + std::to_string(i % 7) + ".5\r\n";
  text += "POLYE\r\n";
  // Repeats: consecutive equal points are one, equal points apart stay.
  text += lines({"POLYS", "1,1", "1.000001,1", "2,2,1,1", "POLYE", "POLYS", "POLYE", "POLYS,1,1", "5,5", "POLYE"});
  ASSERT_EQ(read(text), 0);
  const auto polys = of_kind(6);
  ASSERT_EQ(polys.size(), 5u);
  const int expect[] = {999, 999, 504, 3, 1};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ((polys[i].b.size() - 10) / 16, size_t(expect[i])) << i;
  // Each piece starts at the last point of the one before.
  EXPECT_EQ(polys[1].f(10), 998.0);
  EXPECT_EQ(polys[2].f(10), 1996.0);
  EXPECT_EQ(polys[2].f(polys[2].b.size() - 16), 2499.0);
  EXPECT_EQ(polys[3].f(10 + 32), 1.0);  // 1,1 2,2 1,1
  EXPECT_EQ(polys[4].f(10), 5.0);       // the opening line's own text is not read
}

TEST_F(TufReaderFigures, ExactlyOneElementFor999Points) {
  std::string text = "VER,1.03\r\nPOLYS\r\n";
  for (int i = 0; i < 999; ++i) text += std::to_string(i) + ",0\r\n";
  ASSERT_EQ(read(text + "POLYE\r\n"), 0);
  const auto polys = of_kind(6);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].b.size(), 10u + 999 * 16);
}

TEST_F(TufReaderFigures, SimpleRecordsBecomeElements) {
  ASSERT_EQ(read(lines({"VER,1.03", "DOWN,1,2", "  LINE  , 0, 0, 10 ,5", "ARC,1,0,0,1,-1,0", "CIR,5,5,2",
                        "MOJI,0,0,10,0,\"\"", "CMOJI,3,4,\"\x8A\xBF\"", "MARK,7,8",
                        "HIKI,0,0,1,1,2,2,3,3,4,4", "SUNPO,0,0,10,0", "ASUNPO,1,0,0,1,-1,0",
                        "CLOTH,30,0,0,0,0,10,1,0.5,0,1,1,2,2", "LINE,1,2,3,4,99,99", "LINE,1,2,3"})),
            0);
  const auto all = elements();
  std::vector<int16_t> kinds;
  for (const Element& e : all) kinds.push_back(e.kind());
  EXPECT_EQ(kinds, (std::vector<int16_t>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 18, 2}));
  const size_t sizes[] = {24, 40, 56, 32, 50, 36, 24, 90, 42, 58, 112, 40};
  for (size_t i = 0; i < all.size() && i < 12; ++i) EXPECT_EQ(all[i].b.size(), sizes[i]) << kinds[i];
  EXPECT_EQ(all[1].f(8 + 16), 10.0);  // blanks around keyword and fields do not matter
  EXPECT_EQ(qor::ld_i16(all[4].b.data() + 48), 0);  // empty text: length 0
  EXPECT_EQ(all[7].f(10 + 64), 4.0);  // five leader points
  EXPECT_EQ(all[11].f(8 + 24), 4.0);  // extra fields are not read
}

TEST_F(TufReaderFigures, NumberFieldThatDoesNotParseDropsItsRecord) {
  ASSERT_EQ(read(lines({"VER,1.03", "PCIR,1,x,3", "PCIR,1,2,3", "LINE,0,0,1O,5", "HIKI,0,0,1,1,2,?",
                        "FILLS", "FILL_CIR,5,5,5", "FILL_LINE,0,0,zz,1", "FILL_LINE,0,0,1,1", "FILLE"})),
            0);
  const auto all = elements();
  ASSERT_EQ(all.size(), 2u);
  // The circular fill that reads: its circle twice after the head.
  EXPECT_EQ(all[0].kind(), 16);
  ASSERT_EQ(all[0].b.size(), 10u + 2 * 50);
  EXPECT_EQ(qor::ld_i16(all[0].b.data() + 60), 4);
  EXPECT_EQ(all[0].f(62 + 16), 3.0);
  // The fill keeps its enclosing circle and the boundary that reads.
  EXPECT_EQ(all[1].b.size(), 10u + 2 * 50);
  const std::string l = log();
  size_t logged = 0;
  const std::string code = "CODE,S080," + std::to_string(tufin::kLogBadNumber);
  for (size_t i = l.find(code); i != std::string::npos; i = l.find(code, i + 1)) ++logged;
  EXPECT_EQ(logged, 4u) << l;  // the bad "PCIR", the line, the leader, the fill block
}

TEST_F(TufReaderFigures, FillNeedsItsEnclosingCircleFirst) {
  ASSERT_EQ(read(lines({"VER,1.03", "FILLS", "FILL_LINE,0,0,1,1", "FILL_CIR,5,5,5", "FILLE", "FILLS",
                        "FILL_CIR,5,5,0", "FILLE", "FILLS", "FILLE", "FILLS", "FILL_CIR,5,5,5",
                        "FILL_ARC,0,0,1,1,2,0", "FILL_CIR,1,1,1", "FILLE"})),
            0);
  const auto fills = of_kind(16);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].b.size(), 10u + 3 * 50);
  EXPECT_EQ(qor::ld_i16(fills[0].b.data() + 60), 3);
}

TEST_F(TufReaderFigures, SetsListTheirElementsAndASecondSetsStartsAnew) {
  ASSERT_EQ(read(lines({"VER,1.03", "SETS,0,\"A\"", "LINE,0,0,1,1", "SETS,2,\"B\"", "LINE,0,0,2,2",
                        "CIR,0,0,1", "SETE", "SETE", "LINE,0,0,3,3", "SETS, 0, \"等高線\"", "CONTAH, 12.50",
                        "LINE,0,0,4,4", "SETE", "CONTAH, 3", "SETS,0,\"X\"", "CONTAH,7", "SETE"})),
            0);
  const auto all = elements();
  ASSERT_EQ(all.size(), 8u);
  const Element& b = all[3];
  ASSERT_EQ(b.kind(), 13);
  EXPECT_EQ(set_name(b), "B");
  EXPECT_EQ(members(b), (std::vector<int32_t>{all[1].number, all[2].number}));
  const Element& contour = all[6];
  EXPECT_EQ(set_name(contour), "等高線");
  EXPECT_EQ(qor::ld_f32(contour.b.data() + 20), 12.5f);
  EXPECT_EQ(qor::ld_i32(contour.b.data() + 24), 1);
  EXPECT_EQ(members(contour), (std::vector<int32_t>{all[5].number}));
  // "CONTAH" in a set of another name changes nothing; an empty set lists
  // nothing.
  EXPECT_EQ(set_name(all[7]), "X");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(all[7].b.data()) + 20, 40), std::string(40, ' '));
  EXPECT_TRUE(members(all[7]).empty());
}

TEST_F(TufReaderFigures, SetLeftOpenIsAFileCutShort) {
  // The writer closes every set: a file that ends inside one was cut short
  // and is not read.
  ASSERT_EQ(read(lines({"VER,1.03", "SETS,0,\"OPEN\"", "LINE,0,0,1,1", "LINE,0,0,2,2"})), 1300);
  EXPECT_TRUE(elements().empty());
  // A "SETE" without its "SETS" closes nothing.
  ASSERT_EQ(read(lines({"VER,1.03", "LINE,0,0,3,3", "SETE"})), 0);
  const auto all = elements();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].kind(), 2);
}

TEST_F(TufReaderFigures, ImagePathsAreStoredAsData) {
  std::string text = "VER,1.03\r\nBIMG,B:\\IMG\\BACK.TIF,640,480,1,10,20,30\r\n";
  text += "PIMG,B:\\IMG\\C.BMP,3,4,0,1,2,3,1,1,0,0,1,2,30,40,0.25\r\nPIMG,B:\\C.BMP,3,4,0,1,2,3,1,1,0,1\r\n";
  for (int i = 0; i < 11; ++i) text += "PIMG, B:\\IMG\\P" + std::to_string(i) + ".BMP,3,4,1,10,20,30,1,2,0.5,-1\r\n";
  ASSERT_EQ(read(text), 0);
  char path[258] = {};
  int32_t w = 0, h = 0;
  uint8_t mono = 0, r = 0, g = 0, b = 0;
  ASSERT_TRUE(DB_BACKIMG_GET(dbcb, path, &w, &h, &mono, &r, &g, &b));
  EXPECT_STREQ(path, "B:\\IMG\\BACK.TIF");
  EXPECT_EQ(w, 640);
  EXPECT_EQ(mono, 1);
  EXPECT_EQ(b, 30);
  const auto images = of_kind(20);
  ASSERT_EQ(images.size(), 10u);  // clip kind 1 and the eleventh are not written
  EXPECT_EQ(images[0].b.size(), 327u);
  EXPECT_EQ(qor::ld_i16(images[0].b.data() + 16), 0);
  EXPECT_EQ(images[0].i32(26), 30);     // clip width
  EXPECT_EQ(images[0].f(34), 0.25);     // clip angle
  EXPECT_STREQ(reinterpret_cast<const char*>(images[1].b.data()) + 70, "B:\\IMG\\P0.BMP");
  EXPECT_EQ(images[1].f(54), 2.0);      // width scale
  EXPECT_EQ(qor::ld_i16(images[1].b.data() + 16), -1);
  EXPECT_EQ(images[1].b[42], 1);        // monochrome
  // Nothing was made or opened by those names.
  EXPECT_FALSE(std::filesystem::exists(host("B:\\IMG")));
}

// A TUF text with symbol definitions at its head.
std::string with_definitions(const std::string& figures) {
  return lines({"VER,1.03", "DOWN,0,0", "SYMBS,0,\"NONE\"", "SYMBS,7,\"SYM7\"", "BRECT,0,0", "BPOINT,10,10",
                "BPOINT,99,99", "PLINE,10,10,20,10", "PCIRC,10,10,3", "SYMBE", "SYMBS,-3,\"LS\"", "BPOINT,0,0",
                "BRECT,1,1", "PLINE,0,0,1,0", "SYMBE"}) +
         figures;
}

TEST_F(TufReaderFigures, PreReadStoresCompleteDefinitionsBeforeTheFirstFigure) {
  qortest::write_file(host("B:\\D.TUF"), with_definitions(lines({"LINE,0,0,1,1", "SYMBS,8,\"LATE\"",
                                                                  "BPOINT,0,0", "BRECT,0,0", "SYMBE"})));
  std::string symb, lsym;
  ASSERT_TRUE(tufin::PREREADDEFINIT("B:\\D.TUF", symb, lsym));
  EXPECT_EQ(symb, "TUF_SYMB");
  EXPECT_EQ(lsym, "TUF_LSYM");
  int16_t seekp = 0, count = 0;
  uint8_t name[17] = {};
  double x0 = 0, y0 = 0;
  ASSERT_TRUE(tufin::PREREADDEFPRMREPBEGIN(&seekp, true, 7, name, &x0, &y0, &count));
  EXPECT_EQ(cnvtest::str(name), "SYM7");
  EXPECT_EQ(x0, 10.0);  // the second "BPOINT" is ignored
  EXPECT_EQ(count, 2);
  tufin::TUF_DEF_PRM p{};
  ASSERT_TRUE(tufin::PREREADDEFPRMREP(&seekp, true, &p));
  EXPECT_EQ(p.prm_kind, 2);
  EXPECT_FALSE(tufin::PREREADDEFPRMREPBEGIN(&seekp, true, 8, name, &x0, &y0, &count));  // after a figure
  EXPECT_FALSE(tufin::PREREADDEFPRMREPBEGIN(&seekp, true, -3, name, &x0, &y0, &count));
  ASSERT_TRUE(tufin::PREREADDEFPRMREPBEGIN(&seekp, false, -3, name, &x0, &y0, &count));
  EXPECT_EQ(count, 1);
  tufin::PREREADDEFFINISH();
  EXPECT_FALSE(tufin::PREREADDEFPRMREPBEGIN(&seekp, true, 7, name, &x0, &y0, &count));

  // Only line symbols: true, no symbol files.
  qortest::write_file(host("B:\\L.TUF"), lines({"VER,1.03", "SYMBS,-2,\"L\"", "BPOINT,0,0", "BRECT,0,0", "SYMBE"}));
  ASSERT_TRUE(tufin::PREREADDEFINIT("B:\\L.TUF", symb, lsym));
  EXPECT_EQ(symb, "");
  EXPECT_EQ(lsym, "TUF_LSYM");
  // Without "VER" on the first line nothing is read.
  qortest::write_file(host("B:\\N.TUF"), lines({"SYMBS,2,\"L\"", "BPOINT,0,0", "BRECT,0,0", "SYMBE"}));
  EXPECT_FALSE(tufin::PREREADDEFINIT("B:\\N.TUF", symb, lsym));
  tufin::PREREADDEFFINISH();
}

TEST_F(TufReaderFigures, SymbolDrawnFromTheFilesDefinition) {
  ASSERT_EQ(read(with_definitions(lines({"SOU,2", "SYMBANG,1.5707963267", "SYMB,7,100,50", "SYMB,9,1,1"}))), 0);
  const auto all = elements();
  // The base-point marks of the definitions, then the symbol.
  std::vector<int16_t> kinds;
  for (const Element& e : all) kinds.push_back(e.kind());
  ASSERT_EQ(kinds, (std::vector<int16_t>{1, 9, 9, 9, 9, 2, 4, 13}));
  const Element& mark = all[4];
  EXPECT_EQ(mark.layer(), 0);
  EXPECT_EQ(mark.f(8), 100.0);
  const Element& line = all[5];
  EXPECT_EQ(line.layer(), 2);
  EXPECT_NEAR(line.f(8), 100, 1e-9);
  EXPECT_NEAR(line.f(16), 50, 1e-9);
  EXPECT_NEAR(line.f(24), 100, 1e-6);
  EXPECT_NEAR(line.f(32), 70, 1e-6);
  const Element& circle = all[6];
  EXPECT_NEAR(circle.f(8), 100, 1e-9);
  EXPECT_NEAR(circle.f(24), 6, 1e-9);
  EXPECT_EQ(set_name(all[7]), "SYM7");
  EXPECT_EQ(members(all[7]), (std::vector<int32_t>{mark.number, line.number, circle.number}));
  // The definition files are gone after the run.
  int16_t seekp = 0, count = 0;
  uint8_t name[17] = {};
  double x0 = 0, y0 = 0;
  EXPECT_FALSE(tufin::PREREADDEFPRMREPBEGIN(&seekp, true, 7, name, &x0, &y0, &count));
}

TEST_F(TufReaderFigures, DefinitionWithoutPrimitivesGivesMarkAndSet) {
  ASSERT_EQ(read(lines({"VER,1.03", "SYMBS,4,\"EMPTY\"", "BPOINT,0,0", "BRECT,0,0", "SYMBE", "SETS,0,\"OUT\"",
                        "SYMB,4,5,5", "SETE"})),
            0);
  const auto all = elements();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(members(all[2]), (std::vector<int32_t>{all[1].number}));
  // The symbol's elements join the set around it.
  EXPECT_EQ(members(all[3]), (std::vector<int32_t>{all[1].number, all[2].number}));
}

}  // namespace
