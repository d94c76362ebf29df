// Drawing-base mode queries, the walk through selection buffer 2 over an
// entity store, and the view-frame transforms on a drawing file opened in
// process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity_fixture.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/lookups.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/survey.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using enttest::Name;

TEST(ModeQueries, ButtonsReadTheirModeItems) {
  qortest::TempWorkspace ws;
  // Items 11, 12, 17, 15 behind buttons 1 to 4; items 10 and 13 are set so
  // that a button outside 1..4 reading a neighbour would show.
  for (auto [item, value] : std::vector<std::pair<int16_t, int16_t>>{
           {10, 1}, {11, 1}, {12, 0}, {13, 1}, {15, 2}, {16, -2}, {17, 0}})
    oplogsrv::set_mode_item(item, value);
  struct Case { int32_t button; bool on; } cases[] = {
      {1, true}, {2, false}, {3, false}, {4, true}, {0, false}, {5, false}, {-1, false}};
  for (auto c : cases) EXPECT_EQ(BUTTON_ON(c.button), c.on) << c.button;
  oplogsrv::set_mode_item(17, 1);
  oplogsrv::set_mode_item(15, 0);
  EXPECT_TRUE(BUTTON_ON(3)) << "item 17";
  EXPECT_FALSE(BUTTON_ON(4)) << "item 15";

  EXPECT_EQ(SENSE_NO_NM(), -2);
  EXPECT_EQ(GET_CUR_DRAFT_KIND(), 0);
}

class SelectionWalk : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    SET_EDB(edb);
  }
  static std::string item(uint8_t kind, int32_t id) {
    std::string b(32, '\0');
    b[0] = char(kind);
    qor::st_i32(b.data() + 1, id);
    return b;
  }
  std::vector<int32_t> walk(int32_t fk) {
    STT_SLEBUF(fk);
    std::vector<int32_t> out;
    for (int k = 0; k < 10; ++k) {
      int32_t eid = -1;
      GET_SLEBUF(&eid);
      out.push_back(eid);
      if (eid == 0) break;
    }
    END_SLEBUF();
    return out;
  }
};

// Items of element kinds 1, 2, 2: the two entities in buffer order, then 0
// (and 0 again).
TEST_F(SelectionWalk, EntitiesOfTheSelectionInOrder) {
  const int32_t p = file(1, 1, 11, "     1#P");
  const int32_t q = file(3, 10, 12, "     2#Q");
  oplogsrv::set_selection(2, {item(1, p), item(2, q), item(2, p)});
  EXPECT_EQ(walk(0), (std::vector<int32_t>{q, p, 0}));
  int32_t again = -1;
  GET_SLEBUF(&again);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(walk(1), (std::vector<int32_t>{p, 0})) << "figure kind 1 only";
}

// Wanted kind 38: only faces lead to an answer, the entity of kind code 207
// named like the face; a face without one and a selected kind-38 entity
// itself are passed over.
TEST_F(SelectionWalk, FacesGiveTheirKind207Entity) {
  const int32_t lone = file(4, 37, 21, "     1#LONE");
  const int32_t face = file(4, 37, 22, "     2#MEN");
  const int32_t hall = file(7, 38, 23, "     2#MEN");
  const int32_t gone = 99999;
  oplogsrv::set_selection(2, {item(2, lone), item(2, hall), item(2, gone), item(2, face)});
  int32_t jid = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, 207, Name("     2#MEN").p(), &jid, &fk, &fip);
  ASSERT_EQ(jid, hall);
  EXPECT_EQ(walk(38), (std::vector<int32_t>{hall, 0}));
}

TEST_F(SelectionWalk, AnEmptyBufferGivesNothing) {
  oplogsrv::set_selection(2, {});
  EXPECT_EQ(walk(0), (std::vector<int32_t>{0}));
}

// The view-frame transforms on a drawing file with view frames.
class ViewFrame : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};

  void SetUp() override {
    ASSERT_EQ(DB_OPEN(dbcb, "B:\\FRAME.DRW"), 0);
    SET_DBCB(dbcb);
    SET_EORZ(102);
    SET_SORM(2);
    VO_VIEW_CHANGE();
  }
  void TearDown() override {
    y4dbcal::call_log_off();
    SET_EORZ(0);
    SET_SORM(0);
    VO_VIEW_CHANGE();
    DB_CLOSE(dbcb);
    uint8_t none[kDbcalDbcbSize] = {};
    qor::st_i16(none + kDbcalDbIdOffset, -1);
    SET_DBCB(none);
  }
  void frame(int16_t no, const std::string& name, double x0, double y0, double s, double px, double py) {
    double t[9] = {x0, y0, s, s, 0, px, py, 0, 0};
    uint8_t vname[17] = {};
    qor::pstr_set(vname, name, 16);
    DEF_VFIELD(dbcb, no, vname, t);
  }
  static std::pair<double, double> to2(double x, double y) {
    COD_REC p{};
    p.x = x;
    p.y = y;
    double xy[2] = {-1, -1};
    TRANSFORMZ_3TO2(&p, xy);
    return {xy[0], xy[1]};
  }
};

TEST_F(ViewFrame, PointsGoThroughTheFrameAndItsNameAndSwitches) {
  frame(1, "V1", 100, 200, 2, 10, 20);
  frame(2, "ABCDEFGHIJKLMNO*", 100, 200, 2, 10, 20);  // 16 characters, "*" last
  frame(3, "ABCDEFGHIJKLMN*", 100, 200, 2, 10, 20);   // 15 characters
  using P = std::pair<double, double>;
  SET_VFNO(1);
  VO_VIEW_CHANGE();
  EXPECT_EQ(to2(101, 203), (P{12, 26}));
  SET_SORM(1);
  EXPECT_EQ(to2(101, 203), (P{26, 12})) << "exchanged after the transform";
  SET_SORM(2);

  SET_VFNO(2);
  VO_VIEW_CHANGE();
  EXPECT_EQ(to2(203, 101), (P{12, 26})) << "the \"*\" frame exchanges the input";
  SET_VFNO(3);
  VO_VIEW_CHANGE();
  EXPECT_EQ(to2(101, 203), (P{12, 26}));

  SET_VFNO(0);
  VO_VIEW_CHANGE();
  EXPECT_EQ(to2(1, 2), (P{1, 2})) << "frame 0: no transform";
  SET_SORM(1);
  EXPECT_EQ(to2(1, 2), (P{2, 1}));

  // Not in entity coordinates: never a frame read; exchanged unless
  // CUR_SORM is 1.
  SET_EORZ(101);
  VO_VIEW_CHANGE();
  y4dbcal::call_log_on();
  EXPECT_EQ(to2(1, 2), (P{1, 2}));
  SET_SORM(2);
  EXPECT_EQ(to2(1, 2), (P{2, 1}));
  EXPECT_EQ(y4dbcal::call_count("REP_VFIELD"), 0);
}

// The frame is read once and kept: a changed frame shows only after
// VO_VIEW_CHANGE.
TEST_F(ViewFrame, TheKeptFrameStaysUntilTheViewChanges) {
  using P = std::pair<double, double>;
  frame(1, "V1", 100, 200, 2, 10, 20);
  SET_VFNO(1);
  VO_VIEW_CHANGE();
  y4dbcal::call_log_on();
  EXPECT_EQ(to2(101, 203), (P{12, 26}));
  EXPECT_EQ(to2(102, 203), (P{14, 26}));
  EXPECT_EQ(y4dbcal::call_count("REP_VFIELD"), 1) << "one read for every point";
  frame(1, "V1", 100, 200, 3, 10, 20);
  EXPECT_EQ(to2(101, 203), (P{12, 26})) << "the old frame";
  VO_VIEW_CHANGE();
  EXPECT_EQ(to2(101, 203), (P{13, 29}));
}

TEST_F(ViewFrame, PointRecordsAndLengthsInPlace) {
  frame(1, "V1", 100, 200, 2, 10, 20);
  SET_VFNO(1);
  COD_REC p{};
  p.x = 101, p.y = 203, p.height = 7.5, p.flag = 0x1234;
  TRANSFORMZ_XYZ(&p);
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 26);
  EXPECT_EQ(p.height, 7.5);
  EXPECT_EQ(p.flag, 0x1234);
  SET_SORM(1);
  p.x = 101, p.y = 203;
  TRANSFORMZ_XYZ(&p);
  EXPECT_EQ(p.x, 26);
  EXPECT_EQ(p.y, 12);
  double r = 1.5;
  TRANSFORMZ_REAL(&r);
  EXPECT_EQ(r, 3);

  SET_EORZ(101);
  TRANSFORMZ_XYZ(&p);  // CUR_SORM 1: left alone
  EXPECT_EQ(p.x, 26);
  SET_SORM(2);
  TRANSFORMZ_XYZ(&p);
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 26);
  EXPECT_EQ(p.flag, 0x1234);
  TRANSFORMZ_REAL(&r);
  EXPECT_EQ(r, 3);
}

}  // namespace
