// The TUF writer on fixture drawings: the file of a drawing without
// elements, the current-setting records, and the copy to the target.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <string>

#include "core/progress.h"
#include "core/result_codes.h"
#include "core/runframe.h"
#include "drawfix/drawfix.h"
#include "cond_fixture.h"
#include "fixture.h"
#include "tuf/driver.h"
#include "tuf/format.h"
#include "tuf/settings.h"
#include "core/workfile.h"
#include "qcore/record.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;
using cnvtest::host;
using cnvtest::run_with_progress;

// Golden files are compared as whole strings, so line ends and character codes have to match too,
// not just the visible text.
std::string golden(const char* name) { return qortest::read_file(std::string(CNVRTR_GOLDEN) + "/" + name); }

// The workspace is a member, so it exists before SetUp opens the drawing and goes after TearDown
// has closed it.
class TufWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside the helper would merely return from the helper; this macro makes
    // SetUp stop too, and the test body is then not run.
    ASSERT_NO_FATAL_FAILURE(cnvtest::open_fixture_drawing(dbcb, kDrawing));
  }
  void TearDown() override {
    // Ends a capture that TufSettings may have begun. Its string is a member of the test object,
    // so the writer has to let go of it before the object is destroyed.
    tuf::capture(nullptr);
    DB_CLOSE(dbcb);
  }
  int32_t convert(const char* target) {
    const qor::PStr name(target);
    int32_t rtn = -1;
    TUFOUTCONVERTMAIN(dbcb, &name.len, &rtn);
    return rtn;
  }
  // Replaces the whole file, so a drive named by an earlier call and missing from the new text is
  // no longer listed.
  void drives_ini(const std::string& text) { qortest::write_file(ws.root() / "settings" / "drives.ini", text); }

  static constexpr const char* kDrawing = "B:\\T.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(TufWriter, DrawingWithoutElementsEndsAfterItsHeader) {
  // Paper, name, drawing kind, a default layer, one with a transform, and
  // a background image.
  SET_PFRAME(dbcb, 0, 0, 420, 297);
  SET_GNAME_EX(dbcb, 0, "平面図");
  // The drive prefix is cut before the record is written: B:KIND01 gives KIND01.
  const qor::PStr kind("B:KIND01");
  SET_SELNAM(dbcb, &kind.len);
  const double plain[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
  // Entries 2 and 3 are written as 1000 divided by the value, so 500 becomes 2 and 2000 becomes
  // 0.5. Entries 5 and 6 do not reach the file.
  const double moved[9] = {100, 200.5, 500, 2000, 0.5, 1, 1, 1.25, -2};
  DEF_LAYER_EX(dbcb, 1, "基準", 0, 0, 0, plain, 1);
  DEF_LAYER_EX(dbcb, 3, "L3", 0, 1, 0, moved, 1);
  DB_BACKIMG_PUT(dbcb, "B:\\IMG\\BACK.TIF", 640, 480, 1, 10, 20, 30);

  int32_t rtn = -1;
  const std::string shown = run_with_progress([&] { rtn = convert("B:\\FULL.TUF"); });
  EXPECT_EQ(rtn, RTN_OK);
  EXPECT_EQ(qortest::read_file(host("B:\\FULL.TUF")), golden("tuf_header.tuf"));
  // Without elements the first DEL_PRM_SKIP finds nothing, so the driver shows 50 and 100 percent
  // but never changes to the message of the element passes.
  EXPECT_EQ(shown, "\rTUF変換初期処理中\n\r 50％\r100％\n");
}

TEST_F(TufWriter, BareDrawingMakesNoCopyElsewhere) {
  EXPECT_EQ(convert("B:\\EMPTY.TUF"), RTN_OK);
  // An unset name leaves an empty field, while an unset drawing kind, layer list or background
  // image leaves out its record altogether.
  EXPECT_EQ(qortest::read_file(host("B:\\EMPTY.TUF")),
            "VER,1.03\r\nSYSTEM,\"Velmar+\"\r\nZUMEN,,0.00000,0.00000,0.00000,0.00000\r\n");
  EXPECT_FALSE(std::filesystem::exists(host("C:\\TEMP\\TEMP.001")));
  qor::PStr dir;
  TEMPDIRECTORYGET(&dir.len);
  // The driver deletes its work text after the copy, so no .WF file may remain in the run's
  // folder.
  EXPECT_EQ(cnvtest::count_wf(host(dir.str())), 0u);
}

TEST_F(TufWriter, TargetDriveThatJustHoldsTheTextGives1102) {
  // The text takes one unit; the old target's unit counts as free.
  qortest::write_file(host("B:\\OLD.TUF"), "old");
  drives_ini("[FREE]\r\nB=0\r\n");
  // No free unit plus the old file's one equals the one unit needed, and that is refused. With B=1
  // there are two units for one, and the copy goes through: the room must exceed the text.
  EXPECT_EQ(convert("B:\\OLD.TUF"), ERROR_DISK_FREE_SIZE);
  // The refusal must come before the target is touched, so the old content is still whole.
  EXPECT_EQ(qortest::read_file(host("B:\\OLD.TUF")), "old");
  drives_ini("[FREE]\r\nB=1\r\n");
  EXPECT_EQ(convert("B:\\OLD.TUF"), RTN_OK);
  EXPECT_EQ(qortest::read_file(host("B:\\OLD.TUF")).substr(0, 8), "VER,1.03");
}

TEST_F(TufWriter, TextThatCannotBeMadeLeavesTheTarget) {
  qortest::write_file(host("B:\\OLD.TUF"), "old");
  qor::PStr dir;
  TEMPDIRECTORYGET(&dir.len);
  // A folder under the exact name the driver uses for its work text keeps that file from being
  // created. The driver then reports an error and skips the copy.
  std::filesystem::create_directories(host(dir.str() + "########.WF"));
  EXPECT_NE(convert("B:\\OLD.TUF"), RTN_OK);
  EXPECT_EQ(qortest::read_file(host("B:\\OLD.TUF")), "old");
}

// Layers, contour-line sets and repeated settings through both passes.
TEST(TufWriterElements, LayersAndContourSets) {
  qortest::TempWorkspace ws;
  constexpr const char* kPath = "B:\\ELEM.DRW";
  {
    // The builder's block ends before DB_OPEN_LONG, so the drawing is not opened while it is still
    // being built.
    drawfix::Builder b(kPath);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 0);
    b.line(0, 5, 10, 5);  // like the first: no settings again
    auto far = drawfix::line_rec(1, 1, 2, 2);
    // Layers outside 0 to 999 make DATA_WRITE_BY_CASE return before any record, so not even a
    // layer change appears.
    far.layno = 1000;  // not written
    b.add(far);
    auto system = drawfix::line_rec(3, 3, 4, 4);
    system.layno = 32766;  // written on layer 1
    b.add(system);
    auto member = drawfix::line_rec(5, 5, 6, 6);
    member.layno = 2;
    // The element number goes into the set below. The first pass writes the line inside the set
    // and registers it, so the second pass leaves it out.
    const int32_t m = b.add(member);
    // The set: kind, code, name (16 bytes), message (height, flag 1), members.
    uint8_t set[64] = {};
    qor::st_i16(set, 13);
    std::memset(set + 4, ' ', 16);
    std::memcpy(set + 4, "等高線", 6);
    const float height = 12.5f;
    std::memcpy(set + 20, &height, 4);
    // Without the 1 here is_contour_set refuses the set, whatever its name.
    qor::st_i32(set + 24, 1);
    qor::st_i32(set + 60, m);
    // 64 bytes are the 60-byte head and one 4-byte member number; the writer reads members until
    // no further four bytes come.
    b.raw(set, sizeof set);
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  const qor::PStr target("B:\\ELEM.TUF");
  int32_t rtn = -1;
  TUFOUTCONVERTMAIN(dbcb, &target.len, &rtn);
  DB_CLOSE(dbcb);
  EXPECT_EQ(rtn, RTN_OK);
  EXPECT_EQ(qortest::read_file(host("B:\\ELEM.TUF")), golden("tuf_layers_sets.tuf"));
}

// The setting records of attributes, written into a string.
class TufSettings : public TufWriter {
 protected:
  void SetUp() override {
    TufWriter::SetUp();
    const uint8_t red[4] = {255, 0, 0, 0}, blue[4] = {0, 0, 255, 0};
    DB_PUT_COLORINFO(dbcb, 1, red);
    DB_PUT_COLORINFO(dbcb, 2, blue);
    DB_PUT_LWIDTHINFO(dbcb, 1, 0.13f, 0);
    // Pen 1 leads to width entry 1 and colour entry 2, hence WIDTHV,13 and CLRV,0,0,255 in the
    // expected texts. Red would show that the wrong entry was taken.
    DB_PUT_PENINFO(dbcb, 1, 1, 2);  // pen 1: width 1, blue
    tuf::capture(&out);
    // Puts the remembered settings back to their initial values, so what an earlier test wrote
    // cannot suppress records here.
    CURRENT_INIT();
  }
  // Returns the attribute number for GET_ATTRIBUTE. At most ten segment lengths fit, and nseg is
  // passed on as given, so it has to agree with the list.
  int16_t line(int16_t kind, uint8_t nseg = 0, std::initializer_list<float> segs = {}, const char* name = "") {
    float s[10] = {};
    int i = 0;
    for (float v : segs) s[i++] = v;
    return ATT_LINE_DETAIL(dbcb, 1, kind, nseg, s, name);
  }
  // Empties the string as it returns it, so each expectation sees just the records since the last
  // call.
  std::string take() { return std::exchange(out, std::string()); }

  std::string out;
};

TEST_F(TufSettings, LinesWriteTheirSettingsOnce) {
  const int16_t solid = line(0, 0, {}, "$$SXF破線");
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, solid);
  EXPECT_EQ(take(), "PEN,1\r\nWIDTHV,13\r\nCLRV,0,0,255\r\nSEN,0\r\nSENEX,\"dashed\",0\r\n");
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, solid);
  EXPECT_EQ(take(), "");

  // Dotted lines always carry 0.25 and 1.5.
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, line(1, 2, {0.5f, 0.5f}));
  // Pen, width and colour are unchanged and stay out. The 0.5 lengths passed in are replaced, and
  // 0.25 and 1.5 appear in hundredths as 25 and 150.
  EXPECT_EQ(take(), "SEN,1\r\nSENEX,\"\",2,25,150\r\n");

  // Kind 5 (its segments are the drawing's own for the kind) is written as
  // 0 with its first three dashes.
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, line(5));
  EXPECT_EQ(take(), "SEN,0,7.00,1.50,2.00\r\nSENEX,\"\",8,700,150,200,150,200,150,200,150\r\n");
  // A segment of 0.13 is 12 hundredths.
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, line(6, 4, {0.13f, 0.5f, 0.25f, 0.5f}, "自由"));
  // As a float 0.13 lies just below its decimal value, so cutting to hundredths gives 12. The line
  // width of the same 0.13 is written as 13.
  EXPECT_EQ(take(), "SEN,0\r\nSENEX,\"自由\",4,12,50,25,50\r\n");
}

TEST_F(TufSettings, FillBetweenLinesBringsThePenBack) {
  const int16_t solid = line(0);
  const uint8_t green[4] = {0, 128, 0, 0};
  DB_PUT_FILLCLRINFO(dbcb, 7, green);
  const int16_t face = ATT_FACE(dbcb, 7, 3);
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, solid);
  take();
  GET_ATTRIBUTE(dbcb, ATT_CLASS_FACE, face);
  EXPECT_EQ(take(), "PCOL,7\r\nCLRV,0,128,0\r\nPPAT,3\r\n");
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, solid);
  // The fill has overwritten the current colour, so pen and colour are written again although the
  // line's attribute is the same. Width and line type were not touched and are not repeated.
  EXPECT_EQ(take(), "PEN,1\r\nCLRV,0,0,255\r\n");
  GET_ATTRIBUTE(dbcb, ATT_CLASS_FACE, face);
  // The pattern is still 3 from the first fill, so PPAT is not repeated.
  EXPECT_EQ(take(), "PCOL,7\r\nCLRV,0,128,0\r\n");
}

TEST_F(TufSettings, StringsMarksAndArrows) {
  // A slant of 0.000001 is upright; the initial values are not written.
  GET_ATTRIBUTE(dbcb, ATT_CLASS_STRING, ATT_SYMB_DETAIL(dbcb, 1, 0, 1.2, 0.0, 0.000001, 0, 0));
  EXPECT_EQ(take(), "PEN,1\r\nWIDTHV,13\r\nCLRV,0,0,255\r\n");
  GET_ATTRIBUTE(dbcb, ATT_CLASS_STRING, ATT_SYMB_DETAIL(dbcb, 1, 0, 2.3, 0.8, 0.3, 4, 0));
  // 2.3 is cut to 2.29 because its binary value lies just below it. The slant of 0.3 sets I1, and
  // the argument 4 comes out as MOJIPNT 5.
  EXPECT_EQ(take(), "MOJISIZE,2.29\r\nMOJISIZEHI,0.800\r\nFONTFLAG,B0I1U0\r\nMOJIPNT,5\r\n");

  GET_ATTRIBUTE(dbcb, ATT_CLASS_MARK, ATT_MARK(dbcb, 1, 3, 2.0));
  EXPECT_EQ(take(), "PMSIZE,2.00\r\n");

  // An arrow kind outside 0..9 is written as 3.
  GET_ATTRIBUTE(dbcb, ATT_CLASS_ARROW, ATT_ARROW(dbcb, 1, 2, 1.3));
  // Position 2 brings no YPOS record here; the change to 1 in the next call does.
  EXPECT_EQ(take(), "YKIND,1\r\n");
  GET_ATTRIBUTE(dbcb, ATT_CLASS_ARROW, ATT_ARROW(dbcb, 12, 1, 1.3));
  EXPECT_EQ(take(), "YKIND,3\r\nYPOS,1\r\n");

  ANGLE_WRITE(0.5, 7);
  ANGLE_WRITE(0.5, 7);
  ANGLE_WRITE(0.0, 8);
  // The second call repeats the first and adds nothing. The third adds nothing either, although
  // its angle differs from the 0.5 last written.
  EXPECT_EQ(take(), "MOJIANG,0.5000000000\r\n");
}

}  // namespace
