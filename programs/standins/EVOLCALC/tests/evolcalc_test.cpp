// The earthwork of a cross section (daylight points, cut and fill areas)
// and EVOLCALC run as a task on a route of the road-database stand-in: its
// answers, and the areas stored into the station's quantity record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "earthwork.h"
#include "hwydat/hwydat.h"
#include "hwydat/quantity.h"
#include "hwydat/sections.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qortest/tempdir.h"
#include "roadcmn/conditions.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using hwydat::GroundPoint;

hwydat::PLAN_SECTION plan_of(double height, double width, double fall, double cut, double fill, double distance = 0) {
  return {distance, height, width, width, fall, fall, cut, fill};
}

struct Case {
  const char* what;
  std::vector<GroundPoint> ground;
  hwydat::PLAN_SECTION plan;
  int16_t answer;
  double cut, fill;
  GroundPoint left, right;  // the daylight points
};

TEST(Earthwork, AreasAndDaylightsOfSections) {
  const std::vector<GroundPoint> flat1 = {{-10, 1}, {10, 1}}, flat0 = {{-10, 0}, {10, 0}};
  hwydat::PLAN_SECTION superelevated = plan_of(0, 5, 0, 1, 1);
  superelevated.left_fall = 2, superelevated.right_fall = -2;
  const Case cases[] = {
      // A trapezoid 6 m wide at the ground and 4 m at the formation, 1 m deep.
      {"all cut", flat1, plan_of(0, 2, 0, 1, 1), evolcalc::kDone, 5, 0, {-3, 1}, {3, 1}},
      // Fill slopes 1 : 2 reach the ground 2 m beyond the edges.
      {"all fill", flat0, plan_of(1, 2, 0, 1, 2), evolcalc::kDone, 0, 6, {-4, 0}, {4, 0}},
      // Ground falling to the right across a flat formation: cut on the
      // left, fill on the right, the lines crossing at the centre.
      {"mixed",
       {{-10, 1}, {10, -1}},
       plan_of(0, 2, 0, 1, 1),
       evolcalc::kDone,
       2.0 / 9,
       2.0 / 9,
       {-20.0 / 9, 2.0 / 9},
       {20.0 / 9, -2.0 / 9}},
      // A crown of 2 % meets the ground at its edges: no slopes.
      {"crossfall to the edges", flat0, plan_of(0.1, 5, 2, 1, 1), evolcalc::kDone, 0, 0.5, {-5, 0}, {5, 0}},
      // One-way crossfall: the left edge 0.1 m down, the right 0.1 m up.
      {"superelevation", flat0, superelevated, evolcalc::kDone, 0.25 + 0.005, 0.25 + 0.005, {-5.1, 0}, {5.1, 0}},
      // Slopes of ratio 0: vertical faces at the edges.
      {"vertical faces", flat1, plan_of(0, 2, 0, 0, 0), evolcalc::kDone, 4, 0, {-2, 1}, {2, 1}},
      // The ground ends before the cut slope reaches it, or before the edge.
      {"slope past the ground", {{-2.5, 1}, {2.5, 1}}, plan_of(0, 2, 0, 1, 1), evolcalc::kNoDaylight, 0, 0, {}, {}},
      {"edge past the ground", {{-2, 1}, {6, 1}}, plan_of(0, 3, 0, 1, 1), evolcalc::kNoDaylight, 0, 0, {}, {}},
      // A fill slope running along a ground that falls as steeply.
      {"parallel slope",
       {{-10, -5}, {-2, 0.5}, {2, 0.5}, {10, -7.5}},
       plan_of(1, 2, 0, 1, 1),
       evolcalc::kNoDaylight,
       0,
       0,
       {},
       {}},
      {"one ground point", {{0, 1}}, plan_of(0, 2, 0, 1, 1), evolcalc::kNoGround, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    evolcalc::SectionAreas a;
    ASSERT_EQ(evolcalc::section_areas(c.plan, c.ground, a), c.answer);
    if (c.answer != evolcalc::kDone) continue;
    EXPECT_NEAR(a.cut, c.cut, 1e-9);
    EXPECT_NEAR(a.fill, c.fill, 1e-9);
    ASSERT_GE(a.plan.size(), 3u);
    EXPECT_NEAR(a.plan.front().offset, c.left.offset, 1e-9);
    EXPECT_NEAR(a.plan.front().height, c.left.height, 1e-9);
    EXPECT_NEAR(a.plan.back().offset, c.right.offset, 1e-9);
    EXPECT_NEAR(a.plan.back().height, c.right.height, 1e-9);
  }
}

const char* kRoute = "B:\\ROAD\\R1";

class Evolcalc : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
    ASSERT_TRUE(hwydat::set_current_route(kRoute));
    // The road system, stations every 20 m.
    const uint8_t road_id = 15;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    uint8_t k1[road::kGrJknSize] = {};
    qor::st_f32(k1 + 13, 20.0f);
    road::STR_GRJKN(1, k1);
  }
  void TearDown() override { nubex::reset_process_state(); }
  int16_t run(double distance, uint8_t o1 = 0, uint8_t o2 = 0) {
    TCB tcb;
    if (TSKOPEN(&tcb, "A:EVOLCALC.EXE ", " ") != 0) return -99;
    const uint8_t zero = 0, one = 1;
    P_SEND(&tcb, "        ", 8);
    P_SEND(&tcb, &zero, 1);
    P_SEND(&tcb, &one, 1);
    P_SEND(&tcb, &distance, 8);
    P_SEND(&tcb, &o1, 1);
    P_SEND(&tcb, &o2, 1);
    int16_t result = -98;
    P_RECV(&tcb, &result, 2);
    P_SEND(&tcb, &zero, 1);
    TSKCLS(&tcb);
    return result;
  }
  qortest::TempWorkspace ws;
};

// Without a ground line, without a planned section and with a slope that
// never meets the ground the task answers its error and stores nothing.
TEST_F(Evolcalc, ErrorAnswersStoreNothing) {
  ASSERT_TRUE(hwydat::put_ground_line(kRoute, 20, {{-6, 1}, {6, 1}}));           // no plan at 20
  ASSERT_TRUE(hwydat::put_planned_section(kRoute, plan_of(0, 3, 0, 1, 1, 40)));  // no ground at 40
  ASSERT_TRUE(hwydat::put_ground_line(kRoute, 60, {{-3.5, 1}, {3.5, 1}}));
  ASSERT_TRUE(hwydat::put_planned_section(kRoute, plan_of(0, 3, 0, 1, 1, 60)));
  EXPECT_EQ(run(20), evolcalc::kNoPlan);
  EXPECT_EQ(run(40), evolcalc::kNoGround);
  EXPECT_EQ(run(60, 0, 1), evolcalc::kNoDaylight);
  EXPECT_EQ(hwydat::dump_quantities(kRoute), "");
  EXPECT_EQ(qortest::read_file(qor::run_log_path("EVOLCALC.LOG")),
            "bytes 0 1 distance 20.000 options 0 0\nanswer 2\n"
            "bytes 0 1 distance 40.000 options 0 0\nanswer 1\n"
            "bytes 0 1 distance 60.000 options 0 1\nanswer 101\n");
}

// The areas go into cut and fill item 1 of the station's record: an
// existing record keeps its other values and section distance; a new one
// gets the distance from the station before it.
TEST_F(Evolcalc, AreasStoredIntoTheStationsRecord) {
  for (double d : {0.0, 20.0, 35.0}) {
    ASSERT_TRUE(hwydat::put_ground_line(kRoute, d, {{-10, 1}, {0, 1.5}, {10, 1}}));
    ASSERT_TRUE(hwydat::put_planned_section(kRoute, plan_of(0, 2, 0, 1, 1, d)));
  }
  uint8_t rec[hwydat::kQuantityRecord] = {};
  qor::st_f32(rec, 12.5f);
  qor::st_f32(rec + 4, 9.0f), qor::st_f32(rec + 8, 7.0f), qor::st_f32(rec + 124, 3.0f);
  ASSERT_TRUE(hwydat::put_quantity(kRoute, 1, 0.0f, rec));  // 20 m
  EXPECT_EQ(run(20), evolcalc::kDone);
  EXPECT_EQ(run(35), evolcalc::kDone);
  evolcalc::SectionAreas a;
  ASSERT_EQ(evolcalc::section_areas(plan_of(0, 2, 0, 1, 1), {{-10, 1}, {0, 1.5}, {10, 1}}, a), evolcalc::kDone);
  ASSERT_GT(a.cut, 1);
  auto value = [](const hwydat::QuantityStation& q, size_t i) { return double(qor::ld_f32(q.rec.data() + 4 * i)); };
  const auto stored = hwydat::quantities();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].station, 1);
  EXPECT_EQ(stored[0].plus, 0.0f);
  EXPECT_EQ(value(stored[0], 0), 12.5);
  EXPECT_NEAR(value(stored[0], 1), a.cut, 1e-5);
  EXPECT_EQ(value(stored[0], 2), 7.0);
  EXPECT_EQ(value(stored[0], 16), 0.0);  // fill item 1
  EXPECT_EQ(value(stored[0], 31), 3.0);
  EXPECT_EQ(stored[1].station, 1);
  EXPECT_EQ(stored[1].plus, 15.0f);
  EXPECT_NEAR(value(stored[1], 0), 15.0, 1e-6);
  EXPECT_NEAR(value(stored[1], 1), a.cut, 1e-5);
  // A record that cannot be written (the record file a link into a folder
  // that is not there) is not answered as computed.
  const std::filesystem::path records = std::filesystem::path(hwydat::route_folder(kRoute)) / "DORYO.DAT";
  std::filesystem::remove(records);
  std::filesystem::create_symlink(ws.root() / "missing" / "DORYO.DAT", records);
  EXPECT_EQ(run(0), evolcalc::kNotStored);
  EXPECT_NE(qortest::read_file(qor::run_log_path("EVOLCALC.LOG")).find("store failed\n"), std::string::npos);
}

}  // namespace
