// The display range and the window zoom on the host's view, and entities
// and elements drawn again: the host's drawing lent through the drawing-
// database server registered in process and shown in window 1 (1000 x 700
// pixels, made before the drawing is lent), an entity store beside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "entity_fixture.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/record.h"
#include "y4appkit/drawout.h"
#include "y4appkit/entities.h"
#include "y4appkit/view_output.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4newosg/y4newosg.h"
#include "y4vobuff/call_log.h"
#include "y4windca/y4windca.h"

namespace {

constexpr int kW = 1000, kH = 700;

struct Rect {
  double x1, y1, x2, y2;
};

// SET_ZOOMUP_MTX on a window record of w x h pixels at the origin.
DBCAL_VO_WMATRIX zoomup(double x1, double y1, double x2, double y2, double w = kW, double h = kH) {
  DBCAL_VO_WMATRIX m{};
  m.tag = 61;
  m.part[2] = w;
  m.part[3] = h;
  m.m[1] = 0.25, m.m[3] = 0.5, m.m[6] = 7, m.m[7] = 8;  // kept as delivered
  SET_ZOOMUP_MTX(x1, y1, x2, y2, &m);
  return m;
}

// The drawing rectangle a window record (y up) shows.
Rect shows(const DBCAL_VO_WMATRIX& m) {
  const double s = m.m[0];
  return {(m.part[0] - m.m[2]) / s, (m.part[1] - m.m[5]) / s, (m.part[0] + m.part[2] - m.m[2]) / s,
          (m.part[1] + m.part[3] - m.m[5]) / s};
}

TEST(ZoomMatrix, TheRangeFillsTheWindowOnOneAxisAndIsCentredOnTheOther) {
  // The window's aspect: (X1, Y1) onto the window's origin.
  DBCAL_VO_WMATRIX m = zoomup(10, 20, 110, 90);
  EXPECT_DOUBLE_EQ(m.m[0], 10);
  EXPECT_DOUBLE_EQ(m.m[4], 10);
  EXPECT_DOUBLE_EQ(m.m[0] * 10 + m.m[2], 0);
  EXPECT_DOUBLE_EQ(m.m[4] * 20 + m.m[5], 0);
  EXPECT_EQ(m.m[1], 0.25);
  EXPECT_EQ(m.m[3], 0.5);
  EXPECT_EQ(m.m[6], 7);
  EXPECT_EQ(m.m[7], 8);
  EXPECT_EQ(m.m[8], 1);
  struct Case {
    Rect r;
    bool x_fits;  // the X extent fills the window (else the Y extent)
  } cases[] = {
      {{0, 0, 100, 10}, true},     // flatter
      {{0, 0, 10, 100}, false},    // taller
      {{5, 5, 5, 60}, false},      // no width
      {{5, 5, 60, 5}, true},       // no height
  };
  for (const auto& c : cases) {
    const Rect s = shows(zoomup(c.r.x1, c.r.y1, c.r.x2, c.r.y2));
    if (c.x_fits) {
      EXPECT_NEAR(s.x1, c.r.x1, 1e-9);
      EXPECT_NEAR(s.x2, c.r.x2, 1e-9);
      EXPECT_NEAR(s.y1 + s.y2, c.r.y1 + c.r.y2, 1e-9) << "centred";
    } else {
      EXPECT_NEAR(s.y1, c.r.y1, 1e-9);
      EXPECT_NEAR(s.y2, c.r.y2, 1e-9);
      EXPECT_NEAR(s.x1 + s.x2, c.r.x1 + c.r.x2, 1e-9) << "centred";
    }
  }
}

// A range of one point has no scale: it shows 5 units around the point,
// never a matrix of infinities.
TEST(ZoomMatrix, ARangeOfOnePointShowsAMarginAroundIt) {
  const DBCAL_VO_WMATRIX m = zoomup(50, 60, 50, 60);
  for (double v : m.m) EXPECT_TRUE(std::isfinite(v));
  const Rect s = shows(m);
  EXPECT_NEAR(s.y1, 55, 1e-9);
  EXPECT_NEAR(s.y2, 65, 1e-9);
  EXPECT_NEAR(s.x1 + s.x2, 100, 1e-9);
}

class HostView : public enttest::EntityStoreTest {
 protected:
  uint8_t dbcb[kDbcalDbcbSize] = {};

  void SetUp() override {
    EntityStoreTest::SetUp();
    {
      drawfix::Builder b("B:\\HOST.DRW");
      ASSERT_TRUE(b.ok());
      b.line(40, 40, 60, 60);
      b.close();
    }
    ::setenv("QOR_LENT_DRAWING", "B:\\HOST.DRW", 1);
    osgw_reset();
    ASSERT_NE(osgw_window_create(1, kW, kH), 0);
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
    ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
    SET_DBCB(dbcb);
    SET_EDB(edb);
    oplogsrv::set_mode_item(15, 1);  // drawing-base button 4: zoom to what is drawn
    show(0, 0, 1000, 700);
  }
  void TearDown() override {
    y4windca::call_log_off();
    y4dbcal::call_log_off();
    y4vobuff::call_log_off();
    DB_CLOSE(dbcb);
    uint8_t none[kDbcalDbcbSize] = {};
    qor::st_i16(none + kDbcalDbIdOffset, -1);
    SET_DBCB(none);
    nubex::unregister_server(y4dbcal::kServerName);
    ::unsetenv("QOR_LENT_DRAWING");
    osgw_reset();
    EntityStoreTest::TearDown();
  }
  // The view shows the rectangle, and the tracking starts afresh (as
  // VO_LNK starts it) with the console area (a, b).
  void show(double x1, double y1, double x2, double y2, int32_t a = 0, int32_t b = 0) {
    DBCAL_VO_WMATRIX m{};
    ASSERT_TRUE(y4dbcal::wmatrix_fit(m, x1, y1, x2, y2, kW, kH));
    SET_VO_WMATRIX(dbcb, &m);
    INIT_VO_AUTO_DISP();
    CLR_VO_AUTO_DISP();
    SET_VO_AREA_BY_CON(a, b);
  }
  Rect displayed() {
    Rect r{};
    GETDISP(dbcb, &r.x1, &r.y1, &r.x2, &r.y2);
    if (r.y1 > r.y2) std::swap(r.y1, r.y2);
    return r;
  }
  bool zoomed() {
    const auto log = y4windca::call_log();
    return std::count(log.begin(), log.end(), "SETMTX") > 0;
  }
};

// One point (50, 50): the target grows to (45, 45) - (55, 55), the margins
// make it 44 .. 56.1 on both axes; the window (taller than the range is
// flat) shows exactly that height, centred across.
TEST_F(HostView, OnePointZoomsToItsMargins) {
  SET_VO_HANI(50, 50);
  y4windca::call_log_on();
  XXX_REF_VO_HANI();
  EXPECT_EQ(y4windca::call_log(), (std::vector<std::string>{"INFMTX", "SETMTX", "WND_REFRESH"}));
  const Rect s = displayed();
  EXPECT_NEAR(s.y1, 44, 1e-9);
  EXPECT_NEAR(s.y2, 56.1, 1e-9);
  EXPECT_NEAR(s.x1 + s.x2, 100.1, 1e-9);

  // The view now shows the target: a point inside it zooms no more.
  y4windca::call_log_on();
  SET_VO_HANI(52, 52);
  XXX_REF_VO_HANI();
  EXPECT_FALSE(zoomed());

  // Within 5 units of the last zoom range (45, 45) - (55, 55).
  CLR_VO_AUTO_DISP();
  SET_VO_HANI(46, 46);
  SET_VO_HANI(54, 53);
  XXX_REF_VO_HANI();
  EXPECT_FALSE(zoomed());

  ALL_WINDOW();
  const Rect all = displayed();
  EXPECT_NEAR(all.y2 - all.y1, 297, 1e-9) << "the paper (A3) whole";
  EXPECT_NEAR(all.x1 + all.x2, 420, 1e-9);
}

// The console area widens the zoom: b above 18 the X extent by (b - 18) / 56
// of itself, else a above 1 the Y extent by (a + 1) / 19.
TEST_F(HostView, TheConsoleAreaWidensTheZoom) {
  struct Case {
    int32_t a, b;
    Rect want;
  } cases[] = {
      {0, 0, {44, 44, 56.1, 56.1}},
      {0, 20, {44, 44, 56.1 + 12.1 * 2 / 56, 56.1}},
      {3, 0, {44, 44, 56.1, 56.1 + 12.1 * 4 / 19}},
      {1, 18, {44, 44, 56.1, 56.1}},
  };
  for (const auto& c : cases) {
    show(0, 0, 1000, 700, c.a, c.b);
    SET_VO_HANI(50, 50);
    XXX_REF_VO_HANI();
    const Rect s = displayed();
    // Each of these ranges is taller than the window: its Y extent fills it.
    EXPECT_NEAR(s.y1, c.want.y1, 1e-9) << c.a << " " << c.b;
    EXPECT_NEAR(s.y2, c.want.y2, 1e-9) << c.a << " " << c.b;
    EXPECT_NEAR(s.x1 + s.x2, c.want.x1 + c.want.x2, 1e-9) << c.a << " " << c.b;
  }
}

TEST_F(HostView, NoZoomWithoutTheButtonAsleepOrWithoutPoints) {
  y4windca::call_log_on();
  XXX_REF_VO_HANI();  // no point reported since the start
  SET_VO_HANI(2, 3);
  SET_VO_HANI(998, 696);
  XXX_REF_VO_HANI();  // the view shows that within 5 units
  SET_VO_HANI(50, 50);
  SLP_VO_AUTO_DISP();
  XXX_REF_VO_HANI();
  AWK_VO_AUTO_DISP();
  oplogsrv::set_mode_item(15, 0);
  XXX_REF_VO_HANI();
  REF_VO_HANI();
  EXPECT_FALSE(zoomed());
  EXPECT_EQ(y4windca::call_log(), std::vector<std::string>{}) << "no matrix even asked for";

  oplogsrv::set_mode_item(15, 1);
  SET_VO_HANI(1500, 1200);  // the points kept, and one the view does not show
  XXX_REF_VO_HANI();
  EXPECT_TRUE(zoomed());
  const Rect s = displayed();
  EXPECT_LE(s.x1, 2);
  EXPECT_GE(s.y2, 1200);
}

TEST_F(HostView, RedrawsUnderTheSelectionAndSkeletonModes) {
  SLCT_REFMOD_DEF(7, 3);
  y4dbcal::call_log_on();
  y4windca::call_log_on();
  PWR_DISP_BY_SELECT(7);
  uint8_t mode = 0;
  SLCT_REFMOD_REP(7, &mode);
  EXPECT_EQ(mode, 3) << "the old mode back";
  PWR_DISP_BY_SKL(1, 2, 3);
  std::vector<std::string> modes;
  for (const auto& c : y4dbcal::call_log())
    if (c.rfind("SLCT_", 0) == 0 || c.rfind("LAY_DISP_SKLTN", 0) == 0) modes.push_back(c);
  EXPECT_EQ(modes, (std::vector<std::string>{"SLCT_REFMOD_REP", "SLCT_REFMOD_DEF", "SLCT_REFMOD_DEF",
                                             "SLCT_REFMOD_REP", "LAY_DISP_SKLTN_MARK"}));
  EXPECT_EQ(y4windca::call_log(), (std::vector<std::string>{"MODE_DSP_REFRESH", "WND_REFRESH", "WND_REFRESH"}));
}

// Names of the buffer's calls noted since the log was started.
std::vector<std::string> vobuff_calls() { return y4vobuff::call_names(); }

// Links element `element` of the host's drawing to entity `entity`, as the
// host does (command 47).
void link(uint8_t* dbcb, int32_t element, int32_t entity) {
  uint8_t block[736] = {};
  qor::st_i16(block, 47);
  qor::st_i32(block + 286, element);
  qor::st_i32(block + 290, entity);
  qor::st_i32(block + 294, 0x1000000 + 5);
  ASSERT_TRUE(y4dbcal::control(dbcb, block));
}

TEST_F(HostView, AnEntityIsDrawnHighlightedAfterTheZoomOrErased) {
  const int32_t eid = file(1, 1, 5, "     1#P", 3);
  int32_t child = 0;
  WT_INF_JDB2(edb, 101, eid, &child, 9);
  ASSERT_GT(child, 0);
  link(dbcb, 1, eid);
  const std::string mdl = "AVO2EID_REFRESH_MDL";
  const std::vector<std::string> drawn = {"PARTD_EID", "AVO_COLOR_START", "AVO2EID_REFRESH_STT", mdl,
                                          "AVO2EID_REFRESH_END", "AVO_COLOR_END"};

  // A child's id draws its level-0 entity.
  y4vobuff::call_log_on();
  DSP_VO_JID(edb, child);
  EXPECT_EQ(vobuff_calls(), drawn);
  const auto log = y4vobuff::call_log();
  ASSERT_EQ(log.size(), drawn.size());
  EXPECT_EQ(log[3].substr(log[3].rfind(' ') + 1), std::to_string(eid)) << log[3];
  const Rect s = displayed();
  EXPECT_LT(s.x2 - s.x1, 100) << "zoomed to the line (40, 40) - (60, 60)";
  EXPECT_LE(s.x1, 40);
  EXPECT_GE(s.x2, 60);

  // The entity that owns figure (1, 5); a figure nobody owns draws nothing.
  y4vobuff::call_log_on();
  DSP_VO_FID(edb, 1, 5);
  EXPECT_EQ(vobuff_calls(), drawn);
  y4vobuff::call_log_on();
  DSP_VO_FID(edb, 1, 777);
  DSP_VO_EID(edb, 99999);
  EXPECT_EQ(vobuff_calls(), std::vector<std::string>{});

  // Erasing never zooms.
  SET_VO_MODE(1);
  y4vobuff::call_log_on();
  DSP_VO_EID(edb, eid);
  SET_VO_MODE(0);
  EXPECT_EQ(vobuff_calls(), (std::vector<std::string>{"AVO_ERASE_START", "AVO2EID_REFRESH_STT", mdl,
                                                      "AVO2EID_REFRESH_END", "AVO_ERASE_END"}));
  y4vobuff::call_log_on();
  DSP_VO_EID_WITHOUT_ZOOM(edb, eid);
  EXPECT_EQ(vobuff_calls(), std::vector<std::string>(drawn.begin() + 1, drawn.end()));

  // The partial display of an entity waits for button 3 to be off; the
  // AP_AVO_ entry points do nothing.
  oplogsrv::set_mode_item(17, 1);
  y4vobuff::call_log_on();
  AP_PARTD_EID(edb, eid);
  for (auto f : {AP_AVO_EID, AP_AVO_ELINE, AP_AVO_EARC, AP_AVO_ECIRC}) f(eid);
  EXPECT_EQ(vobuff_calls(), std::vector<std::string>{});
  oplogsrv::set_mode_item(17, 0);
  AP_PARTD_EID(edb, eid);
  AP_PARTD_AVO();
  AP_PARTD_FAC(0, 0, 10, 10);
  DSP_VO_REFRESH();
  EXPECT_EQ(vobuff_calls(), (std::vector<std::string>{"PARTD_EID", "PARTD_AVO", "PARTD_FAC", "AVO_REFRESH"}));
}

// Appends an element to the host's drawing and gives its id.
int32_t append(uint8_t* dbcb, const std::vector<uint8_t>& b) {
  int32_t id = 0;
  DB_EOF(dbcb);
  DB_RTN(dbcb, &id);
  DB_PUT(dbcb, b.data(), int16_t(b.size()));
  DB_SKP(dbcb);
  return id;
}
std::vector<uint8_t> arc(double x) {
  std::vector<uint8_t> b(56, 0);
  const int16_t head[4] = {3, 1, 0, 1};
  for (int k = 0; k < 4; ++k) qor::st_i16(b.data() + 2 * k, head[k]);
  const double v[6] = {x, 0, x + 1, 1, x + 2, 0};
  for (int k = 0; k < 6; ++k) qor::st_f64(b.data() + 8 + 8 * k, v[k]);
  return b;
}
std::vector<uint8_t> set(int16_t kind, const std::vector<int32_t>& members) {
  std::vector<uint8_t> b(60, ' ');
  qor::st_i16(b.data(), kind);
  qor::st_i16(b.data() + 2, 0);
  for (int32_t m : members) {
    b.resize(b.size() + 4);
    qor::st_i32(b.data() + b.size() - 4, m);
  }
  return b;
}

// A set of the line and a set (kind -13) of two arcs, the outer set also
// listing itself: the line and the two arcs are drawn, each in its own
// colour bracket unless drawn as stored, and the walk ends.
TEST_F(HostView, AnElementIsDrawnWithTheMembersOfItsSets) {
  uint8_t w[kDbcalDbcbSize];
  std::memcpy(w, dbcb, sizeof w);
  const int32_t a1 = append(w, arc(0)), a2 = append(w, arc(5));
  const int32_t inner = append(w, set(-13, {a1, a2}));
  int32_t outer = 0;
  DB_EOF(w);
  DB_RTN(w, &outer);
  ASSERT_EQ(append(w, set(13, {1, inner, outer})), outer);

  for (bool direct : {false, true}) {
    y4dbcal::call_log_on();
    y4vobuff::call_log_on();
    PRM_VO_CHG(direct, outer);
    EXPECT_EQ(y4dbcal::call_count("ID_DIRECT_DISP"), 3) << direct;
    const auto calls = vobuff_calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AVO_COLOR_START"), direct ? 0 : 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AVO_COLOR_END"), direct ? 0 : 3);
  }
  y4dbcal::call_log_on();
  PRM_VO_CHG(true, 9999);
  EXPECT_EQ(y4dbcal::call_count("ID_DIRECT_DISP"), 0);
}

}  // namespace
