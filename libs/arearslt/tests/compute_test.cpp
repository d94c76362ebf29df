// The worked examples of both area-results computations as tables: the
// 10 m square run both ways, closing rows, stored side lengths, the point
// limit, and the row products against an independent shoelace sum.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "arearslt/compute.h"
#include "survcalc/constants.h"

namespace {

using arearslt::AreaTable;
using arearslt::CalcConditions;
using arearslt::RingRow;

constexpr double kDeg = survcalc::kPi / 180.0;

// Rows 1 .. n from (X, Y) pairs named P1, P2, ...; `close` repeats P1.
std::vector<RingRow> ring(const std::vector<std::pair<double, double>>& pts, bool close) {
  std::vector<RingRow> rows(1);
  for (size_t i = 0; i < pts.size(); ++i)
    rows.push_back({"P" + std::to_string(i + 1), pts[i].first, pts[i].second, int32_t(i + 1)});
  if (close) rows.push_back(rows[1]);
  return rows;
}

const std::vector<std::pair<double, double>> kAnti = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const std::vector<std::pair<double, double>> kClock = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

double shoelace(const std::vector<std::pair<double, double>>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return std::fabs(s) / 2;
}

TEST(DmdCompute, SquareAnticlockwiseWorkedExample) {
  auto rows = ring(kAnti, true);
  AreaTable t = arearslt::dmd_compute(rows, CalcConditions{}, nullptr);
  ASSERT_FALSE(t.refused);
  EXPECT_EQ(t.appended, 0);
  ASSERT_EQ(t.last, 5);
  struct Row { double dx, dy, dmd, product, direction; };
  const Row want[] = {{0, 10, 10, 0, 90}, {10, 0, 20, 200, 0}, {0, -10, 10, 0, 270},
                      {-10, 0, 0, 0, 180}};
  for (int j = 2; j <= 5; ++j) {
    const auto& s = t.sides[size_t(j)];
    const Row& w = want[j - 2];
    SCOPED_TRACE(j);
    EXPECT_DOUBLE_EQ(s.dx, w.dx);
    EXPECT_DOUBLE_EQ(s.dy, w.dy);
    EXPECT_DOUBLE_EQ(s.dmd, w.dmd);
    EXPECT_DOUBLE_EQ(s.product, w.product);
    EXPECT_NEAR(s.direction, w.direction * kDeg, 1e-12);
    EXPECT_NEAR(s.angle, 90 * kDeg, 1e-12);
    EXPECT_DOUBLE_EQ(s.length, 10);
  }
  EXPECT_NEAR(t.angle_sum, 360 * kDeg, 1e-12);
  EXPECT_DOUBLE_EQ(t.perimeter, 40);
}

TEST(DmdCompute, SquareClockwiseMeasuresTheOutsideAngle) {
  auto rows = ring(kClock, true);
  AreaTable t = arearslt::dmd_compute(rows, CalcConditions{}, nullptr);
  for (int j = 2; j <= 5; ++j) EXPECT_NEAR(t.sides[size_t(j)].angle, 270 * kDeg, 1e-12) << j;
  EXPECT_NEAR(t.angle_sum, 1080 * kDeg, 1e-11);
}

TEST(DmdCompute, OpenRingGetsTheClosingRow) {
  auto rows = ring(kAnti, false);
  AreaTable t = arearslt::dmd_compute(rows, CalcConditions{}, nullptr);
  EXPECT_EQ(t.appended, 1);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[5].name, "P1");
  EXPECT_DOUBLE_EQ(t.sides[5].dmd, 0);
}

TEST(LdCompute, SquareWorkedExample) {
  auto rows = ring(kAnti, true);
  AreaTable t = arearslt::ld_compute(rows, CalcConditions{}, nullptr);
  ASSERT_EQ(t.appended, 1);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[6].name, "P2");  // row 6 repeats the second point
  EXPECT_DOUBLE_EQ(rows[6].y, 10);
  ASSERT_EQ(t.last, 5);
  struct Row { double dx, dy, dmd, product, d, d_product; };
  const Row want[] = {{0, 10, 10, 0, 10, 100}, {10, 0, 20, 200, 10, 100},
                      {0, -10, 10, 0, -10, 0}, {-10, 0, 0, 0, -10, 0}};
  for (int j = 2; j <= 5; ++j) {
    const auto& s = t.sides[size_t(j)];
    const Row& w = want[j - 2];
    SCOPED_TRACE(j);
    EXPECT_DOUBLE_EQ(s.dx, w.dx);
    EXPECT_DOUBLE_EQ(s.dy, w.dy);
    EXPECT_DOUBLE_EQ(s.dmd, w.dmd);
    EXPECT_DOUBLE_EQ(s.product, w.product);
    EXPECT_DOUBLE_EQ(s.d, w.d);
    EXPECT_DOUBLE_EQ(s.d_product, w.d_product);
    EXPECT_DOUBLE_EQ(s.length, 10);
    EXPECT_NEAR(s.angle, 90 * kDeg, 1e-12);
  }
  EXPECT_NEAR(t.angle_sum, 2 * survcalc::kPi, 1e-12);
  EXPECT_DOUBLE_EQ(t.perimeter, 40);
}

TEST(LdCompute, ClosingRowsByHowTheRingEnds) {
  struct Case { const char* what; bool close; bool add_second; int appended; };
  const Case cases[] = {
      {"ends with first and second", true, true, 0},
      {"ends with the first point", true, false, 1},
      {"last two differ from the first", false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto rows = ring(kAnti, c.close);
    if (c.add_second) rows.push_back(rows[2]);
    rows.push_back({});  // an empty record past the last point
    AreaTable t = arearslt::ld_compute(rows, CalcConditions{}, nullptr);
    EXPECT_EQ(t.appended, c.appended);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[5].name, "P1");
    EXPECT_EQ(rows[6].name, "P2");
    EXPECT_NEAR(t.angle_sum, 2 * survcalc::kPi, 1e-12);
  }
}

TEST(LdCompute, RowsComeBackRoundedWhateverTheCoordinateFlag) {
  for (uint8_t flag : {0, 1, 2}) {
    SCOPED_TRACE(int(flag));
    auto rows = ring({{1.006, 0.004}, {1.006, 10.004}, {11.006, 10.004}, {11.006, 0.004}}, true);
    CalcConditions c;
    c.coord_flag = flag;
    c.coord_digits = 2;
    arearslt::ld_compute(rows, c, nullptr);
    ASSERT_EQ(rows.size(), 7u);
    for (size_t r = 1; r < rows.size(); ++r) {
      SCOPED_TRACE(r);
      EXPECT_TRUE(rows[r].x == 1.01 || rows[r].x == 11.01) << rows[r].x;
      EXPECT_TRUE(rows[r].y == 0.0 || rows[r].y == 10.0) << rows[r].y;
    }
  }
}

TEST(AreaCompute, StoredSideValuesReplaceComputedOnesUnlessUnobserved) {
  // Pair (1, 2): length 12.345, direction not observed; pair (2, 3): both
  // not observed.
  std::map<std::pair<int32_t, int32_t>, std::pair<double, double>> db = {
      {{1, 2}, {12.345, -999}}, {{2, 3}, {-400, -400}}};
  arearslt::SideLookup lookup = [&](int32_t a, int32_t b, double* len, double* dir) {
    auto it = db.find({a, b});
    if (it == db.end()) return false;
    *len = it->second.first;
    *dir = it->second.second;
    return true;
  };
  for (bool ld : {false, true}) {
    SCOPED_TRACE(ld ? "latitudes" : "double meridian");
    auto rows = ring(kAnti, true);
    AreaTable t = ld ? arearslt::ld_compute(rows, CalcConditions{}, lookup)
                     : arearslt::dmd_compute(rows, CalcConditions{}, lookup);
    EXPECT_DOUBLE_EQ(t.sides[2].length, 12.345);
    EXPECT_NEAR(t.sides[2].direction, 90 * kDeg, 1e-12);
    EXPECT_DOUBLE_EQ(t.sides[3].length, 10);
    EXPECT_DOUBLE_EQ(t.perimeter, 42.345);
  }
}

TEST(AreaCompute, ProductsSumToTheShoelaceArea) {
  const std::vector<std::vector<std::pair<double, double>>> shapes = {
      kAnti, kClock,
      {{-12.345, 4.5}, {3.25, 21.125}, {18.75, 10.5}, {25.5, -6.25}, {7.125, -15.75},
       {-4.875, -9.5}, {-9.25, -2.375}},
      {{100.5, 200.25}, {100.5, 200.25}, {140.75, 230.5}, {90.25, 260.125}}};
  for (const auto& p : shapes) {
    const double area = shoelace(p);
    auto a = ring(p, true);
    AreaTable dmd = arearslt::dmd_compute(a, CalcConditions{}, nullptr);
    double s = 0;
    for (int j = 2; j <= dmd.last; ++j) s += dmd.sides[size_t(j)].product;
    EXPECT_NEAR(std::fabs(s) / 2, area, 1e-6);

    auto b = ring(p, true);
    AreaTable ld = arearslt::ld_compute(b, CalcConditions{}, nullptr);
    double s1 = 0, s2 = 0;
    for (int j = 2; j <= ld.last; ++j) {
      s1 += ld.sides[size_t(j)].product;
      s2 += ld.sides[size_t(j)].d_product;
    }
    EXPECT_NEAR(std::fabs(s1) / 2, area, 1e-6);
    EXPECT_NEAR(std::fabs(s2) / 2, area, 1e-6);
  }
}

TEST(AreaCompute, ZeroLengthSideHasDirectionZero) {
  auto rows = ring({{5, 5}, {5, 5}, {9, 5}}, true);
  AreaTable t = arearslt::dmd_compute(rows, CalcConditions{}, nullptr);
  EXPECT_DOUBLE_EQ(t.sides[2].length, 0);
  EXPECT_DOUBLE_EQ(t.sides[2].direction, 0);
}

TEST(AreaCompute, MoreThan2000PointsAreRefusedBeforeAnyRowIsTouched) {
  for (int points : {2000, 2001}) {
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < points; ++i) {
      const double a = 2 * survcalc::kPi * i / points;
      p.push_back({100 * std::cos(a), 100 * std::sin(a)});
    }
    for (bool ld : {false, true}) {
      auto rows = ring(p, true);
      AreaTable t = ld ? arearslt::ld_compute(rows, CalcConditions{}, nullptr)
                       : arearslt::dmd_compute(rows, CalcConditions{}, nullptr);
      EXPECT_EQ(t.refused, points > 2000) << points << (ld ? " ld" : " dmd");
      EXPECT_LE(rows.size(), size_t(arearslt::kMaxRows) + 1);
    }
  }
}

TEST(AreaCompute, RowProductsRoundOnlyTheFractionAtTwiceTheCoordinateDigits) {
  double v = 123.45678949;
  arearslt::SUPER_MARUME_RUTIN(&v, 6, 6, 1);
  EXPECT_NEAR(v, 123.456789, 1e-9);
  v = -7.0000004999;
  arearslt::SUPER_MARUME_RUTIN(&v, 6, 6, 2);
  EXPECT_NEAR(v, -7.0, 1e-12);
  v = 2.1234565;
  arearslt::SUPER_MARUME_RUTIN(&v, 6, 6, 2);  // half up at 6 first, then truncation
  EXPECT_NEAR(v, 2.123457, 1e-9);
}

}  // namespace
