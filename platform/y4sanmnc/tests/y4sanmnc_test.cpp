// The triangle-area calculation on faces filed in a temporary entity and
// figure database: bases times heights halved against a shoelace sum
// written here (convex, non-convex, clockwise, survey-sized coordinates),
// the rounding of the condition block, the statuses and the end of a
// calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "entity_fixture.h"
#include "qortest/polygon_area.h"
#include "y4appkit/figures.h"
#include "y4sanmnc/y4sanmnc.h"

namespace {

using enttest::Name;

struct Pt {
  double x, y;
};

// The area, the textbook way: half the sum of x_i * y_(i+1) - x_(i+1) * y_i.
double shoelace(const std::vector<Pt>& p) { return qortest::twice_area(p) / 2; }

class Sanmen : public enttest::EntityStoreTest {
 protected:
  void face(const std::string& name, const std::vector<Pt>& pts) {
    std::vector<int32_t> ps;
    for (const Pt& p : pts) {
      COD_REC c{};
      c.x = p.x;
      c.y = p.y;
      int32_t n = 0;
      WT_FDB_PNT(edb, &n, &c);
      ps.push_back(n);
    }
    int32_t n = 0;
    WTS_FDB_MENP(edb, &n);
    for (int32_t p : ps) WTM_FDB_MENP(edb, p);
    WTE_FDB_MENP(edb);
    file(4, 37, n, name);
  }
  int32_t run(const std::string& name, int32_t* count = nullptr, const uint8_t* block = nullptr) {
    STT_SANMEN_CAL();
    const uint8_t four[4] = {};
    SET_SANMEN_CAL_JYO(block != nullptr ? block : cond, four);
    int32_t n = -1, status = -1;
    SANMEN_CAL(edb, Name(name).p(), block != nullptr ? block : cond, 1, &n, &status);
    if (count != nullptr) *count = n;
    return status;
  }
  std::vector<SANMEN_SAN_REC> results(int32_t n) {
    std::vector<SANMEN_SAN_REC> out;
    for (int32_t t = 1; t <= n; ++t) {
      SANMEN_SAN_REC r{};
      int32_t st = -1;
      GET_SANMEN_CALRSLT_SAN(edb, t, &r, &st);
      EXPECT_EQ(st, 0);
      out.push_back(r);
    }
    return out;
  }
  // Bases and heights to 8 decimals rounded half up.
  uint8_t cond[24] = {0, 0, 8, 1, 8, 1};
};

TEST_F(Sanmen, BasesTimesHeightsSumToTheShoelaceArea) {
  const std::vector<std::vector<Pt>> faces = {
      // convex, survey-sized
      {{100000.125, 50000.5}, {100010.125, 50000.5}, {100014.5, 50012.375},
       {100010.125, 50020.5}, {100000.125, 50020.25}},
      // an L, clockwise
      {{0, 0}, {0, 20}, {5, 20}, {5, 5}, {15, 5}, {15, 0}},
      // a comb with a point on a straight side
      {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {16, 10}, {15, 2}, {14, 10}, {6, 10}, {5, 3},
       {4, 10}, {0, 10}},
  };
  int k = 0;
  for (const auto& pts : faces) {
    const std::string name = "     " + std::to_string(++k) + "#F";
    face(name, pts);
    int32_t n = 0;
    ASSERT_EQ(run(name, &n), 0) << name;
    ASSERT_EQ(n, int32_t(pts.size()) - 2) << name;
    double sum = 0;
    std::set<std::vector<int32_t>> seen;
    for (const SANMEN_SAN_REC& r : results(n)) {
      sum += r.base * r.height / 2;
      EXPECT_GT(r.height, 0) << name << " triangle " << r.number;
      // The base is the longest side, from corner a to corner b.
      for (int s = 0; s < 3; ++s) {
        const double len =
            std::hypot(r.x[(s + 1) % 3] - r.x[s], r.y[(s + 1) % 3] - r.y[s]);
        EXPECT_LE(len, r.base + 1e-7);
      }
      EXPECT_NEAR(r.base, std::hypot(r.x[1] - r.x[0], r.y[1] - r.y[0]), 1e-7);
      std::vector<int32_t> v(3);
      std::memcpy(v.data(), reinterpret_cast<const uint8_t*>(&r) + 16, 12);
      std::sort(v.begin(), v.end());
      EXPECT_TRUE(seen.insert(v).second);
    }
    EXPECT_NEAR(sum, shoelace(pts), 1e-5) << name;
    END_SANMEN_CAL();
  }
}

TEST_F(Sanmen, RoundingAndTheEndOfACalculation) {
  face("     1#T", {{0, 0}, {3, 0}, {0, 1}});
  // Bases to 2 decimals rounded half up, heights to 1 decimal truncated.
  const uint8_t block[24] = {0, 0, 2, 1, 1, 2};
  int32_t n = 0;
  ASSERT_EQ(run("     1#T", &n, block), 0);
  ASSERT_EQ(n, 1);
  SANMEN_SAN_REC r = results(1)[0];
  EXPECT_DOUBLE_EQ(r.base, 3.16);              // sqrt(10) = 3.1623
  EXPECT_DOUBLE_EQ(r.height, 0.9);             // 3 / sqrt(10) = 0.9487
  EXPECT_DOUBLE_EQ(r.area, 1.5);
  double at164 = 0, at172 = 0;
  std::memcpy(&at164, reinterpret_cast<const uint8_t*>(&r) + 164, 8);
  std::memcpy(&at172, reinterpret_cast<const uint8_t*>(&r) + 172, 8);
  EXPECT_EQ(at164, r.base);
  EXPECT_EQ(at172, r.height);
  int32_t st = -1;
  GET_SANMEN_CALRSLT_SAN(edb, 2, &r, &st);
  EXPECT_EQ(st, y4sanmnc::kNoResult);
  END_SANMEN_CAL();
  GET_SANMEN_CALRSLT_SAN(edb, 1, &r, &st);
  EXPECT_EQ(st, y4sanmnc::kNoResult);
  // Outside a started calculation nothing is computed.
  SANMEN_CAL(edb, Name("     1#T").p(), block, 1, &n, &st);
  EXPECT_EQ(st, y4sanmnc::kNotStarted);
  EXPECT_EQ(n, 0);
}

TEST_F(Sanmen, Statuses) {
  face("     1#SQ", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
  face("     2#TWO", {{0, 0}, {5, 5}});
  face("     3#BOW", {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  face("     4#FLAT", {{0, 0}, {1, 0}, {2, 0}});
  int32_t n = -1;
  EXPECT_EQ(run("     1#SQ", &n), 0);  // the closing repeat of the first point is dropped
  EXPECT_EQ(n, 2);
  EXPECT_EQ(run("     9#NONE", &n), y4sanmnc::kUnknownParcel);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(run("", &n), y4sanmnc::kUnknownParcel);
  EXPECT_EQ(run("     2#TWO"), y4sanmnc::kTooFewPoints);
  EXPECT_EQ(run("     3#BOW"), y4sanmnc::kNotSimple);
  EXPECT_EQ(run("     4#FLAT"), y4sanmnc::kNotSimple);
  END_SANMEN_CAL();
}

TEST_F(Sanmen, AtMost2001Vertices) {
  for (int count : {2001, 2002}) {
    std::vector<Pt> pts;
    for (int i = 0; i < count; ++i) {
      const double t = 2 * M_PI * i / count;
      pts.push_back({100 * std::cos(t), 100 * std::sin(t)});
    }
    const std::string name = count == 2001 ? "     1#MAX" : "     2#OVER";
    face(name, pts);
    int32_t n = 0;
    const int32_t st = run(name, &n);
    if (count == 2001) {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(n, 1999);
    } else {
      EXPECT_EQ(st, y4sanmnc::kTooManyPoints);
    }
    END_SANMEN_CAL();
  }
}

}  // namespace
