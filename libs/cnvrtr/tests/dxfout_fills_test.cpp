// Filled areas (HATCH, SOLID, dot) and clothoids of the DXF writer,
// written into a captured buffer. Each version's group sequences are kept
// in tests/golden/dxfout_fills_groups_r12/r13/r14.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/result_codes.h"
#include "dxfout/clothoid.h"
#include "dxfout/fills.h"
#include "dxfout/output.h"
#include "qcore/clothoid.h"
#include "qcore/record.h"
#include "qortest/golden.h"
#include "tests/dxfout_support.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfout;

using cnvtest::pairs;

// Tells whether `run` stands in `g` as unbroken neighbours, so groups in the right order with
// another one between them do not count. An empty `run` is found in any list.
bool has_run(const std::vector<std::string>& g, const std::vector<std::string>& run) {
  // The bound adds to `i` rather than subtracting from `g.size()`: with unsigned sizes, a list
  // shorter than `run` would otherwise wrap round and be read past its end.
  for (size_t i = 0; i + run.size() <= g.size(); ++i)
    if (std::equal(run.begin(), run.end(), g.begin() + long(i))) return true;
  return false;
}

// Lays out one edge record: the kind as 16 bits at byte 0, then the doubles packed from byte 2
// without alignment. The third value of a circle, its radius, thus sits at byte 18. Unused bytes
// stay zero, and `v` must fit into kFillEdgeSize.
std::vector<uint8_t> edge(int16_t kind, std::vector<double> v) {
  std::vector<uint8_t> e(kFillEdgeSize, 0);
  qor::st_i16(e.data(), kind);
  for (size_t i = 0; i < v.size(); ++i) qor::st_f64(e.data() + 2 + 8 * i, v[i]);
  return e;
}

fill_rec fill() {
  fill_rec f{};
  f.pkd = PKD_FILL;
  f.layno = 1;
  f.vfno = 1;
  f.penno = 1;
  f.inkno = 3;
  return f;
}

// The start point stays at the origin; a test that needs another sets `sx` and `sy` itself. A
// radius of 0 stands for the straight end.
clothoid_rec clothoid(double A, double sr, double er, double ex, double ey) {
  clothoid_rec c{};
  c.pkd = PKD_CLOTHOID;
  c.layno = 1;
  c.vfno = 1;
  c.penno = 1;
  c.param = A;
  c.sr = sr;
  c.er = er;
  c.ex = ex;
  c.ey = ey;
  return c;
}

// Drives the writers into the captured `out`. The fixture is built anew for each test, so `logs`
// holds the takes of one test, and only the test that compares them at its end depends on their
// names and order.
class DxfFills : public cnvtest::DxfWriting {
 protected:
  // The groups written since the last call, kept for the version's golden file.
  std::vector<std::string> take(const std::string& name) {
    // Each group becomes "code=value". Integer values keep their padding to six places, which is
    // why the expected strings hold runs of spaces.
    std::vector<std::string> g = pairs(out);
    // Filed under the version set at this moment, so take() has to come before the next version()
    // call.
    std::string& log = logs[GETDXFVERSION()];
    log += "; " + name + "\n";
    for (const auto& p : g) log += p + "\n";
    out.clear();
    return g;
  }
  // A fill element of the drawing: its first record (no edge), then `edges`.
  int32_t add_fill(const std::vector<std::vector<uint8_t>>& edges) {
    shape s{};
    s.fill = fill();
    DB_EOF(dbcb);
    EXPECT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    const auto first = edge(0, {});
    DB_PUT(dbcb, first.data(), kFillEdgeSize);
    for (const auto& e : edges) DB_PUT(dbcb, e.data(), kFillEdgeSize);
    // The number returned is what read() takes to fetch the element again.
    return close_element();
  }

  std::map<int, std::string> logs;
};

TEST_F(DxfFills, HatchEdgesSolidsAndDotsPerVersion) {
  for (int v : {12, 13, 14}) {
    SCOPED_TRACE(v);
    version(v);
    int32_t rtn = 0;
    const fill_rec f = fill();
    PKD_FILL_PUTS(dbcb, f, 1, rtn);
    PKD_FILL_PUTM(dbcb, f, edge(4, {0, 0, 5}).data(), rtn);
    PKD_FILL_PUTE(dbcb, rtn);
    auto g = take("hatch of one circle of radius 5");
    EXPECT_EQ(g.front(), "0=HATCH");
    // A circle goes out as an arc edge over the full 0 to 360 degrees, flagged counter-clockwise
    // by 73.
    EXPECT_TRUE(has_run(g, {"93=     1", "72=     2", "10=0.000000", "20=0.000000", "40=5.000000",
                            "50=0.000000", "51=360.000000", "73=     1"}));
    // Clockwise from 90 to 0 degrees about the origin.
    PKD_FILL_PUTM(dbcb, f, edge(3, {0, 10, 10 * std::sqrt(0.5), 10 * std::sqrt(0.5), 10, 0}).data(), rtn);
    g = take("clockwise arc edge 90 to 0");
    // For a clockwise edge the angles are written mirrored, as 360 minus the angle: 90 becomes 270
    // and 0 becomes 360, with 73 at 0.
    EXPECT_TRUE(has_run(g, {"72=     2", "10=0.000000", "20=0.000000", "40=10.000000", "50=270.000000",
                            "51=360.000000", "73=     0"}));
    // Counter-clockwise from 45 to 135, and three points on a line: a line edge.
    const double h = 10 * std::sqrt(0.5);
    PKD_FILL_PUTM(dbcb, f, edge(3, {h, h, 0, 10, -h, h}).data(), rtn);
    // No circle passes through three points in line, so the edge runs from the first to the last
    // and the middle point (1, 1) is dropped.
    PKD_FILL_PUTM(dbcb, f, edge(3, {0, 0, 1, 1, 2, 2}).data(), rtn);
    PKD_FILL_PUTM(dbcb, f, edge(7, {1, 2, 3, 4}).data(), rtn);
    g = take("counter-clockwise arc 45 to 135, collinear arc, unknown kind");
    EXPECT_TRUE(has_run(g, {"50=45.000000", "51=135.000000", "73=     1", "72=     1", "10=0.000000",
                            "20=0.000000", "11=2.000000", "21=2.000000"}));
    // Seven groups for the arc and five for the line make 12, so the edge of kind 7 added nothing.
    EXPECT_EQ(g.size(), 12u);

    PKD_FILL_PUTS_SOLID(dbcb, rtn);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {2.0, 3.0}}) PKD_FILL_PUTM_SOLID(dbcb, f, x, y, rtn);
    PKD_FILL_PUTE_SOLID(dbcb, f, rtn);
    g = take("solid of three corners");
    // With three corners the last is given twice, as both 12/22 and 13/23.
    EXPECT_TRUE(has_run(g, {"10=0.000000", "20=0.000000", "11=4.000000", "21=0.000000", "12=2.000000",
                            "22=3.000000", "13=2.000000", "23=3.000000"}));
    // Starting again drops the corners of the solid before; otherwise (2, 3) would turn up as the
    // third corner here.
    PKD_FILL_PUTS_SOLID(dbcb, rtn);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 4.0}, {0.0, 4.0}, {9.0, 9.0}})
      PKD_FILL_PUTM_SOLID(dbcb, f, x, y, rtn);
    PKD_FILL_PUTE_SOLID(dbcb, f, rtn);
    g = take("solid of four corners (a fifth ignored)");
    // SOLID takes its corners in zigzag order, so the third and fourth change places: (0, 4) goes
    // out as 12/22 and (4, 4) as 13/23.
    EXPECT_TRUE(has_run(g, {"10=0.000000", "20=0.000000", "11=4.000000", "21=0.000000", "12=0.000000",
                            "22=4.000000", "13=4.000000", "23=4.000000"}));
    EXPECT_EQ(has_run(g, {"100=AcDbTrace"}), v > 12);

    PKD_FILL_PUT_DOT(dbcb, f, 10, 10, 2, rtn);
    g = take("dot of radius 2 at (10, 10)");
    if (v == 14) {
      EXPECT_EQ(g.front(), "0=LWPOLYLINE");
      // Two half circles (bulge 1) between x 9 and 11 make a ring of radius 1. Its line width of 2
      // covers 1 to either side, from the centre out to radius 2, which fills the dot.
      EXPECT_TRUE(has_run(g, {"100=AcDbPolyline", "90=     2", "70=     1", "43=2.000000", "10=9.000000",
                              "20=10.000000", "42=1.000000", "10=11.000000", "20=10.000000", "42=1.000000"}));
    } else {
      EXPECT_EQ(g.front(), "0=POLYLINE");
      EXPECT_TRUE(has_run(g, {"66=     1", "10=0.000000", "20=0.000000", "70=     1", "40=2.000000",
                              "41=2.000000", "0=VERTEX"}));
      EXPECT_TRUE(has_run(g, {"10=9.000000", "20=10.000000", "42=1.000000"}));
      // SEQEND is the last group in version 12; in 13 two more groups follow it.
      EXPECT_EQ(g[g.size() - (v == 12 ? 1 : 3)], "0=SEQEND");
    }
    EXPECT_EQ(rtn, 0);
  }
  for (int v : {12, 13, 14}) {
    if (v == 12) {  // (the HATCH is written in AC1014 only)
      // The hatch writers were called directly above and give a HATCH in this version too, so the
      // search begins at the first solid.
      const std::string rest = logs[v].substr(logs[v].find("; solid"));
      // The leading line break ties the match to a whole group code; without it "5=" would also be
      // found inside "75=".
      EXPECT_EQ(rest.find("\n5="), std::string::npos);
      EXPECT_EQ(rest.find("\n100="), std::string::npos);
    }
    qortest::expect_golden_file(std::string(CNVRTR_GOLDEN) + "/dxfout_fills_groups_r" + std::to_string(v) + ".txt",
                                logs[v]);
  }
}

// Group 93 counts only the edges that are written; a fill of no edge the
// writer knows gives no HATCH; the older versions write no fill.
TEST_F(DxfFills, FillElementCountsOnlyWrittenEdges) {
  // The unknown edge stands between known ones, so it must be skipped without ending the walk over
  // the edges.
  const int32_t both = add_fill({edge(2, {0, 0, 10, 0}), edge(9, {1, 1}), edge(2, {10, 0, 0, 10}),
                                 edge(2, {0, 10, 0, 0})});
  const int32_t none = add_fill({edge(9, {1, 1}), edge(0, {})});
  version(14);
  int32_t rtn = 0;
  shape s = read(both);
  EXPECT_TRUE(write_fill_entity(dbcb, s.fill, rtn));
  auto g = take("fill element with an edge of unknown kind");
  EXPECT_TRUE(has_run(g, {"93=     3", "72=     1"}));
  // Counts the edges really written, since a reader relies on 93 to know how many follow.
  int edges = 0;
  for (const auto& p : g) edges += p.rfind("72=", 0) == 0;
  EXPECT_EQ(edges, 3);
  s = read(none);
  EXPECT_FALSE(write_fill_entity(dbcb, s.fill, rtn));
  EXPECT_TRUE(take("no edge").empty());
  for (int v : {12, 13}) {
    version(v);
    s = read(both);
    EXPECT_FALSE(write_fill_entity(dbcb, s.fill, rtn));
    EXPECT_TRUE(out.empty());
  }
}

struct Pt {
  double x, y;
};

// Takes each 10 directly followed by a 20 as a point, whatever entity part it belongs to.
std::vector<Pt> points(const std::vector<std::string>& g) {
  std::vector<Pt> p;
  for (size_t i = 0; i + 1 < g.size(); ++i)
    if (g[i].rfind("10=", 0) == 0 && g[i + 1].rfind("20=", 0) == 0)
      p.push_back({std::stod(g[i].substr(3)), std::stod(g[i + 1].substr(3))});
  return p;
}

// A = 50 from the straight end to radius 100 runs 25 long; precision 6
// steps by 6.
TEST_F(DxfFills, ClothoidPointsAtLengthsOfTheStep) {
  double ex, ey, tau;
  // The length follows from A squared over the radius, 2500 / 100 = 25. Taking the end point from
  // the same function means the fit has nothing to turn or move, so points can be compared
  // directly.
  qor::clothoid_point_l(50, 1, 25, ex, ey, tau);
  const clothoid_rec c = clothoid(50, 0, 100, ex, ey);
  EXPECT_EQ(CLOTHOIDTOPOLYPOINTCOUNT(c, 6), 6);
  for (int v : {12, 14}) {
    version(v);
    int32_t rtn = 0;
    CHANGE_PKD_CLOTHOID(dbcb, c, 6, rtn);
    const auto g = take("clothoid A 50 to radius 100");
    // The older POLYLINE has a 10/20 pair of its own in its head, which would count as a seventh
    // point; the first eight groups are left out for that reason.
    const auto p = points(v == 14 ? g : std::vector<std::string>(g.begin() + 8, g.end()));
    ASSERT_EQ(p.size(), 6u) << v;
    const double lengths[] = {0, 6, 12, 18, 24, 25};
    for (int i = 0; i < 6; ++i) {
      double x, y;
      qor::clothoid_point_l(50, 1, lengths[i], x, y, tau);
      EXPECT_NEAR(p[size_t(i)].x, x, 2e-6) << i;  // six decimals written
      EXPECT_NEAR(p[size_t(i)].y, y, 2e-6) << i;
    }
    if (v == 14) {
      EXPECT_TRUE(has_run(g, {"90=     6"}));
    }
  }
  // A whole multiple of the step: the last step and the end both written.
  qor::clothoid_point_l(50, 1, 24, ex, ey, tau);
  // Radius 2500 / 24 gives length 24: points at 0, 6, 12, 18 and 24, then the end at 24 once more,
  // make 6.
  EXPECT_EQ(CLOTHOIDTOPOLYPOINTCOUNT(clothoid(50, 0, 50.0 * 50 / 24, ex, ey), 6), 6);
}

// Fitted to the element's points: turned, mirrored by radii of opposite
// sign, run from the end of the smaller radius back.
TEST_F(DxfFills, ClothoidFittedToItsPoints) {
  version(14);
  // The distance between the ends need not suit the curve: the second case is 25 long by its
  // parameter, but its ends lie about 22.4 apart. Both must still be met.
  struct Case {
    double A, sr, er, sx, sy, ex, ey;
  } cases[] = {{50, 0, 100, 10, 20, 10, 45}, {50, 100, 0, 0, 0, 20, -10}, {-50, -200, 100, 5, 5, 30, 5},
               {80, 300, 150, 0, 0, -20, 10}};
  for (const auto& k : cases) {
    clothoid_rec c = clothoid(k.A, k.sr, k.er, k.ex, k.ey);
    c.sx = k.sx, c.sy = k.sy;
    int32_t rtn = 0;
    CHANGE_PKD_CLOTHOID(dbcb, c, 6, rtn);
    const auto p = points(take("fitted"));
    ASSERT_GE(p.size(), 2u);
    EXPECT_NEAR(p.front().x, k.sx, 1e-6);
    EXPECT_NEAR(p.front().y, k.sy, 1e-6);
    EXPECT_NEAR(p.back().x, k.ex, 1e-6);
    EXPECT_NEAR(p.back().y, k.ey, 1e-6);
    // LWPOLYLINE states its number of vertices ahead of them, so the count has to agree with the
    // points written.
    EXPECT_EQ(int32_t(p.size()), CLOTHOIDTOPOLYPOINTCOUNT(c, 6));
  }
}

// No length, no parameter, both ends on one point, or a precision that
// would step by nothing: a finite polyline, never a division by zero.
TEST_F(DxfFills, DegenerateClothoidsEnd) {
  version(14);
  // A `count` of 0 is no expected result; it marks the cases that are only held to a lower bound.
  // The others fall back to the two end points.
  struct Case {
    double A, sr, er, ex, ey;
    int16_t seido;
    int32_t count;
  } cases[] = {{0, 0, 100, 10, 0, 6, 2},     {50, 0, 0, 10, 0, 6, 2},     {50, 100, 100, 10, 0, 6, 2},
               {50, 0, 100, 0, 0, 6, 2},      {50, 0, 100, 24.9, 1, 18, 0}, {50, 0, 100, 24.9, 1, 32767, 0},
               {1e-6, 0, 100, 10, 0, 6, 2}};
  for (const auto& k : cases) {
    const clothoid_rec c = clothoid(k.A, k.sr, k.er, k.ex, k.ey);
    const int32_t n = CLOTHOIDTOPOLYPOINTCOUNT(c, k.seido);
    if (k.count) {
      EXPECT_EQ(n, k.count) << k.A << " " << k.sr << " " << k.er;
    } else {
      // 25 / 0.5 gives about 50 steps, so 40 leaves room for the exact length.
      EXPECT_GT(n, 40);  // the finest step, 0.5, over about 25
    }
    int32_t rtn = 0;
    CHANGE_PKD_CLOTHOID(dbcb, c, k.seido, rtn);
    const auto p = points(take("degenerate"));
    EXPECT_EQ(int32_t(p.size()), n);
    // std::stod also reads "nan" and "inf", so a bad coordinate gets as far as this check.
    for (const auto& q : p) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  }
}

}  // namespace
