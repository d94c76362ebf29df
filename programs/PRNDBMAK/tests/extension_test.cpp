/*
 * Runs prndb::Extension on small drawings in a temporary workspace and checks the extension file
 * by reading it back as text. A test first lets the drawing's Builder go out of scope, then opens
 * the drawing, writes the file head with PDB_Put_HeadInfo and only then registers or writes
 * anything. Registered pens and fonts wait in memory until write_tables, whereas the records of
 * holes are in the file without that call.
 */
#include <gtest/gtest.h>

#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "extension.h"
#include "qcore/record.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"
#include "y1cpdb/layout.h"
#include "y1cpdb/y1cpdb.h"

namespace {

using prndb::Extension;

std::string records(const char* file) {
  y1cpdb::Extension e;
  // The checks for absent entries would pass on this word too; it is the checks for present
  // entries that catch an unreadable file.
  if (!y1cpdb::read_extension(file, false, &e)) return "unreadable";
  return y1cpdb::dump(e);
}

// Closes the drawing on every way out of a test, also when an ASSERT returns early. The
// constructor uses EXPECT because a fatal ASSERT cannot be used in one, so a failed open is
// recorded and the test runs on.
struct Open {
  dfa_dbcb cb{};
  explicit Open(const char* path) { EXPECT_EQ(db_open_ex(&cb, path, 2, 0), 0); }
  ~Open() {
    db_not_update();
    db_close(&cb);
  }
};

TEST(Extension, PensOnceFontsFromOneHundredStringExtras) {
  qortest::TempWorkspace ws;
  { drawfix::Builder b("B:\\D.001"); b.point(0, 0); }
  Open o("B:\\D.001");
  ASSERT_EQ(PDB_Put_HeadInfo("B:\\D.F01", 1), 0);
  Extension ext("B:\\D.F01");
  for (int i = 0; i < 500; ++i) ASSERT_EQ(ext.register_pen(&o.cb, 3), 0);
  EXPECT_EQ(ext.register_pen(&o.cb, 10000), prndb::kAttributeMissing);
  ext.register_font(99, "低い番号");
  ext.register_font(100, "IPAGothic");
  // A second name for the same number is ignored: the dump below still shows font 100 as
  // IPAGothic.
  ext.register_font(100, "二番目");
  // Proportional faces print as the system's Mincho or Gothic; fixed-pitch
  // and unknown ones keep their names.
  ext.register_font(101, "@IPA P明朝");
  ext.register_font(102, "IPA Pゴシック");
  ext.register_font(103, "@IPAゴシック");
  ext.register_font(104, "未知の書体");
  // The two attributes differ only in ratio and slant. With 1.0 and 0.0 string 4 gets no symbol
  // entry, while 0.5 and 10.0 come back as symbol 5.
  int16_t plain = att_symb_detail(&o.cb, 1, 100, 3.0, 1.0, 0.0, 0, 0.0);
  int16_t wide = att_symb_detail(&o.cb, 1, 100, 3.0, 0.5, 10.0, 0, 0.0);
  EXPECT_EQ(ext.register_string(&o.cb, plain, 4, false), 0);
  EXPECT_EQ(ext.register_string(&o.cb, wide, 5, false), 0);
  EXPECT_TRUE(ext.write_tables());
  std::string got = records("B:\\D.F01");
  EXPECT_EQ(got.find("symbol 4 "), std::string::npos);
  EXPECT_NE(got.find("symbol 5 ratio 0.500 slanted 1 slant 10.000"), std::string::npos);
  // 500 uses, one pen entry written.
  ASSERT_NE(got.find("pen 3 "), std::string::npos) << got;
  EXPECT_EQ(got.find("pen 3 "), got.rfind("pen 3 "));
  EXPECT_EQ(got.find("font 99 "), std::string::npos);
  EXPECT_NE(got.find("font 100 [IPAGothic]\n"
                     "font 101 [@ＭＳ 明朝]\n"
                     "font 102 [ＭＳ ゴシック]\n"
                     "font 103 [@IPAゴシック]\n"
                     "font 104 [未知の書体]\n"),
            std::string::npos)
      << got;
  // A successful write_tables leaves the pen list empty.
  EXPECT_TRUE(ext.pens().empty());
}

TEST(Extension, HoleOfAFivePointPolyline) {
  qortest::TempWorkspace ws;
  int32_t area = 0;
  {
    drawfix::Builder b("B:\\H.001");
    db_element_ex pr{};
    pr.kind = 29;
    pr.layno = 1;
    db_eof(&b.cb());
    // The number is taken after db_eof and before the write; the area and hole calls and ext.holes
    // then all name the element by it.
    db_rtn(&b.cb(), &area);
    db_write_ex2(&b.cb(), &pr);
    cut_skp(&b.cb());
    ASSERT_EQ(db_put_expaint_area_start(&b.cb(), area, 1), 0);
    auto c = drawfix::circle_rec(0, 0, 10);
    db_put_expaint_areaprm(&b.cb(), &c);
    db_put_expaint_area_end(&b.cb());
    ASSERT_EQ(db_put_hole_start(&b.cb(), area), 0);
    db_put_holeprm_start(&b.cb());
    uint8_t part[60] = {};
    qor::st_i16(part, 4);
    db_put_holeprm(&b.cb(), part);
    // Five points, the last repeating the first, make a closed unit square. Its four edges are
    // expected as one "hole" and three "hole+" records, followed by the "hole-end".
    double pts[10] = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
    db_put_holeprm_data(&b.cb(), pts, sizeof pts);
    db_put_holeprm_end(&b.cb());
    db_put_hole_end(&b.cb());
  }
  Open o("B:\\H.001");
  ASSERT_EQ(PDB_Put_HeadInfo("B:\\H.F01", 1), 0);
  Extension ext("B:\\H.F01");
  EXPECT_EQ(ext.holes(&o.cb, area, 7), 0);
  EXPECT_EQ(records("B:\\H.F01"),
            "head kind 1\n"
            "hole 7/1 type 2 0.000 0.000 1.000 0.000 0.000 0.000\n"
            "hole+ 7/1 type 2 1.000 0.000 1.000 1.000 0.000 0.000\n"
            "hole+ 7/1 type 2 1.000 1.000 0.000 1.000 0.000 0.000\n"
            "hole+ 7/1 type 2 0.000 1.000 0.000 0.000 0.000 0.000\n"
            "hole-end 7/1 type 0 0.000 0.000 0.000 0.000 0.000 0.000\n");
  // An element without a hole list answers 11 and writes nothing.
  EXPECT_EQ(ext.holes(&o.cb, area + 1, 8), prndb::kAttributeMissing);
}

// An extension file that cannot grow (the file-size limit holds it at its
// head): the tables and the holes answer that they were not written.
TEST(Extension, WritesThatFailAreAnswered) {
  qortest::TempWorkspace ws;
  { drawfix::Builder b("B:\\D.001"); b.point(0, 0); }
  Open o("B:\\D.001");
  ASSERT_EQ(PDB_Put_HeadInfo("B:\\D.F01", 1), 0);
  Extension ext("B:\\D.F01");
  ASSERT_EQ(ext.register_pen(&o.cb, 3), 0);
  ext.register_font(100, "IPAGothic");
  const size_t head = sizeof(y1cpdb::ExtHead);
  // The limit equals the size of the head already written, so the first byte after it is refused.
  // The lambda turns a false answer into 1.
  EXPECT_EQ(qortest::with_file_size_limit(head, [&] { return ext.write_tables() ? 0 : 1; }), 1);
  EXPECT_EQ(records("B:\\D.F01"), "head kind 1\n");
  // With the limit gone, the same object can write again after its failure.
  EXPECT_TRUE(ext.write_tables());
}

}  // namespace
