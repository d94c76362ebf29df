// The radial calculation in its three builds over the servers in process.
#include <gtest/gtest.h>

#include "radtrav/radtrav.h"
#include "radial_fixture.h"

namespace radtest {
namespace {

using radtrav::Build;

// Ties a build to the form it computes on and to the layout its records are read with.
struct BuildCase {
  Build build;
  const char* form;
  const Layout* layout;
};
// The order matters: the tests below pick the Sheet build as entry 0 and the Free build as entry
// 2.
const BuildCase kBuilds[] = {{Build::Sheet, kCalcForm, &radtrav::kCalcLayout},
                             {Build::Input, radtrav::kInputSheet, &radtrav::kInputLayout},
                             {Build::Free, radtrav::kInputSheet, &radtrav::kInputLayout}};

// Stores a route, computes it and returns the sheet as stored, so the tests look at what was
// written and not at values in memory.
class RadCalc : public Radial {
 protected:
  // Route 5 from station 1 with backsight 2: row 1, then points 11 to 13.
  shtdbmgr::Sheet run(const BuildCase& b, double direction = 0, uint8_t mode = 1, int back = 2,
                      int32_t* result = nullptr) {
    const Layout& L = *b.layout;
    // The station row sights the backsight; the three points follow on rows 2 to 4.
    store(b.form, 40, head(L, 5, 1, back, direction, mode),
          rows(L, 1, {{back, 1}, {11, 11}, {12, 12}, {13, 13}}));
    const int32_t r = calculate(b.build, b.form, 40);
    if (result) *result = r;
    return stored(40);
  }
};

// The base direction is 0, so each direction equals its observed angle and the figures can be
// checked by hand: 50 at 90° moves only Y, 199.98 at 180° takes X from 1000 to 800.02.
TEST_F(RadCalc, HandCheckedRadiationInEveryBuild) {
  station_and_points();
  struct Expect {
    double angle, direction, distance, dx, dy, x, y;
  };
  const Expect points[] = {{90.0, 90.0, 50.0, 0.0, 50.0, 1000.0, 1050.0},
                           {45.0, 45.0, 141.421, 100.0, 100.0, 1100.0, 1100.0},
                           {180.0, 180.0, 199.98, -199.98, 0.0, 800.02, 1000.0}};
  for (const BuildCase& b : kBuilds) {
    SCOPED_TRACE(int(b.build));
    int32_t result = -1;
    const auto s = run(b, 0, 1, 2, &result);
    ASSERT_EQ(result, radtrav::kDone);
    const Layout& L = *b.layout;
    const std::string& h = s.dbs[0].records.at(0);
    EXPECT_DOUBLE_EQ(real(h, L.h_direction), 0.0);
    const auto& rs = s.dbs[1].records;
    // One station row and three points; the later indexing relies on this count, so a mismatch
    // stops the test.
    ASSERT_EQ(rs.size(), 4u);
    EXPECT_DOUBLE_EQ(real(rs[0], L.r_direction), 0.0);
    EXPECT_DOUBLE_EQ(real(rs[0], L.r_x), 1000.0);
    EXPECT_DOUBLE_EQ(real(rs[0], L.r_y), 1000.0);
    for (size_t i = 0; i < 3; ++i) {
      const std::string& r = rs[i + 1];
      const Expect& e = points[i];
      EXPECT_NEAR(real(r, L.r_angle), e.angle, 1e-9);
      EXPECT_NEAR(real(r, L.r_direction), e.direction, 1e-9);
      EXPECT_NEAR(real(r, L.r_dist), e.distance, 1e-9);
      EXPECT_NEAR(real(r, L.r_dx), e.dx, 1e-9);
      EXPECT_NEAR(real(r, L.r_dy), e.dy, 1e-9);
      EXPECT_NEAR(real(r, L.r_x), e.x, 1e-9);
      EXPECT_NEAR(real(r, L.r_y), e.y, 1e-9);
    }
    // Display texts: the name display library after the calculation, the
    // sheet service's 16-character form in RADTRAVF's build.
    const bool free = b.build == Build::Free;
    // In the Free build the number and the name stand side by side in 16 characters. The other
    // builds show the name, or the number for point 12, which has no name.
    EXPECT_EQ(text(rs[1], L.r_sight_disp), free ? "11   :P11       " : "P11");
    EXPECT_EQ(text(rs[2], L.r_sight_disp), free ? "12   :          " : "12");
    EXPECT_EQ(text(rs[0], L.r_inst_disp), free ? "1    :K         " : "K");
    EXPECT_EQ(text(h, L.h_route_disp), free ? "5    :R5        " : "R5");
  }
}

TEST_F(RadCalc, DirectionModes) {
  station_and_points();
  // Lies 100 south of the station at 1000, 1000, so the direction computed to it is 180°.
  point(3, "B3", 900, 1000);  // due south of the station
  struct Case {
    uint8_t mode;
    int back;
    double entered, base, second;  // base direction and row 2's, D.MMSS
  };
  // The observed angle to point 11 is 90° throughout, so the second direction is the base plus
  // 90°: 45.3 means 45°30' and gives 135°30', written 135.3.
  const Case cases[] = {
      {2, 2, -30.0, 210.0, 300.0},       // |-30°| + 180°
      {2, 3, 120.1530, 120.1530, 210.1530},  // as entered, the backsight not used
      {1, 3, 0.0, 180.0, 270.0},         // from the coordinates
      {7, 3, 0.0, 180.0, 270.0},         // any other mode counts as 1
      {1, 9, 45.3, 45.3, 135.3},         // no backsight point: the entered D.MMSS
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    // An observation is found by its backsight as well as its target, so each backsight other than
    // 2 needs its own. Point 9 gets an observation but no coordinates, which forces the entered
    // direction.
    if (c.back != 2 && c.back != 9) observe(1, c.back, 11, 90.0, 0, 50.0);
    if (c.back == 9) observe(1, 9, 11, 90.0, 0, 50.0);
    const BuildCase& b = kBuilds[0];
    const Layout& L = *b.layout;
    store(b.form, 41, head(L, 5, 1, c.back, c.entered, c.mode), rows(L, 1, {{c.back, 0}, {11, 0}}));
    ASSERT_EQ(calculate(b.build, b.form, 41), radtrav::kDone);
    const auto s = stored(41);
    // The base direction has to appear both in the header and on the station row.
    EXPECT_NEAR(real(s.dbs[0].records.at(0), L.h_direction), c.base, 1e-9);
    EXPECT_NEAR(real(s.dbs[1].records.at(0), L.r_direction), c.base, 1e-9);
    EXPECT_NEAR(real(s.dbs[1].records.at(1), L.r_direction), c.second, 1e-9);
  }
}

TEST_F(RadCalc, CheckColumn) {
  conditions(4);
  point(1, "K", 1000, 1000);
  point(2, "B", 1100, 1000);
  // 0.4 mm rounds to 0 and is padded to three characters in front of the unit.
  point(11, "", 1000.0004, 1050);  // 0.4 mm from its computed place
  point(12, "", 1100, 1100);
  // 1.25 m is 1250 mm, four characters, so the column shows 999 instead.
  point(13, "", 801.25, 1000);     // 1.25 m from 800.000
  observe(1, 2, 11, 90.0, 0, 50.0);
  observe(1, 2, 12, 45.0, 0, 141.421);
  observe(1, 2, 13, 180.0, 0, 200.0);
  TS_TEN_STT();
  // The route uses backsight 2, not 7, so this record does not apply and the station row's check
  // stays empty.
  TS_TEN_PUT(2, 1, 7, 1, 0, 0);         // checked from another backsight
  TS_TEN_PUT(11, 1, 2, 1, 0, 0);
  // The set-up's points lie 100.000 apart, and the difference of 12.3 mm is shown as 12.
  TS_TEN_PUT(12, 1, 2, 3, 100.0123, 0); // measured 100.0123 against 100.000
  TS_TEN_PUT(13, 1, 2, 1, 0, 0);
  TS_TEN_END();
  // One text per row, the station row first. The Free build has to leave all four fields empty.
  const char* expect[] = {"", "  0mm", " 12mm", "999mm"};
  for (const BuildCase& b : kBuilds) {
    SCOPED_TRACE(int(b.build));
    const auto s = run(b);
    const Layout& L = *b.layout;
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(text(s.dbs[1].records.at(i), L.r_check), b.build == Build::Free ? "" : expect[i])
          << i;
  }
}

// Angles to the sheet's D.MMSS: whole seconds half up, carried.
TEST(RadDms, WholeSecondsWithTheCarry) {
  // One second of arc in radians: half a circle has 180 x 3600 = 648000 seconds.
  const double kSecond = 3.14159265358979323846 / 648000.0;
  struct Case {
    double seconds, packed;
  };
  // 59.6 seconds carry through the minutes to 45°30', 59.4 stay at 59, and the last half second of
  // the circle gives 360.0 rather than 0. Both ways of converting must agree.
  const Case cases[] = {{45 * 3600 + 29 * 60 + 59.6, 45.3},
                        {45 * 3600 + 29 * 60 + 59.4, 45.2959},
                        {359 * 3600 + 59 * 60 + 59.5, 360.0},
                        {90 * 3600, 90.0}};
  for (const Case& c : cases)
    for (bool extra : {true, false})
      EXPECT_NEAR(radtrav::RAD_DMS_CHG(c.seconds * kSecond, extra), c.packed, 1e-9)
          << c.seconds << " " << extra;
  // 30'59.5" is rounded up to 31' before the change to radians.
  EXPECT_NEAR(radtrav::DMS_RAD(12.30595), (12 * 3600 + 31 * 60) * kSecond, 1e-12);
}

// With one row there is nothing to observe. The run still succeeds and gives the station row its
// coordinates.
TEST_F(RadCalc, StationRowOnly) {
  station_and_points();
  const BuildCase& b = kBuilds[0];
  store(b.form, 44, head(*b.layout, 5, 1, 2, 0, 1), rows(*b.layout, 1, {{2, 1}}));
  ASSERT_EQ(calculate(b.build, b.form, 44), radtrav::kDone);
  const auto s = stored(44);
  ASSERT_EQ(s.dbs[1].records.size(), 1u);
  EXPECT_DOUBLE_EQ(real(s.dbs[1].records[0], b.layout->r_x), 1000.0);
  EXPECT_DOUBLE_EQ(real(s.dbs[1].records[0], b.layout->r_y), 1000.0);
  EXPECT_EQ(text(s.dbs[1].records[0], b.layout->r_surv_disp), "K");
}

TEST_F(RadCalc, PointLimit) {
  station_and_points();
  const BuildCase& b = kBuilds[2];
  for (int count : {1002, 1003}) {
    SCOPED_TRACE(count);
    std::vector<RowDef> defs{{2, 0}};
    // Entry 0 stays the station row; the entries added behind it all sight point 11, so count is
    // the number of radiated points.
    defs.resize(size_t(count) + 1, RowDef{11, 0});
    store(b.form, 42, head(*b.layout, 5, 1, 2, 0, 1), rows(*b.layout, 1, defs));
    // 1002 points are the most that pass; one more ends the run.
    EXPECT_EQ(calculate(b.build, b.form, 42), count == 1002 ? radtrav::kDone : radtrav::kTooMany);
    const auto s = stored(42);
    // Nothing is computed when the limit is passed.
    EXPECT_DOUBLE_EQ(real(s.dbs[1].records.at(1002), b.layout->r_y), count == 1002 ? 1050.0 : 0.0);
  }
}

TEST_F(RadCalc, Failures) {
  station_and_points();
  // A row layout the sheet cannot give: every row read is refused.
  shtdbmgr::Form shortf = shtdbmgr::default_form("RADSHORT");
  // The header has the input layout's full size, so the station is accepted, but a row of 250
  // bytes is shorter than the 289 asked for.
  shortf.dbs = {{radtrav::kHeadLabel, 531, {}}, {radtrav::kRowLabel, 250, {}}};
  ASSERT_TRUE(shtdbmgr::put_form(shortf));
  const Layout& L = radtrav::kInputLayout;
  struct Case {
    const char* form;
    int inst, sighted;
    int32_t result;
  };
  // In turn: a station that does not exist, a target without an observation, and rows that cannot
  // be read.
  const Case cases[] = {{radtrav::kInputSheet, 99, 11, radtrav::kNoStation},
                        {radtrav::kInputSheet, 1, 77, radtrav::kNoObservation},
                        {"RADSHORT", 1, 11, radtrav::kNoObservation}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    std::vector<std::string> rs = rows(L, c.inst, {{2, 0}, {c.sighted, 0}});
    // The rows are cut to the size the short form declares.
    if (std::string(c.form) == "RADSHORT")
      for (auto& r : rs) r.resize(250);
    store(c.form, 43, head(L, 5, c.inst, 2, 0, 1), rs);
    EXPECT_EQ(calculate(Build::Input, c.form, 43), c.result);
    const auto s = stored(43);
    // The rows keep what they held: no coordinates.
    if (s.dbs[1].records.size() > 1 && s.dbs[1].records[1].size() >= size_t(L.r_y + 8)) {
      EXPECT_DOUBLE_EQ(real(s.dbs[1].records[1], L.r_y), 0.0);
    }
  }
}

}  // namespace
}  // namespace radtest
