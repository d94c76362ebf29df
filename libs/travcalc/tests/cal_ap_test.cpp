// The traverse calculation on input sheets over the servers of the process.
#include <gtest/gtest.h>

#include <cmath>

#include "trav_fixture.h"

namespace travtest {
namespace {

class Calc : public TraverseData<radtest::Radial> {
 protected:
  void SetUp() override {
    Radial::SetUp();
    conditions();
    forms();
  }
  int32_t calculate(int32_t number) {
    SHEET_REC s{};
    int32_t st = -1;
    READ_SHEET(PStr(travcalc::kInputSheet).raw(), number, &s, &st);
    EXPECT_EQ(st, 0);
    int32_t result = -1;
    travcalc::CAL_AP2(s, &result);
    WRITE_SHEET(&s, &st);
    EXPECT_EQ(st, 0);
    return result;
  }
};

TEST_F(Calc, HandCheckedRoute) {
  hand_route();
  ASSERT_EQ(calculate(7), 0);
  const auto s = stored(7);
  const auto& rs = s.dbs[1].records;
  ASSERT_EQ(rs.size(), 4u);
  // Row 1: the start direction and the start point.
  EXPECT_NEAR(real(rs[0], R::kDirection), 0.0, 1e-12);
  EXPECT_NEAR(real(rs[0], R::kX), 1000.0, 1e-9);
  EXPECT_NEAR(real(rs[0], R::kY), 1000.0, 1e-9);
  // The 7" misclosure spread -2, -3, -2: the running totals -2.33, -4.67
  // and -7 rounded.
  struct Expect {
    double angle, direction;
    int8_t correction;
    double distance, cos, dx, dy;
    int8_t cx, cy;
    double x, y;
  };
  const Expect rows[] = {
      {90.0007, 90.0005, -2, 100.020, -0.000024, -0.002, 100.020, 2, -5, 1000.0, 1100.015},
      {180.0, 90.0002, -3, 99.990, -0.000010, -0.001, 99.990, 1, -5, 1000.0, 1200.0},
  };
  int sum = 0;
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i + 2);
    const std::string& r = rs[i + 1];
    const Expect& e = rows[i];
    EXPECT_NEAR(real(r, R::kAngle), e.angle, 1e-9);
    EXPECT_NEAR(real(r, R::kDirection), e.direction, 1e-9);
    EXPECT_EQ(byte(r, R::kCorrection), e.correction);
    sum += byte(r, R::kCorrection);
    EXPECT_NEAR(real(r, R::kDistance), e.distance, 1e-9);
    EXPECT_NEAR(real(r, R::kCos), e.cos, 1e-12);
    EXPECT_NEAR(real(r, R::kSin), 1.0, 1e-12);
    EXPECT_NEAR(real(r, R::kDx), e.dx, 1e-9);
    EXPECT_NEAR(real(r, R::kDy), e.dy, 1e-9);
    EXPECT_EQ(byte(r, R::kCorrX), e.cx);
    EXPECT_EQ(byte(r, R::kCorrY), e.cy);
    EXPECT_NEAR(real(r, R::kX), e.x, 1e-9);
    EXPECT_NEAR(real(r, R::kY), e.y, 1e-9);
  }
  // The end row: angle, correction and direction only; the corrections add
  // up to the misclosure and the last direction is the known one.
  EXPECT_NEAR(real(rs[3], R::kAngle), 270.0, 1e-9);
  EXPECT_EQ(byte(rs[3], R::kCorrection), -2);
  sum += byte(rs[3], R::kCorrection);
  EXPECT_EQ(sum, -7);
  EXPECT_NEAR(real(rs[3], R::kDirection), 180.0, 1e-9);
  EXPECT_NEAR(real(rs[3], R::kDistance), 0.0, 1e-12);
  // The end point's name in the rows that stand for it.
  EXPECT_EQ(text(rs[2], R::kForwardName), en(4, "E4"));
  EXPECT_EQ(text(rs[3], R::kStationName), en(4, "E4"));

  const std::string& h = s.dbs[0].records.at(0);
  EXPECT_EQ(i16(h, H::kPages), 1);
  EXPECT_NEAR(real(h, H::kLastDir), 180.0007, 1e-9);
  EXPECT_NEAR(real(h, H::kEndDirUsed), 180.0, 1e-9);
  EXPECT_NEAR(real(h, H::kMisclosure), 0.0007, 1e-9);
  EXPECT_NEAR(real(h, H::kSumS), 200.010, 1e-9);
  EXPECT_NEAR(real(h, H::kLinear), 0.010, 1e-9);
  EXPECT_EQ(i16(h, H::kAngles), 3);
  EXPECT_NEAR(real(h, H::kSumDx), -0.003, 1e-9);
  EXPECT_NEAR(real(h, H::kSumDy), 200.010, 1e-9);
  EXPECT_NEAR(real(h, H::kClosureX), -0.003, 1e-9);
  EXPECT_NEAR(real(h, H::kClosureY), 0.010, 1e-9);
  EXPECT_EQ(i32(h, H::kPrecision), 20001);
  EXPECT_NEAR(real(h, H::kEndYUsed), 1200.0, 1e-9);
  EXPECT_NEAR(real(h, H::kSumAngles), 540.0007, 1e-9);
  EXPECT_NEAR(real(h, H::kShortest), 99.990, 1e-9);
  EXPECT_EQ(byte(h, H::kByte26), 3);  // carried through
  EXPECT_EQ(text(h, H::kStartName), en(1, "S1"));
  EXPECT_NEAR(real(h, H::kStartY), 1000.0, 1e-9);
}

// The start direction from the coordinates (mode 1), entered (mode 2) and
// entered negative, that is from the orientation point back to the start.
TEST_F(Calc, DirectionModes) {
  const struct {
    double start, end;
    uint8_t mode;
  } cases[] = {{123.4, 56.0, 1}, {0.0, 180.0, 2}, {-180.0, 180.0, 2}, {-180.0, 180.0, 7}};
  int32_t sheet = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(sheet);
    hand_route(sheet, 90.0007, head(7, 1, 2, 4, 5, c.start, c.end, c.mode));
    ASSERT_EQ(calculate(sheet), 0);
    const auto rs = stored(sheet).dbs[1].records;
    EXPECT_NEAR(real(rs[1], R::kDirection), 90.0005, 1e-9);
    EXPECT_NEAR(real(rs[3], R::kDirection), 180.0, 1e-9);
    ++sheet;
  }
}

TEST_F(Calc, FailedRoutes) {
  hand_route();
  // A route of one point to itself: no length.
  point(21, "", 1000, 1000);
  point(22, "", 1100, 1000);
  observe(21, 22, 23, 90.0, 0, 0.0);
  point(23, "", 1000, 1000);
  angle_only(23, 21, 22, 270.0);
  const struct {
    std::string head;
    std::vector<RowDef> rows;
    int32_t result;
  } cases[] = {
      {head(7, 77, 2, 4, 5), {{2, 77, 77}, {77, 3, 3}, {3, 4, 4}, {4, 5, 0}}, 3},
      {head(7, 1, 2, 78, 5), {{2, 1, 1}, {1, 3, 3}, {3, 78, 78}, {78, 5, 0}}, 3},
      {head(7, 1, 2, 4, 5), {{2, 1, 1}, {1, 3, 3}, {3, 5, 5}, {4, 5, 0}}, 4},
      {head(7, 1, 2, 4, 5), {{2, 1, 1}, {1, 3, 3}, {3, 4, 4}, {4, 2, 0}}, 4},
      {head(8, 21, 22, 23, 22), {{22, 21, 21}, {21, 23, 23}, {23, 22, 0}}, 2},
  };
  int32_t sheet = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(sheet);
    store_route(sheet, c.head, rows(c.rows));
    EXPECT_EQ(calculate(sheet), c.result);
    ++sheet;
  }
}

// 201 stations (202 rows: the start point, then rows 2 to n) are computed
// over nine printed pages; the summary is in the header of the last page
// and record 1 keeps the route.
TEST_F(Calc, TwoHundredOneStations) {
  long_route(40, 202);
  ASSERT_EQ(calculate(40), 0);
  const auto s = stored(40);
  ASSERT_EQ(s.dbs[0].records.size(), 9u);
  const std::string& first = s.dbs[0].records[0];
  EXPECT_EQ(i16(first, H::kPages), 9);
  EXPECT_EQ(text(first, H::kRouteName), en(40, "R40"));
  EXPECT_EQ(i16(first, H::kAngles), 0);
  const std::string& last = s.dbs[0].records[8];
  EXPECT_EQ(i16(last, H::kAngles), 201);
  EXPECT_NEAR(real(last, H::kSumS), 2000.0, 1e-9);
  EXPECT_NEAR(real(last, H::kLinear), 0.0, 1e-12);
  EXPECT_EQ(i32(last, H::kPrecision), 999999);
  EXPECT_NEAR(real(s.dbs[1].records[199], R::kY), 2990.0, 1e-9);
  EXPECT_NEAR(real(s.dbs[1].records[200], R::kY), 3000.0, 1e-9);
}

// The 202nd station is one too many.
TEST_F(Calc, TwoHundredTwoStationsAreTooMany) {
  long_route(41, 203);
  EXPECT_EQ(calculate(41), travcalc::kTooManyRows);
}

// One station row: its side is counted, and the closure shared per line
// goes to the one line.
TEST_F(Calc, OneStationRow) {
  conditions(0, 2);
  point(1, "S1", 1000, 1000);
  point(2, "B2", 1100, 1000);
  point(3, "T3", 1000, 1100);
  point(4, "E4", 1000, 1200);
  observe(1, 2, 3, 90.0007, 0, 100.020);
  store_route(9, head(9, 1, 2, 3, 4), rows({{2, 1, 1}, {1, 3, 0}}));
  ASSERT_EQ(calculate(9), 0);
  const auto s = stored(9);
  EXPECT_EQ(byte(s.dbs[1].records[1], R::kCorrection), -7);
  const std::string& h = s.dbs[0].records[0];
  EXPECT_EQ(i16(h, H::kAngles), 1);
  EXPECT_NEAR(real(h, H::kSumS), 100.020, 1e-9);
  EXPECT_NEAR(real(h, H::kClosureY), 0.020, 1e-9);
  EXPECT_EQ(i32(h, H::kPrecision), 5001);
}

// Angles to whole minutes: the corrections are written in minutes.
TEST_F(Calc, CorrectionsInMinutes) {
  conditions(-60);
  hand_route(7, 90.0300);
  ASSERT_EQ(calculate(7), 0);
  const auto rs = stored(7).dbs[1].records;
  for (size_t r = 1; r < 4; ++r) EXPECT_EQ(byte(rs[r], R::kCorrection), -1) << r;
  EXPECT_NEAR(real(rs[3], R::kDirection), 180.0, 1e-9);
}

// A correction beyond a signed byte fails the route rather than being
// stored cut.
TEST_F(Calc, CorrectionBeyondAByte) {
  hand_route(7, 90.0820);  // 500" over three angles
  EXPECT_EQ(calculate(7), travcalc::kCorrectionTooLarge);
  EXPECT_EQ(byte(stored(7).dbs[1].records[1], R::kCorrection), 0);
}

// Directions and angles written to the sheet carry a rounded-up 60th second
// into the minutes and degrees.
TEST(TravRadDms, WholeSecondsWithTheCarry) {
  const double second = 3.14159265358979323846 / 648000.0;
  EXPECT_NEAR(travcalc::RAD_DMS_CHG((45 * 3600 + 29 * 60 + 59.6) * second), 45.3, 1e-9);
  EXPECT_NEAR(travcalc::RAD_DMS_CHG((359 * 3600 + 59 * 60 + 59.5) * second), 360.0, 1e-9);
  EXPECT_NEAR(travcalc::RAD_DMS_CHG((45 * 3600 + 29 * 60 + 59.4) * second), 45.2959, 1e-9);
}

}  // namespace
}  // namespace travtest
