// Whole DXF files with texts, centred strings, marks, user symbols and a
// line symbol in the three versions, compared with golden files (the
// outside readers check the same files: tests/dxf_check.py).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cnvrtr/cnvrtr.h"
#include "core/dxfout_cond.h"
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

}  // namespace
