// The drawing-database services of the check on drawing files opened
// through the drawing-database interface: paper kinds and names, colour
// and paint-colour names with the near colours, layer edits, the undo
// block, the new-drawing test and the extents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db_fixture.h"
#include "dbsrv.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using qor::PStr;

// Copies the text out, so that the result stays valid when a test reuses the same name buffer for
// its next call.
std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Each test works on its own empty drawing through the one control block dbcb. TearDown runs the
// steps of SetUp backwards: the services finish while the drawing is still open, and only then is
// it closed.
class DbSrv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(dbfix::open_empty(dbcb, kPath), 0);
    stdcheck::DATA_BASE_INIT(dbcb);
  }
  void TearDown() override {
    stdcheck::DATA_BASE_FINISH(dbcb);
    DB_CLOSE(dbcb);
  }
  void define(int16_t layer, const char* name) { dbfix::define_layer(dbcb, layer, name); }
  int32_t count_elements() { return dbfix::count_elements(dbcb); }
  // The layer is fixed at 1, so a test that adds lines leaves them all on that layer.
  int32_t add_line(double x1, double y1, double x2, double y2) {
    return dbfix::append_line(dbcb, 1, x1, y1, x2, y2);
  }

  static constexpr const char* kPath = "B:\\DBSRV.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(DbSrv, PaperKindsAndNames) {
  // In these cases the tens of a kind give the series, 1 for A and 2 for B, and the units give the
  // size: A3 is 13, B4 is 24. Kind 0 is a free size. The match is tight: 1189.00002 x 841 is
  // already free, though 1189 x 841 is A0.
  struct { double w, h; int16_t kind; bool landscape; const char* name; } cases[] = {
      {1189, 841, 10, true, "Ａ０"},  {841, 1189, 10, false, "Ａ０"}, {420, 297, 13, true, "Ａ３"},
      {257, 364, 24, false, "Ｂ４"},  {1000, 700, 0, true, "ﾌﾘｰ "},  {1189.00002, 841, 0, true, "ﾌﾘｰ "},
      {1456, 1030, 20, true, "Ｂ０"}, {210, 148, 15, true, "Ａ５"},
  };
  for (const auto& c : cases) {
    // The corner lies off zero so that the size has to come from differences: for A0 landscape x
    // runs from 10 to 1199, which gives 1189.
    SET_PSIZE(dbcb, 10, 20, 10 + c.w, 20 + c.h);
    int16_t kind = -1;
    bool landscape = false;
    double height = 0, width = 0;
    // Height comes before width in the argument list, the reverse of the w, h order of the cases.
    DB_REP_PSIZE(dbcb, &kind, &landscape, &height, &width);
    EXPECT_EQ(kind, c.kind) << c.w << "x" << c.h;
    EXPECT_EQ(landscape, c.landscape) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(width, c.w);
    EXPECT_DOUBLE_EQ(height, c.h);
    uint8_t name[81];
    DB_REP_PNAME(kind, name);
    EXPECT_EQ(str(name), c.name);
  }
  uint8_t name[81];
  // 16 is one past A5 (15) and falls back to the free-size name.
  DB_REP_PNAME(16, name);
  EXPECT_EQ(str(name), "ﾌﾘｰ ");
}

TEST_F(DbSrv, ColourNamesAndNearPaintColours) {
  const uint8_t red[4] = {255, 0, 0, 0}, water[4] = {0, 255, 255, 0}, odd[4] = {1, 2, 3, 0};
  const uint8_t plum[4] = {192, 0, 128, 0}, paint_plum[4] = {168, 0, 115, 0};
  DB_PUT_COLORINFO(dbcb, 20, red);
  DB_PUT_COLORINFO(dbcb, 21, water);
  DB_PUT_COLORINFO(dbcb, 22, odd);
  uint8_t rgbf[4], name[81];
  DB_REP_COLORINFO2(dbcb, 20, rgbf, name);
  EXPECT_EQ(str(name), "赤 ");  // a two-byte name gets a blank
  EXPECT_EQ(rgbf[0], 255);
  DB_REP_COLORINFO2(dbcb, 21, rgbf, name);
  EXPECT_EQ(str(name), "水色");
  DB_REP_COLORINFO2(dbcb, 22, rgbf, name);
  EXPECT_EQ(str(name), "USER");
  int16_t colour = 0;
  // The search goes from RGB back to the number, here the 22 under which 1,2,3 was stored.
  EXPECT_TRUE(DB_SEK_COLOR(dbcb, odd, &colour));
  EXPECT_EQ(colour, 22);

  // A paint colour without a name of its own takes its near colour's.
  DB_PUT_FILLCLRINFO(dbcb, 40, paint_plum);
  // Only the name is borrowed, by way of 192,0,128; the RGB answered is still the stored
  // 168,0,115.
  DB_REP_PAINTCOLORINFO(dbcb, 40, rgbf, name);
  EXPECT_EQ(str(name), "赤紫");
  EXPECT_EQ(rgbf[0], 168);
  // Searching 192,0,128 with `near` finds the paint colour of 168,0,115
  // when none holds 192,0,128 itself; without `near` nothing.
  int16_t paint = 0;
  for (int16_t n = 0; n <= 255; ++n) {
    uint8_t got[4];
    if (DB_GET_FILLCLRINFO(dbcb, n, got)) {
      ASSERT_FALSE(got[0] == 192 && got[1] == 0 && got[2] == 128);
    }
  }
  EXPECT_FALSE(DB_SEK_PAINTCOLOR(dbcb, plum, false, &paint));
  // A failed search overwrites the 0 set above with -1, so no earlier number survives it.
  EXPECT_EQ(paint, -1);
  EXPECT_TRUE(DB_SEK_PAINTCOLOR(dbcb, plum, true, &paint));
  uint8_t got[4];
  // The colour is read back through the number found, which is not required to be 40.
  ASSERT_TRUE(DB_GET_FILLCLRINFO(dbcb, paint, got));
  EXPECT_EQ(got[0], 168);
  EXPECT_EQ(got[2], 115);

  uint8_t out[3];
  // With true the pair is read from paint colour to drawing colour (168 to 192), with false the
  // other way. 192,0,128 is no paint colour of a pair, so the last call fails.
  EXPECT_TRUE(REP_PAINT_NEARCOLOR(paint_plum, true, out));
  EXPECT_EQ(out[0], 192);
  EXPECT_TRUE(REP_PAINT_NEARCOLOR(plum, false, out));
  EXPECT_EQ(out[0], 168);
  EXPECT_FALSE(REP_PAINT_NEARCOLOR(plum, true, out));
}

TEST_F(DbSrv, LineKindNamesAndWidths) {
  uint8_t name[81];
  DB_REP_LTYPENAME(3, name);
  EXPECT_EQ(str(name), "一点鎖線");
  DB_REP_LTYPENAME(9, name);
  EXPECT_EQ(str(name), "実    線");
  DB_REP_LTYPENAME(-1, name);
  EXPECT_EQ(str(name), "実    線");

  int16_t width_no = 0;
  double width = -1;
  DB_REP_LINEWIDTHINFO(dbcb, 1, &width_no, &width);
  ASSERT_GE(width_no, 1);
  float w = 0;
  uint8_t pixel = 0;
  ASSERT_TRUE(DB_GET_LWIDTHINFO(dbcb, width_no, &w, &pixel));
  // The width table holds floats, so the expected value is the float widened to double; a decimal
  // literal could differ in the last digits.
  EXPECT_DOUBLE_EQ(width, double(w));
  EXPECT_TRUE(DB_EXIST_WIDTH(dbcb, width_no));
  // An unknown width number gives 0 and does not leave the width read before.
  DB_REP_LINEWIDTHINFO2(dbcb, 999, &width);
  EXPECT_EQ(width, 0.0);
  // A pen that cannot be read keeps the empty answers.
  DB_REP_LINEWIDTHINFO(dbcb, -5, &width_no, &width);
  EXPECT_EQ(width_no, -1);
  EXPECT_EQ(width, 0.0);
  int16_t colour = 0;
  // Filled with nines so that the zero checked below must have been written by the call.
  uint8_t rgbf[4] = {9, 9, 9, 9};
  DB_REP_COLORINFO(dbcb, -5, &colour, rgbf, name);
  EXPECT_EQ(colour, -1);
  EXPECT_EQ(rgbf[0], 0);
  EXPECT_EQ(name[0], 0);
}

TEST_F(DbSrv, LayerEditsOnlyOnDefinedLayers) {
  define(7, "X-ROAD");
  uint8_t name[256];
  DB_COPY_LAYER(dbcb, 7, 12);
  DB_REP_LAYERNAME(dbcb, 12, name);
  EXPECT_EQ(str(name), "X-ROAD");
  PStr renamed("D-ROAD");
  // Renaming the copy must leave its source alone, so layer 7 is read again afterwards.
  DB_RENAME_LAYER(dbcb, 12, renamed.raw());
  DB_REP_LAYERNAME(dbcb, 12, name);
  EXPECT_EQ(str(name), "D-ROAD");
  DB_REP_LAYERNAME(dbcb, 7, name);
  EXPECT_EQ(str(name), "X-ROAD");
  // Layer 7 has to go first, as the calls further down need it as an undefined source.
  DB_DELETE_LAYER(dbcb, 7);
  EXPECT_FALSE(DB_EXIST_LAYER(dbcb, 7));
  DB_REP_LAYERNAME(dbcb, 7, name);
  EXPECT_EQ(name[0], 0);
  // Nothing happens on an undefined layer.
  DB_COPY_LAYER(dbcb, 7, 13);
  DB_RENAME_LAYER(dbcb, 7, renamed.raw());
  EXPECT_FALSE(DB_EXIST_LAYER(dbcb, 13));
  EXPECT_FALSE(DB_EXIST_LAYER(dbcb, 7));

  DB_PUT_CUR_LAYER(dbcb, 12);
  EXPECT_EQ(DB_CUR_LAYER(dbcb), 12);
}

TEST_F(DbSrv, NewDrawingTest) {
  // The fresh drawing as the engine makes it, brought to one unnamed layer.
  for (int16_t l = 2; l <= 999; ++l) DEL_LAYER(dbcb, l);
  define(1, "");
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  ASSERT_EQ(max, 1);
  EXPECT_TRUE(DB_CHK_NEWDRAFT(dbcb));
  // A name of blanks counts as no name.
  define(1, "   ");
  EXPECT_TRUE(DB_CHK_NEWDRAFT(dbcb));
  define(1, "S-BGD");
  EXPECT_FALSE(DB_CHK_NEWDRAFT(dbcb));
  define(1, "");
  // The layer is unnamed again here, so the line alone makes the drawing count as used.
  add_line(0, 0, 1, 1);
  EXPECT_FALSE(DB_CHK_NEWDRAFT(dbcb));
  define(2, "");
  EXPECT_FALSE(DB_CHK_NEWDRAFT(dbcb));
}

TEST_F(DbSrv, UndoBlockTakesBackOneStepAtATime) {
  // Starts true so that the false below shows the call has set it.
  bool done = true;
  DB_STEP_UNDO(dbcb, &done);
  EXPECT_FALSE(done);  // nothing changed yet
  DB_BREAK_POINT(dbcb);  // opens the block
  add_line(0, 0, 1, 0);
  DB_BREAK_POINT(dbcb);  // a break point in it
  add_line(0, 0, 2, 0);
  add_line(0, 0, 3, 0);
  ASSERT_EQ(count_elements(), 3);
  // The undo goes back to the latest break point: the two lines added after it vanish, the one
  // before it stays, and 3 becomes 1.
  DB_STEP_UNDO(dbcb, &done);
  EXPECT_TRUE(done);
  EXPECT_EQ(count_elements(), 1);
}

TEST_F(DbSrv, ExtentsOfTheCheckedElements) {
  // Starting from 1 shows that an empty drawing writes zeros and does not leave the arguments
  // untouched.
  double x1 = 1, y1 = 1, x2 = 1, y2 = 1;
  DB_REP_MINMAX(dbcb, &x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 0.0);
  EXPECT_EQ(y2, 0.0);
  // This line falls from y 20 to y 5, so its lowest y is at its end point. Together the two lines
  // give x from -4 to 30 and y from 5 to 20, with only the left edge coming from the second.
  add_line(10, 20, 30, 5);
  add_line(-4, 8, 2, 9);
  DB_REP_MINMAX(dbcb, &x1, &y1, &x2, &y2);
  EXPECT_DOUBLE_EQ(x1, -4);
  EXPECT_DOUBLE_EQ(y1, 5);
  EXPECT_DOUBLE_EQ(x2, 30);
  EXPECT_DOUBLE_EQ(y2, 20);
}

}  // namespace
