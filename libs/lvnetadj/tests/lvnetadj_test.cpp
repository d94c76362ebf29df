// LVNETADJ in process over levelling networks filed into the tables: the
// adjustment against an independent least-squares solution, single routes,
// the stops of the run, the leg table and the provisional-height table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lv_fixture.h"

#ifdef LVNET_HAVE_LAPACK
#include "qortest/wlsq.h"
#endif

namespace {

using lvnet::g;
using qor::PStr;
using lvtest::LvData;
using lvtest::LvTest;
constexpr int kH = lvnet::kH;

// Whether the report (UTF-8) holds a text (a code page 932 literal).
bool has(const std::string& text, const char* cp932) {
  return text.find(qor::cp932_to_utf8(cp932)) != std::string::npos;
}

#ifdef LVNET_HAVE_LAPACK
// The junction heights by weighted least squares from the route height
// differences of the run's route table: x and MH.
std::vector<double> reference(double* mh) {
  const int R = g.R, K = g.K;
  std::vector<std::vector<double>> A(size_t(R), std::vector<double>(size_t(K), 0.0));
  std::vector<double> l, p;
  for (int r = 1; r <= R; ++r) {
    const trnet::NET_ROUTE& rt = g.rt[r];
    const trnet::NET_POINT &s = g.pt[rt.start], &e = g.pt[rt.end];
    // Observed height difference of the route as the second pass reduced it.
    double rhs = rt.l[kH] + (e.appr[kH] - s.appr[kH]);
    if (s.state == trnet::kGiven)
      rhs += s.appr[kH];
    else
      A[size_t(r - 1)][size_t(rt.start - g.G - 1)] -= 1;
    if (e.state == trnet::kGiven)
      rhs -= e.appr[kH];
    else
      A[size_t(r - 1)][size_t(rt.end - g.G - 1)] += 1;
    l.push_back(rhs);
    p.push_back(1000.0 / rt.length);
  }
  return qortest::weighted_lsq(A, l, p, mh);
}

// Networks: the five-route network (three degrees of freedom) and one with
// a single junction and two routes (nr = nj + 1, one degree of freedom).
struct NetCase {
  const char* what;
  void (*build)(LvData&);
  int junctions, routes;
};
class LvNetwork : public LvTest, public ::testing::WithParamInterface<NetCase> {};

const NetCase kNetCases[] = {
      {"five routes", lvtest::five_route_network, 2, 5},
    {"one degree of freedom",
       [](LvData& n) {
         n.point(1, "K1", 50.0, true, 0, 0);
         n.point(2, "K2", 52.0, true, 0, 2000);
         n.point(9, "J", 51.2, true, 1000, 1000);
         n.point(11, "P1", 50.6);
         n.point(12, "P2", 51.7);
         n.known = {1, 2};
         n.lroutes = {{1, "東", {1, 11, 9}}, {2, "西", {2, 12, 9}}};
         n.leg(1, 11, 500, 0.004);
         n.leg(11, 9, 700);
         n.leg(2, 12, 400, -0.002);
         n.leg(12, 9, 900);
       },
       1, 2},
};

TEST_P(LvNetwork, EqualsWeightedLeastSquares) {
  const NetCase& c = GetParam();
  {
    c.build(d);
    d.file();
    ASSERT_EQ(d.run_lv(1), 0) << d.shown();
    ASSERT_EQ(g.K, c.junctions);
    ASSERT_EQ(g.R, c.routes);
    double mh = 0;
    const std::vector<double> x = reference(&mh);
    for (int j = 1; j <= g.K; ++j) EXPECT_NEAR(g.pt[g.G + j].corr[kH], x[size_t(j - 1)], 1e-9);
    EXPECT_NEAR(lvnet::MH(), mh, 1e-9);
    EXPECT_GT(mh, 0.0);
    EXPECT_DOUBLE_EQ(d.item<double>(39, 1), lvnet::MH());
    // Junction entities carry the adjusted heights, flagged.
    for (int j = 1; j <= g.K; ++j) {
      double h = 0;
      int16_t flag = 0;
      ASSERT_TRUE(d.entity_height(g.pt[g.G + j].number, &h, &flag));
      EXPECT_DOUBLE_EQ(h, g.pt[g.G + j].corr[kH]);
      EXPECT_EQ(flag, 1);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Networks, LvNetwork, ::testing::ValuesIn(kNetCases));
#endif

TEST_F(LvTest, NetworkRegistersOnlyEntitiesAndPrintsEverything) {
  lvtest::five_route_network(d);
  d.file();
  ASSERT_EQ(d.run_lv(12), 0) << d.shown();
  double h = 0;
  EXPECT_TRUE(d.entity_height(201, &h));   // B1 is an entity
  EXPECT_NEAR(h, 104.2, 0.01);
  EXPECT_FALSE(d.entity_height(101, &h));  // A1 is not
  const std::string list = d.list_text();
  // Print mode 12 acts as 2: no title page and no known-start list.
  EXPECT_FALSE(has(list, "観　測　方　程　式"));
  EXPECT_FALSE(has(list, "＜　与　件　＞"));
  EXPECT_TRUE(has(list, "A1"));
  EXPECT_TRUE(has(list, "比高偏差の許容値"));
}

// A single route of four flat legs of 500 m, 0.200 m each, accuracy flag
// 3: T = 0.350 m; the end height sets the closure.
struct SingleCase {
  double end_height;
  double closure;
  bool over;
  bool entities;
};
class LvSingle : public LvTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(LvSingle, ClosureAndTolerance) {
  const SingleCase& c = GetParam();
  {
    d.kind = 1;
    d.accuracy_flag = 3;
    d.point(1, "S", 100.0, true, 0, 0);
    d.point(2, "E", c.end_height, true, 0, 2000);
    for (int i = 1; i <= 3; ++i) d.point(10 + i, "P" + std::to_string(i), 0, c.entities, 0, 500.0 * i);
    d.known = {1, 2};
    d.flat_route({1, "単路線", {1, 11, 12, 13, 2}}, 500.0, 0.2);
    d.file();
    ASSERT_EQ(d.run_lv(1), 0) << d.shown();
    EXPECT_NEAR(-g.rt[1].v[kH], c.closure, 1e-9);
    if (c.closure == 0.0) {
      EXPECT_NEAR(lvnet::MH(), 0.0, 1e-12);
      for (int i = 1; i <= 3; ++i) {
        double h = 0;
        ASSERT_TRUE(d.entity_height(10 + i, &h));
        EXPECT_NEAR(h, 100.0 + 0.2 * i, 1e-9);
      }
    }
    const std::string list = d.list_text();
    EXPECT_TRUE(has(list, "20cm+15cmΣS/√N"));
    EXPECT_TRUE(has(list, "標高の閉合差の許容値    0.350")) << list;
    EXPECT_EQ(has(list, "制限オーバー"), c.over) << list;
  }
}
INSTANTIATE_TEST_SUITE_P(Closures, LvSingle,
                         ::testing::Values(SingleCase{100.800, 0.0, false, true},
                                           SingleCase{100.450, 0.350, false, false},
                                           SingleCase{100.449, 0.351, true, false}));

// A single route whose end is no known point has nothing to close on: the
// run stops with the route-count message instead of distributing a closure
// against a zero height and writing an infinite MH.
TEST_F(LvTest, SingleRouteToAnUnknownEndStops) {
  d.kind = 1;
  d.accuracy_flag = 3;
  d.point(1, "S", 100.0, true, 0, 0);
  d.point(2, "E", 0.0, true, 0, 2000);
  for (int i = 1; i <= 3; ++i) d.point(10 + i, "P" + std::to_string(i), 0, true, 0, 500.0 * i);
  d.known = {1};
  d.flat_route({1, "単路線", {1, 11, 12, 13, 2}}, 500.0, 0.2);
  d.file();
  EXPECT_EQ(d.run_lv(1), 1);
  EXPECT_TRUE(LvData::shows("路線データの数が足りません｡")) << LvData::shown();
  EXPECT_EQ(d.item<double>(39, 1), 0.0);
  double h = 0;
  ASSERT_TRUE(d.entity_height(12, &h));
  EXPECT_EQ(h, 0.0);  // nothing registered
}

TEST(LvTolerance, ByKindAndFlag) {
  struct Case {
    int32_t kind;
    uint8_t flag;
    double length;
    int32_t legs;
    double t;
  } cases[] = {
      {1, 3, 2000.0, 4, 0.350}, {1, 1, 2000.0, 4, 0.500}, {1, 3, 1000.0, 1, 0.350},
      {1, 0, 1234.0, 3, 0.413}, {2, 3, 5000.0, 9, 0.300},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(lvnet::tolerance(c.kind, c.flag, c.length, c.legs), c.t) << c.length;
}

// Runs that stop: the message, result 1, nothing written.
struct StopCase {
  const char* what;
  void (*build)(LvData&);
  const char* message;  // code page 932
};
class LvStop : public LvTest, public ::testing::WithParamInterface<StopCase> {};

const StopCase kStops[] = {
      {"no known points", [](LvData& n) { n.known.clear(); }, "与点デ－タの数が０個です。"},
      {"zero-length route",
       [](LvData& n) {
         n.legs.erase(n.legs.begin(), n.legs.begin() + 2);
       },
       "路線名第一路線：路線長がゼロです。"},
      {"calculation kind 3", [](LvData& n) { n.kind = 3; }, "計算区分の指定が正しくありません。"},
      {"no junction",
       [](LvData& n) {
         n.lroutes.resize(1);
         n.lroutes[0].pts = {1, 101, 2};
         n.leg(101, 2, 300.0);
       },
       "交点の数が０個です｡"},
      {"too few routes", [](LvData& n) { n.lroutes.resize(1); }, "路線データの数が足りません｡"},
      {"angle correction out of range",
       [](LvData& n) {
         // Reciprocal records of 2 m, each with 3 m of instrument height
         // over the target: the sine argument of the correction is 3.
         n.legs[0] = {1, 101, 2.0, 0.0, 3.0, 0.0, false};
         n.legs.push_back({101, 1, 2.0, 0.0, 3.0, 0.0, false});
       },
       "路線名第一路線：高低角の補正が計算できません。"},
      {"101 known points",
       [](LvData& n) {
         for (int i = 0; i < 101; ++i) {
           n.point(1000 + i, "G" + std::to_string(i), 0.0);
           n.known.push_back(1000 + i);
         }
       },
       "与点の数が制限を越えました｡"},
      {"101 routes",
       [](LvData& n) {
         for (int i = 0; i < 96; ++i) {
           n.point(2000 + i, "X" + std::to_string(i), 101.0);
           n.lroutes.push_back({100 + i, "追加", {1, 2000 + i, 10}});
           n.leg(1, 2000 + i, 100.0);
         }
       },
       "路線の数が制限を越えました｡"},
      {"101 points with the junctions",
       [](LvData& n) {
         n.lroutes.resize(2);  // three known points and J1
         for (int i = 0; i < 97; ++i) {
           n.point(3000 + i, "Y" + std::to_string(i), 101.0);
           n.lroutes.push_back({100 + i, "追加", {1, 3000 + i}});
           n.leg(1, 3000 + i, 100.0);
         }
       },
       "交点の数が制限を越えました｡"},
      {"101 entries in a route",
       [](LvData& n) {
         std::vector<int>& pts = n.lroutes[0].pts;
         for (int i = 0; i < 97; ++i) pts.insert(pts.end() - 1, 4000 + i);
         for (int i = 0; i < 97; ++i) n.point(4000 + i, "Z" + std::to_string(i), 101.0);
       },
       "路線名第一路線：視準点の数が制限を越えました。"},
};

TEST_P(LvStop, MessageAndNothingWritten) {
  const StopCase& c = GetParam();
  {
    lvtest::five_route_network(d);
    c.build(d);
    d.file();
    EXPECT_EQ(d.run_lv(1), 1);
    EXPECT_TRUE(LvData::shows(c.message)) << LvData::shown();
    EXPECT_EQ(d.item<double>(39, 1), 0.0);
    EXPECT_EQ(d.list_text(), "");
    double h = 0;
    ASSERT_TRUE(d.entity_height(10, &h));
    EXPECT_EQ(h, 0.0);
  }
}
INSTANTIATE_TEST_SUITE_P(Stops, LvStop, ::testing::ValuesIn(kStops));

// The leg table: reciprocal, one-sided and coordinate legs.
TEST_F(LvTest, LegObservations) {
  d.point(1, "A", 10.0, true, 0, 0);
  d.point(2, "B", 20.0, true, 300, 400);
  d.point(3, "C", 0.0);
  d.point(4, "D", 0.0);
  d.point(5, "E", 0.0);
  d.known = {1, 2};
  const double a30 = 30.0 / 648000.0 * trvtest::kPi;
  d.legs = {
      {3, 4, 800.0, 120.0, 1.5, 1.5},               // reciprocal, equal heights
      {4, 5, 600.0, -45.0, 1.4, 1.7, false},        // forward only
      {5, 3, 700.0, 30.0, 1.6, 1.3, true, false},   // reverse only
      {1, 2, 999.0, 0.0, 1.5, 1.5},                 // both ends with coordinates
  };
  d.file();
  d.open_run();
  lvnet::SET_MARM_LV();
  trnet::HENSIN_TBL_OPEN();
  struct Case {
    int from, to;
    double dist, angle, inst, target;
    int32_t status;
  } cases[] = {
      {3, 4, 800.0, 120.0 / 648000.0 * trvtest::kPi, 1.5, 1.5, 0},
      {4, 5, 600.0, -45.0 / 648000.0 * trvtest::kPi, 1.4, 1.7, 1},
      // The reverse record stores the angle from E back to C, -30″.
      {5, 3, 0.0, -a30, 0.0, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    double dist = -1, angle = -1, inst = -1, target = -1;
    int32_t st = -1;
    bool bad = true;
    lvnet::LNG_SERCH_KOU(PStr(d.enm_text(c.from)).raw(), PStr(d.enm_text(c.to)).raw(), &dist,
                         &angle, &inst, &target, &st, &bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(st, c.status);
    EXPECT_NEAR(dist, c.dist, 1e-9);
    EXPECT_NEAR(angle, c.angle, 1e-12);
    EXPECT_NEAR(inst, c.inst, 1e-12);
    EXPECT_NEAR(target, c.target, 1e-12);
  }
  // A and B are entities: the distance is the reduced plane distance of
  // their coordinates (500 m), not the 999 m of the table.
  double dist = 0, angle = 0, inst = 0, target = 0;
  int32_t st = -1;
  bool bad = false;
  lvnet::LNG_SERCH_KOU(PStr(d.enm_text(1)).raw(), PStr(d.enm_text(2)).raw(), &dist, &angle, &inst,
                       &target, &st, &bad);
  EXPECT_NEAR(dist, 500.0, 0.1);
  EXPECT_NE(dist, 500.0);
  trnet::HENSIN_TBL_CLOSE();
}

// An instrument set up off the fore point (its "++1" eccentric station):
// the pair's height offset goes to the heights measured at that point.
TEST_F(LvTest, EccentricForePoint) {
  // The tables keep numbers; the eccentric station is an entity of its own.
  d.point(1, "B", 0.0);
  d.point(2, "F", 0.0, true);
  d.point(3, "R", 0.0, true);
  d.point(4, "F++1", 0.0, true);
  d.legs = {{1, 2, 400.0, 60.0, 1.5, 1.5}};
  d.file_points();
  d.file_legs();
  const std::string f = d.enm_text(2), ecc = d.enm_text(4);
  RDB_TABLE_BLOCK dist{}, ang{};
  RDB_HORI_KYORI_OPEN(&dist, &ang);
  RDB_HORI_PUT(&ang, PStr(ecc).raw(), PStr(d.enm_text(3)).raw(), PStr(f).raw(), 10.0);
  // 5 m to the eccentric station, 0.400 m higher (zenith angles).
  const double z = 324000.0 - std::round(std::atan(0.4 / 5.0) * 648000.0 / trvtest::kPi);
  RDB_KYORI_PUT(&dist, PStr(f).raw(), PStr(ecc).raw(), LvData::packed_sec(z), 5.0, 1.5, 1.5, 0,
                5.0, 1.0);
  RDB_KYORI_PUT(&dist, PStr(ecc).raw(), PStr(f).raw(), LvData::packed_sec(648000.0 - z), 5.0,
                1.5, 1.5, 0, 5.0, 1.0);
  RDB_HORI_KYORI_CLOSE(&dist, &ang);
  d.file_sheet();
  d.open_run();
  lvnet::SET_MARM_LV();
  ASSERT_TRUE(trnet::HENSIN_TBL_OPEN());
  ASSERT_EQ(trnet::hensin_count(), 1);
  double dh = 0;
  trnet::HENSIN_DH_SET(PStr(f).raw(), &dh);
  EXPECT_NEAR(dh, 0.4, 0.01);
  double dist_out = 0, angle = 0, inst = 0, target = 0;
  int32_t st = -1;
  bool bad = true;
  lvnet::LNG_SERCH_KOU(PStr(d.enm_text(1)).raw(), PStr(f).raw(), &dist_out, &angle, &inst,
                       &target, &st, &bad);
  EXPECT_FALSE(bad);
  EXPECT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(dist_out, 400.0);
  EXPECT_DOUBLE_EQ(inst, 1.5);
  EXPECT_NEAR(target, 1.5 + dh, 1e-12);
  trnet::HENSIN_TBL_CLOSE();
}

TEST(LvHosei, Correction) {
  double c = 1;
  EXPECT_TRUE(lvnet::HOSEI_CAL(0, 0, 0.1, 0.1, 1.5, 1.4, 1.2, 1.3, &c));
  EXPECT_EQ(c, 0.0);
  // Equal instrument and target heights on both ends.
  EXPECT_TRUE(lvnet::HOSEI_CAL(500, 500, 0.01, -0.01, 1.5, 1.5, 1.5, 1.5, &c));
  EXPECT_EQ(c, 0.0);
  // The forward slope missing: the same size from the reverse, opposite sign.
  double c1 = 0, c2 = 0;
  EXPECT_TRUE(lvnet::HOSEI_CAL(500, 400, 0, 0, 1.6, 1.5, 1.4, 1.5, &c1));
  EXPECT_TRUE(lvnet::HOSEI_CAL(0, 500, 0, 0, 1.6, 1.5, 1.4, 1.5, &c2));
  EXPECT_NEAR(c1, -c2, 1e-12);
  EXPECT_NEAR(c1, 0.2 / 500, 5e-6);  // within the whole-second rounding
  // |x| reaches 1: no value, no NaN.
  EXPECT_FALSE(lvnet::HOSEI_CAL(1.0, 1.0, 0, 0, 2.0, 0.0, 1.0, 0.0, &c));
  EXPECT_EQ(c, 0.0);
}

TEST_F(LvTest, ProvisionalHeightTableFull) {
  d.open_run();
  lvnet::KARIH_START();
  for (int32_t n = 1; n <= lvnet::kMaxProvisional; ++n) lvnet::PUTHYOKO(n, n * 0.5);
  lvnet::PUTHYOKO(7, 3.25);  // replaces
  EXPECT_FALSE(trnet::failed());
  lvnet::PUTHYOKO(lvnet::kMaxProvisional + 1, 1.0);
  EXPECT_TRUE(trnet::failed());
  EXPECT_TRUE(LvData::shows("仮標高の数が制限を越えました｡"));
  double h = -1;
  lvnet::GETHYOKO(7, &h);
  EXPECT_EQ(h, 3.25);
  lvnet::GETHYOKO(lvnet::kMaxProvisional, &h);
  EXPECT_EQ(h, lvnet::kMaxProvisional * 0.5);
  lvnet::GETHYOKO(lvnet::kMaxProvisional + 1, &h);
  EXPECT_EQ(h, 0.0);
  lvnet::KARIH_END();
}

}  // namespace
