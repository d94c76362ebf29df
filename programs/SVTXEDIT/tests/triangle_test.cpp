// The two values of a parcel's triangles from the triangle-area library,
// on a parcel filed in a temporary entity and figure database linked to
// the editor's block: the bases times heights halved sum to the parcel's
// shoelace area, every calculation is ended, and a failed one is reported
// with both values 0 instead of the caller's old ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "entity_fixture.h"
#include "framework/framework.h"
#include "svtxedit.h"
#include "y4appkit/figures.h"
#include "y4sanmnc/y4sanmnc.h"

namespace {

struct Pt {
  double x, y;
};

class TriangleValues : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "d.qdb"));
    EFADB_LNK(EDB);
    // Page 3 of the conditions: value 1 (bases) at 12/13 and value 2
    // (heights) at 10/11, 8 decimals rounded half up.
    uint8_t page3[26] = {}, items[6] = {};
    page3[12] = 8;
    page3[13] = 1;
    page3[10] = 8;
    page3[11] = 1;
    MENKSN_JKN_PUT(page3, items);
  }
  void TearDown() override {
    EFADB_UNLNK(EDB);
    nubex::unregister_server("ELMSRV");
    nubex::reset_process_state();
  }
  // The parcel face named "<number>#<number>" over points of its own.
  void parcel(int32_t number, const std::vector<Pt>& pts) {
    std::vector<int32_t> ps;
    for (const Pt& p : pts) {
      COD_REC c{};
      c.x = p.x;
      c.y = p.y;
      int32_t n = 0;
      WT_FDB_PNT(EDB, &n, &c);
      ps.push_back(n);
    }
    int32_t face = 0;
    WTS_FDB_MENP(EDB, &face);
    for (int32_t p : ps) WTM_FDB_MENP(EDB, p);
    WTE_FDB_MENP(EDB);
    char nm[41];
    std::snprintf(nm, sizeof nm, "%6d#%d", number, number);
    enttest::Name n(nm);
    int32_t id = 0;
    PUT_EDB_INFORMATION(EDB, 4, 37, face, -1, 0, n.p(), &id);
    ASSERT_GT(id, 0);
  }

  qortest::TempWorkspace ws;
};

TEST_F(TriangleValues, BasesTimesHeightsSumToTheShoelaceArea) {
  const std::vector<Pt> pts = {{50000, 20000},    {50000, 20020.5}, {50005.25, 20020.5},
                               {50005.25, 20005}, {50015, 20005},   {50015, 20000}};
  parcel(7, pts);
  long double s = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Pt& a = pts[i];
    const Pt& b = pts[(i + 1) % pts.size()];
    s += (long double)(a.x - pts[0].x) * (b.y - pts[0].y) -
         (long double)(b.x - pts[0].x) * (a.y - pts[0].y);
  }
  const double shoelace = double(std::fabs(s) / 2);
  double sum = 0;
  for (int16_t t = 1; t <= 4; ++t) {
    double base = -1, height = -1;
    ASSERT_EQ(svtx::READ2SAN_RORC(7, t, &base, &height), 0) << t;
    EXPECT_GT(base, 0);
    EXPECT_GT(height, 0);
    sum += base * height / 2;
    // The calculation was ended: no result is left to fetch.
    SANMEN_SAN_REC r{};
    int32_t st = -1;
    GET_SANMEN_CALRSLT_SAN(EDB, 1, &r, &st);
    EXPECT_EQ(st, y4sanmnc::kNoResult);
  }
  EXPECT_NEAR(sum, shoelace, 1e-5);

  // The texts of the values, by the same digits.
  double base = 0, height = 0;
  ASSERT_EQ(svtx::READ2SAN_RORC(7, 1, &base, &height), 0);
  uint8_t t1[81] = {}, t2[81] = {};
  svtx::CHG_STR_FOR_SAN(base, height, t1, t2);
  EXPECT_NE(std::string(reinterpret_cast<char*>(t1 + 1), t1[0]).find('.'), std::string::npos);
}

TEST_F(TriangleValues, AFailureIsReportedAndLeavesNoOldValues) {
  parcel(7, {{0, 0}, {4, 0}, {0, 3}});
  double base = 5, height = 5;
  EXPECT_EQ(svtx::READ2SAN_RORC(99, 1, &base, &height), y4sanmnc::kUnknownParcel);
  EXPECT_EQ(base, 0);
  EXPECT_EQ(height, 0);
  base = height = 5;
  EXPECT_EQ(svtx::READ2SAN_RORC(7, 2, &base, &height), y4sanmnc::kNoResult);
  EXPECT_EQ(base, 0);
  EXPECT_EQ(height, 0);
  ASSERT_EQ(svtx::READ2SAN_RORC(7, 1, &base, &height), 0);
  EXPECT_DOUBLE_EQ(base, 5);
  EXPECT_DOUBLE_EQ(height, 2.4);
}

TEST_F(TriangleValues, TheLeaderOfATriangleStartsAtItsCentroid) {
  parcel(7, {{0, 0}, {4, 0}, {0, 3}});
  double base = 0, height = 0, centre[2] = {-1, -1};
  ASSERT_EQ(svtx::READ2SAN_RORC(7, 1, &base, &height, &centre), 0);
  EXPECT_DOUBLE_EQ(centre[0], 4.0 / 3);
  EXPECT_DOUBLE_EQ(centre[1], 1.0);
  // No triangle, no centre: the caller's value stays.
  centre[0] = centre[1] = -1;
  EXPECT_NE(svtx::READ2SAN_RORC(7, 2, &base, &height, &centre), 0);
  EXPECT_EQ(centre[0], -1);
}

}  // namespace
