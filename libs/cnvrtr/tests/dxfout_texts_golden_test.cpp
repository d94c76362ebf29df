// Whole DXF files with texts, centred strings, marks, user symbols and a
// line symbol in the three versions, compared with golden files (the
// outside readers check the same files: tests/dxf_check.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "dxf/dxfout_cond.h"
#include "dxf_readers.h"
#include "core/result_codes.h"
#include "dxfout/output.h"
#include "fixture.h"
#include "qortest/golden.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "tests/dxfout_support.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;

class DxfTextFiles : public cnvtest::DxfFiles {
 protected:
  void SetUp() override {
    DxfFiles::SetUp();
    ASSERT_TRUE(qor::dirs::set_folder(3, "B:\\WORK\\"));
    std::filesystem::create_directories(cnvtest::host("B:\\WORK\\"));
    fno = DB_PUTQORFONTINFOMATION(dbcb, "GOTH", "GOTHIC");
    ASSERT_GT(fno, 0);
  }
  void sheet(const char* name, const seatfix::Sheet& s) {
    const std::string base = std::string("B:\\WORK\\") + name;
    qortest::write_suite_file((base + ".IDX").c_str(), s.idx());
    qortest::write_suite_file((base + ".DAT").c_str(), s.dat);
  }
  // An element with its text behind it.
  void add_text(const shape& s, const std::string& text) {
    DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    const qor::PStr t(text);
    DB_STR_WRITE(dbcb, t.raw());
    close_element();
  }
  double length(const std::string& text, double size) {
    const qor::PStr t(text);
    return DB_GETSTRINGLENG(dbcb, fno, 0, size, 1, t.raw());
  }

  int16_t fno = 0;
};

TEST_F(DxfTextFiles, TextsInsertsAndLineSymbol) {
  seatfix::Sheet sym;
  sym.add({1, "FLAG", 0.5f, 0, {{2, {0, 0, 0, 2}}, {3, {0, 2, 0.7f, 1.7f, 1, 1}}, {1, {1, 0}}}});
  sheet("SYMBSEAT", sym);
  seatfix::Sheet ls;
  ls.add({3, "FENCE", 10, 4, {{2, {2, 0, 8, 0}}, {4, {5, 0, 2}}}});
  sheet("LSYMSEAT", ls);

  // A string with blanks at both ends, placed on its natural length.
  const std::string text = "  測点A  ";
  shape s = cnvtest::record(PKD_STRING);
  s.str.font = fno, s.str.size = 5, s.str.ratio = 1;
  s.str.sx = 20, s.str.sy = 30, s.str.ex = 20 + length(text, 5), s.str.ey = 30;
  add_text(s, text);
  for (const char* c : {"中心", "CS"}) {
    shape cs = cnvtest::record(PKD_CSTRING);
    cs.cstr.font = fno, cs.cstr.size = 5, cs.cstr.X = 100, cs.cstr.y = 50;
    add_text(cs, c);
  }
  shape m = cnvtest::record(PKD_MARK);
  m.mark.mkno = 2, m.mark.size = 3, m.mark.X = 150, m.mark.y = 60;
  add(m);
  for (int16_t no : {1, 9}) {
    shape u = cnvtest::record(PKD_USymbol);
    u.usymbol.size = 4, u.usymbol.symno = no, u.usymbol.X = 200, u.usymbol.y = 70 + no;
    add(u);
  }
  shape l = cnvtest::record(PKD_Line);
  l.line.ltype.lno = -3;
  l.line.xs = 50, l.line.ys = 100, l.line.xe = 75, l.line.ye = 100;
  add(l);

  for (int16_t v : {12, 13, 14}) {
    const std::string file = "dxfout_texts_r" + std::to_string(v) + ".dxf";
    SCOPED_TRACE(file);
    convert(v, file);
    qortest::expect_golden_file(std::string(CNVRTR_GOLDEN) + "/" + file, texts[v]);
    // Every conversion numbers its centred strings from 0.
    const std::string& t = texts[v];
    EXPECT_NE(t.find("QOR-CSTRNG0\r\n"), std::string::npos);
    EXPECT_NE(t.find("QOR-CSTRNG1\r\n"), std::string::npos);
    EXPECT_EQ(t.find("QOR-CSTRNG2\r\n"), std::string::npos);
    EXPECT_NE(t.find("QOR-SYMBOL1\r\n"), std::string::npos);
    EXPECT_NE(t.find("QOR-PLOTMK2\r\n"), std::string::npos);
    EXPECT_EQ(t.find("QOR-SYMBOL9\r\n"), std::string::npos);
  }
}

// The TEXT entities of a file: value, insertion point and rotation.
struct Text {
  std::string text;
  double x, y, ang;
};
std::vector<Text> text_entities(const std::string& file) {
  std::vector<Text> out;
  bool in_text = false;
  for (const std::string& p : cnvtest::pairs(file)) {
    const size_t eq = p.find('=');
    const std::string code = p.substr(0, eq), value = p.substr(eq + 1);
    if (code == "0") {
      in_text = value == "TEXT";
      if (in_text) out.push_back({});
      continue;
    }
    if (!in_text) continue;
    if (code == "1") out.back().text = value;
    if (code == "10") out.back().x = std::stod(value);
    if (code == "20") out.back().y = std::stod(value);
    if (code == "50") out.back().ang = std::stod(value);
  }
  return out;
}

// With the conditions the condition export writes (style "TXT_BIGFONT",
// fitted and turned texts in pieces), in each version: an ordinary text is
// one TEXT; a fitted, a vertical one and every text of a font the drawing
// lacks (it measures 0, so it is always fitted) are one TEXT per
// character, spaced along the base line; every style the TEXTs name is in
// the STYLE table.
TEST_F(DxfTextFiles, FittedAndTurnedTextsInPieces) {
  constexpr double kHalfPi = 1.57079632679489661923;
  const int16_t lacking = 3;
  uint8_t kind = 0;
  char sn[19] = {}, face[81] = {};
  ASSERT_EQ(DB_GETQORFONTINFOMATION(dbcb, lacking, &kind, sn, face), 0);
  // At height 5 "A" is 2.5 wide, "測" and "点" 5.
  ASSERT_DOUBLE_EQ(length("測点A", 5), 12.5);
  struct Input {
    std::string text;
    int16_t font;
    double sx, sy, ex, ey, dir;
  } inputs[] = {
      {"測点A", fno, 10, 10, 22.5, 10, 0},        // natural length: one TEXT
      {"測点A", fno, 10, 30, 35, 30, 0},          // twice as long: spacing 6.25
      {"AB", fno, 10, 70, 10, 50, kHalfPi},        // vertical, down: 5 each, spacing 10
      {"測量", lacking, 50, 10, 80, 40, 0},        // start and end
      {"X", lacking, 50, 60, 60, 60, 0},           // one piece at the start
  };
  for (const Input& in : inputs) {
    shape s = cnvtest::record(PKD_STRING);
    s.str.font = in.font, s.str.size = 5, s.str.ratio = 1, s.str.dir = in.dir;
    s.str.sx = in.sx, s.str.sy = in.sy, s.str.ex = in.ex, s.str.ey = in.ey;
    add_text(s, in.text);
  }
  const std::vector<Text> want = {
      {"測点A", 10, 10, 0},
      {"測", 10, 30, 0},      {"点", 21.25, 30, 0}, {"A", 32.5, 30, 0},
      {"A", 10, 70, 0},       {"B", 10, 55, 0},
      {"測", 50, 10, 45},     {"量", 80, 40, 45},
      {"X", 50, 60, 0},
  };
  for (int16_t v : {12, 13, 14}) {
    const std::string file = "dxfout_fitted_r" + std::to_string(v) + ".dxf";
    SCOPED_TRACE(file);
    convert(v, file);
    qortest::expect_golden_file(std::string(CNVRTR_GOLDEN) + "/" + file, texts[v]);
    const std::vector<Text> got = text_entities(texts[v]);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].text, want[i].text);
      EXPECT_NEAR(got[i].x, want[i].x, 1e-6);
      EXPECT_NEAR(got[i].y, want[i].y, 1e-6);
      EXPECT_NEAR(got[i].ang, want[i].ang, 1e-6);
    }
    EXPECT_NE(texts[v].find("\r\n  2\r\nTXT_BIGFONT\r\n 70\r\n    64\r\n"), std::string::npos);
  }
}

// A drawing without fonts of its own: the style its TEXTs take from the
// conditions (their first font entry) is in the STYLE table all the same.
using DxfNoFonts = cnvtest::DxfFiles;

TEST_F(DxfNoFonts, EveryStyleATextNamesIsListed) {
  int16_t count = -1;
  DB_GETQORFONTTABLE(dbcb, 2, &count, nullptr);
  ASSERT_EQ(count, 0);
  shape s = cnvtest::record(PKD_STRING);
  s.str.font = 1, s.str.size = 5, s.str.ratio = 1;
  s.str.sx = 10, s.str.sy = 10, s.str.ex = 40, s.str.ey = 10;
  DB_EOF(dbcb);
  ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
  const qor::PStr t("AB");
  DB_STR_WRITE(dbcb, t.raw());
  close_element();
  for (int16_t v : {12, 13, 14}) {
    SCOPED_TRACE(v);
    convert(v, "NOFONTS.DXF");
    cnvtest::expect_read_whole(cnvtest::host("B:\\NOFONTS.DXF"));
    std::vector<std::string> styles, named;
    std::string entity;
    for (const std::string& p : cnvtest::pairs(texts[v])) {
      if (p.rfind("0=", 0) == 0) entity = p.substr(2);
      if (entity == "STYLE" && p.rfind("2=", 0) == 0) styles.push_back(p.substr(2));
      if (entity == "TEXT" && p.rfind("7=", 0) == 0) named.push_back(p.substr(2));
    }
    ASSERT_EQ(named.size(), 2u);  // fitted: a TEXT per character
    for (const std::string& n : named)
      EXPECT_NE(std::find(styles.begin(), styles.end(), n), styles.end()) << n;
  }
}

}  // namespace
