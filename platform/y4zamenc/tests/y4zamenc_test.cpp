// The coordinate-area calculation on faces filed in a temporary entity and
// figure database: boundary order, sides, the double area against a
// shoelace sum written here, the rounded area, the statuses and the limit
// of 2001 vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "entity_fixture.h"
#include "qortest/cadastral.h"
#include "qortest/polygon_area.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4zamenc/y4zamenc.h"

namespace {

using enttest::Name;

struct Pt {
  double x, y;
};

// Twice the area, the textbook way: sum of x_i * y_(i+1) - x_(i+1) * y_i.
double shoelace2(const std::vector<Pt>& p) { return qortest::twice_area(p); }

class Zamen : public enttest::EntityStoreTest {
 protected:
  // Points named " <number>#P<number>" and the face entity over them.
  void face(const std::string& name, const std::vector<Pt>& pts, int32_t first_number = 1) {
    qortest::cadastral::file_numbered_face(edb, name, pts, first_number);
  }
  int32_t run(const std::string& name, int32_t* count = nullptr) {
    STT_ZAMEN_CAL();
    int32_t n = -1, status = -1;
    ZAMEN_CAL(edb, Name(name).p(), cond, 2, &n, &status);
    if (count != nullptr) *count = n;
    return status;
  }
  // Distances to 3 decimals rounded half up; areas to 2 decimals truncated.
  uint8_t cond[21] = {3, 1, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 0};
};

TEST_F(Zamen, ResultsInBoundaryOrderAgainstTheShoelaceSum) {
  const std::vector<Pt> pts = {{100000.125, 50000.5},  {100010.125, 50000.5},
                               {100014.5, 50012.375},  {100010.125, 50020.5},
                               {100000.125, 50020.25}};
  face("    10#7-1", pts, 21);
  int32_t n = 0;
  ASSERT_EQ(run("    10#7-1", &n), 0);
  ASSERT_EQ(n, 5);
  for (int32_t i = 1; i <= n; ++i) {
    ZAMEN_PNT_REC p{};
    int32_t st = -1;
    GET_ZAMEN_CALRSLT_PNT(edb, i, &p, &st);
    ASSERT_EQ(st, 0);
    const Pt& a = pts[size_t(i - 1)];
    const Pt& b = pts[size_t(i % n)];
    EXPECT_EQ(p.coord.x, a.x);
    EXPECT_EQ(p.coord.y, a.y);
    const std::string want = "    " + std::to_string(20 + i) + "#P" + std::to_string(20 + i);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p.name + 1), p.name[0]), want);
    ZAMEN_LINE_REC l{};
    GET_ZAMEN_CALRSLT_LINE(i, &l, &st);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(l.distance, std::hypot(b.x - a.x, b.y - a.y), 0.0005);
    double dir = std::atan2(b.y - a.y, b.x - a.x);
    if (dir < 0) dir += 2 * M_PI;
    EXPECT_NEAR(l.direction, dir, 1e-12);
  }
  double area = 0, dbl = 0, tsubo = 0;
  GET_ZAMEN_CALRSLT_MEN(&area, &dbl, &tsubo);
  EXPECT_NEAR(dbl, shoelace2(pts), 1e-6);
  EXPECT_EQ(area, std::trunc(shoelace2(pts) * 0.5 * 100) / 100);
  int32_t st = -1;
  ZAMEN_PNT_REC p{};
  GET_ZAMEN_CALRSLT_PNT(edb, 6, &p, &st);
  EXPECT_EQ(st, y4zamenc::kNoResult);
  END_ZAMEN_CAL();
  GET_ZAMEN_CALRSLT_PNT(edb, 1, &p, &st);
  EXPECT_EQ(st, y4zamenc::kNoResult);
}

TEST_F(Zamen, UnknownNamesAndFacesOfTooFewPoints) {
  face("     1#SQ", {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  face("     2#TWO", {{0, 0}, {5, 5}}, 10);
  file(1, 1, 1, "     3#PT");
  EXPECT_EQ(run("     9#NONE"), y4zamenc::kUnknownParcel);
  EXPECT_EQ(run(""), y4zamenc::kUnknownParcel);
  EXPECT_EQ(run("     3#PT"), y4zamenc::kUnknownParcel);
  EXPECT_EQ(run("     2#TWO"), y4zamenc::kTooFewPoints);
  int32_t n = -1;
  EXPECT_EQ(run("     1#SQ", &n), 0);
  EXPECT_EQ(n, 4);
  // A failed calculation leaves no results of the one before.
  EXPECT_NE(run("     9#NONE", &n), 0);
  EXPECT_EQ(n, 0);
  double area = 1, dbl = 1, tsubo = 1;
  GET_ZAMEN_CALRSLT_MEN(&area, &dbl, &tsubo);
  EXPECT_EQ(dbl, 0);
}

TEST_F(Zamen, AtMost2001Vertices) {
  // A regular polygon of 2001 and one of 2002 vertices.
  for (int count : {2001, 2002}) {
    std::vector<Pt> pts;
    for (int i = 0; i < count; ++i) {
      const double t = 2 * M_PI * i / count;
      pts.push_back({100 * std::cos(t), 100 * std::sin(t)});
    }
    const std::string name = count == 2001 ? "     1#MAX" : "     2#OVER";
    face(name, pts, count == 2001 ? 1 : 3000);
    int32_t n = 0;
    const int32_t st = run(name, &n);
    if (count == 2001) {
      ASSERT_EQ(st, 0);
      EXPECT_EQ(n, 2001);
      double area = 0, dbl = 0, tsubo = 0;
      GET_ZAMEN_CALRSLT_MEN(&area, &dbl, &tsubo);
      EXPECT_NEAR(dbl, shoelace2(pts), 1e-6);
    } else {
      EXPECT_EQ(st, y4zamenc::kTooManyPoints);
    }
  }
}

}  // namespace
