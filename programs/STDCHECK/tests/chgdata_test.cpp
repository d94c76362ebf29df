// The attribute change of picked elements: an area pick honours the user's
// attribute filter, a set changes its members only, one call is one undo
// step; and the command's user-defined characters.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "chgdata.h"
#include "db_fixture.h"
#include "dbsrv.h"
#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "gaijisrv.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cad_de/atrsel.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class ChgData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(dbfix::open_empty(dbcb, kPath), 0);
    stdcheck::DATA_BASE_INIT(dbcb);
    ATRSEL_INIT();
    for (int16_t l = 1; l <= 9; ++l) dbfix::define_layer(dbcb, l, "");
  }
  void TearDown() override {
    ATRSEL_FINISH();
    stdcheck::DATA_BASE_FINISH(dbcb);
    DB_CLOSE(dbcb);
  }
  int32_t line_on(int16_t layer, double y) { return dbfix::append_line(dbcb, layer, 0, y, 10, y); }
  int16_t layer_of(int32_t id) { return dbfix::read_element(dbcb, id).layno; }
  std::vector<uint8_t> bytes_of(int32_t id) {
    const DBCAL_ELEMENT rec = dbfix::read_element(dbcb, id);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&rec);
    return {p, p + sizeof rec};
  }

  static constexpr const char* kPath = "B:\\CHGDATA.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(ChgData, AreaPickChangesWhatPassesTheFilter) {
  const int32_t a = line_on(1, 0), b = line_on(1, 1), c = line_on(2, 2);
  const int32_t outside = line_on(1, 50);
  qor::con::reset();
  qor::con::use_script("type 1\nkey 0\n");  // the filter takes layer 1 only
  ATRSEL_INPUT();
  DBCAL_PICK_AREA area{0, -1, -1, 12, 4, 0};
  int32_t first = -1;
  FA_PIC_PRM(dbcb, &area, &first);
  ASSERT_NE(first, -1);
  bool changed = false;
  stdcheck::CHANGE_ATTRIB_DB(dbcb, first, 2, 7, -1, -1, -1, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(layer_of(a), 7);
  EXPECT_EQ(layer_of(b), 7);
  EXPECT_EQ(layer_of(c), 2);
  EXPECT_EQ(layer_of(outside), 1);

  // The whole change is one step.
  bool done = false;
  DB_STEP_UNDO(dbcb, &done);
  ASSERT_TRUE(done);
  EXPECT_EQ(layer_of(a), 1);
  EXPECT_EQ(layer_of(b), 1);
}

TEST_F(ChgData, ASetChangesItsMembersOnly) {
  const int32_t a = line_on(1, 0), b = line_on(1, 1), other = line_on(1, 2);
  qor::PStr name("GRP");
  ASSERT_EQ(DB_PRMSET_MAKE(dbcb, 0, name.raw(), 0, a, b, 0), 0);
  DB_EOF(dbcb);
  int32_t next = 0;
  DB_RTN(dbcb, &next);
  const int32_t set = next - 1;
  const std::vector<uint8_t> set_before = bytes_of(set);
  bool changed = false;
  stdcheck::CHANGE_ATTRIB_DB(dbcb, set, 1, 5, -1, -1, -1, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(layer_of(a), 5);
  EXPECT_EQ(layer_of(b), 5);
  EXPECT_EQ(layer_of(other), 1);
  EXPECT_EQ(bytes_of(set), set_before);
}

TEST_F(ChgData, NothingPickedOrAllKept) {
  const int32_t a = line_on(1, 0);
  bool changed = true;
  stdcheck::CHANGE_ATTRIB_DB(dbcb, -1, 1, 5, -1, -1, -1, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(layer_of(a), 1);
  bool done = true;
  DB_STEP_UNDO(dbcb, &done);
  EXPECT_FALSE(done);  // no step was opened
  // All four kept: the element is still rewritten and counts as changed.
  const std::vector<uint8_t> before = bytes_of(a);
  stdcheck::CHANGE_ATTRIB_DB(dbcb, a, 1, -1, -1, -1, -1, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(bytes_of(a), before);
}

// A new colour brings the paint colour of the same RGB, or the paint
// colour of the standard that the near-colour pairs give for it; with
// neither the fill keeps its paint colour.
TEST_F(ChgData, AFillTakesThePaintColourOfItsNewColour) {
  DB_CLOSE(dbcb);
  std::filesystem::remove(qor::host_path(kPath).path);
  int32_t fill = 0;
  {
    drawfix::Builder b(kPath);
    ASSERT_TRUE(b.ok());
    drawfix::PaintArea a;
    a.boundaries = {drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0)})};
    a.pattern = 0;
    fill = drawfix::add_paint_area(b, a);
  }
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  const uint8_t plum[4] = {192, 0, 128, 0}, paint_plum[4] = {168, 0, 115, 0}, odd[4] = {1, 2, 3, 0};
  DB_PUT_COLORINFO(dbcb, 9, plum);
  DB_PUT_COLORINFO(dbcb, 8, odd);
  DB_PUT_FILLCLRINFO(dbcb, 40, paint_plum);
  int16_t width = 0, colour = 0;
  const DBCAL_ELEMENT before = dbfix::read_element(dbcb, fill);
  ASSERT_TRUE(DB_GET_PENINFO(dbcb, stdcheck::prm_pen(&before), &width, &colour));
  DB_PUT_PENINFO(dbcb, 9, width, 9);  // pens of the fill's width in both colours
  DB_PUT_PENINFO(dbcb, 8, width, 8);
  int16_t paint = -1;
  ASSERT_FALSE(DB_SEK_PAINTCOLOR(dbcb, plum, false, &paint));  // no paint colour holds 192,0,128 itself
  ASSERT_FALSE(DB_SEK_PAINTCOLOR(dbcb, odd, true, &paint));
  struct { int16_t colour; int16_t ink; } cases[] = {{9, 40}, {8, 40}};  // the second keeps the first's
  for (const auto& c : cases) {
    bool changed = false;
    stdcheck::CHANGE_ATTRIB_DB(dbcb, fill, 1, -1, c.colour, -1, -1, &changed);
    EXPECT_TRUE(changed);
    const DBCAL_ELEMENT e = dbfix::read_element(dbcb, fill);
    EXPECT_EQ(stdcheck::prm_ink(&e), c.ink) << c.colour;
    int16_t width_no = 0, colour_no = 0;
    DB_GET_PENINFO(dbcb, stdcheck::prm_pen(&e), &width_no, &colour_no);
    EXPECT_EQ(colour_no, c.colour);
  }
}

TEST(Gaiji, EighteenCodesInPatternOrder) {
  qortest::TempWorkspace ws;
  LOADTHISCOMMANDGAIJI();
  uint8_t codes[36] = {};
  GETGAIJIREC(codes);
  for (int i = 0; i < 18; ++i) {
    EXPECT_GE(codes[2 * i], 0xF0) << i;  // the user-defined area
    EXPECT_LE(codes[2 * i], 0xF9) << i;
  }
  // A second load gives the same codes: the patterns keep theirs.
  uint8_t again[36] = {};
  LOADTHISCOMMANDGAIJI();
  GETGAIJIREC(again);
  EXPECT_EQ(std::memcmp(codes, again, sizeof codes), 0);
  // The eighteen codes are distinct.
  for (int i = 0; i < 18; ++i)
    for (int j = i + 1; j < 18; ++j)
      EXPECT_FALSE(codes[2 * i] == codes[2 * j] && codes[2 * i + 1] == codes[2 * j + 1]) << i << " " << j;
}

}  // namespace
