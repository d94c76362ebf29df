// DXF hatch boundaries, bulge arcs, splines and NURBS: the arithmetic of
// bulges, arc edges and knot checks as case tables, and small "HATCH" and
// "SPLINE" entities read into a drawing, their fills and contour vertices
// read back record by record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "dxfin_support.h"
#include "fixture.h"
#include "core/logfile.h"
#include "core/shape_io.h"
#include "dxfin/bulge.h"
#include "dxfin/driver.h"
#include "dxfin/fill_edges.h"
#include "dxfin/fillbuf.h"
#include "dxfin/hatch.h"
#include "dxfin/nurbs.h"
#include "dxfin/params.h"

#ifndef CNVRTR_EZDXF_DIR
#error CNVRTR_EZDXF_DIR names the folder the fixture script writes
#endif

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;
using Pairs = std::vector<std::pair<int, std::string>>;

// Coordinates here come out of trigonometry or a curve's arithmetic, so they are compared within
// this tolerance. Kinds, counts and the zero length at a contour's last vertex are compared
// exactly.
constexpr double kEps = 1e-6;

// The bulge is the tangent of a quarter of the included angle, and the arc's height over its chord
// is the bulge times half the chord. With the chord from (0, 0) to (2, 0), bulge 1 gives height 1
// and tan(pi / 8) gives sqrt(2) - 1. A positive bulge runs counter-clockwise, so the middle lies
// to the right of the chord's direction, here below it.
TEST(DxfInBulge, BulgeOfOneIsAHalfCircleOnItsSide) {
  struct Case {
    double bulge, xt, yt;
  } cases[] = {{1.0, 1.0, -1.0}, {-1.0, 1.0, 1.0}, {std::tan(M_PI / 8), 1.0, -(std::sqrt(2.0) - 1.0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    double xt = 0, yt = 0;
    // The function takes the included angle, not the bulge: 4 * atan(1) is pi, a half circle, and
    // a negative bulge gives a negative angle.
    BULGE_ARC_MID(4.0 * std::atan(c.bulge), 0, 0, 2, 0, xt, yt);
    EXPECT_NEAR(xt, c.xt, kEps);
    EXPECT_NEAR(yt, c.yt, kEps);
  }
}

// One arc edge into an empty fill buffer; answers its record.
fil_rec arc_edge(double angs_deg, double ange_deg, int16_t adir) {
  // The fill buffer is shared state outside this function, so it is emptied and a path begun
  // before the edge is put. Without that, record 1 below could be an edge of an earlier call.
  FILL_BUFF_INIT();
  FILL_BUFF_PUT_START();
  DxfParam p;
  p.pkd = 3;
  p.axc = 10;
  p.ayc = 20;
  p.ar = 5;
  // The parameters hold radians, while the callers give degrees.
  p.angs = angs_deg * M_PI / 180;
  p.ange = ange_deg * M_PI / 180;
  p.adir = adir;
  if (adir == 0) {  // a clockwise edge comes with both angles negated
    p.angs = -p.angs;
    p.ange = -p.ange;
  }
  DXFFILLBUUFERPUT(p);
  fil_rec r{};
  bool ok = false;
  // Records are counted from 1. There is no box circle in front here, unlike in the fills read
  // back from a drawing.
  FILL_BUFF_GET(1, &r, &ok);
  EXPECT_TRUE(ok);
  return r;
}

TEST(DxfInBulge, ArcEdgesByDirectionAndWholeTurn) {
  // Clockwise 0 -> 90: starts at 0, passes 315, ends at 270.
  fil_rec r = arc_edge(0, 90, 0);
  // The kind says which part of the record holds the edge: l for 2, a for 3, c for 4. It is
  // asserted before the points of that part are read.
  ASSERT_EQ(r.bound_kind, 3);
  auto at = [](double deg, double& x, double& y) {
    x = 10 + 5 * std::cos(deg * M_PI / 180);
    y = 20 + 5 * std::sin(deg * M_PI / 180);
  };
  double x = 0, y = 0;
  at(0, x, y);
  EXPECT_NEAR(r.a.axs, x, kEps);
  EXPECT_NEAR(r.a.ays, y, kEps);
  at(315, x, y);
  EXPECT_NEAR(r.a.axt, x, kEps);
  EXPECT_NEAR(r.a.ayt, y, kEps);
  at(270, x, y);
  EXPECT_NEAR(r.a.axe, x, kEps);
  EXPECT_NEAR(r.a.aye, y, kEps);
  // Counter-clockwise 0 -> 90 passes 45.
  r = arc_edge(0, 90, 1);
  at(45, x, y);
  EXPECT_NEAR(r.a.axt, x, kEps);
  EXPECT_NEAR(r.a.ayt, y, kEps);
  // 0 -> 360 is a circle.
  r = arc_edge(0, 360, 1);
  // Start and end of a whole turn fall on the same point, so three points could not describe it as
  // an arc. The record changes to the circle kind with centre and radius.
  ASSERT_EQ(r.bound_kind, 4);
  EXPECT_NEAR(r.c.cxc, 10, kEps);
  EXPECT_NEAR(r.c.cr, 5, kEps);
}

// One fill element as read back: its own record and the boundary records stored behind it. Since
// the box circle takes index 0, edge n of the path is recs[n].
struct Fill {
  fill_rec head{};
  std::vector<fil_rec2d> recs;  // the box circle first
};

// One contour element as read back, with its vertices in curve order. Each vertex carries the
// tangent angle and the length to the next one.
struct Contour {
  conta_rec head{};
  std::vector<conta_point_rec> v;
};

// Fixture that turns a list of groups into a DXF file, converts it into the fixture's drawing and
// reads the new elements back. The drawing keeps its elements between reads of one test, so read()
// notes how many there were and elements() skips that many. Results must therefore be fetched
// before the next read().
class DxfInCurves : public cnvtest::ConvertDrawingTemp {
 protected:

  // Reads one entity (its name, layer "0", the groups) into the drawing;
  // rtn := the reader's result. The elements answered are those it added.
  void read(const char* name, const Pairs& groups) {
    before = 0;
    // DB_HEAD and DB_SKP answer 0 as long as they stand on an element, so this walk counts what is
    // already there.
    for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) ++before;
    std::string dxf;
    auto put = [&](int code, const std::string& v) { dxf += std::to_string(code) + "\r\n" + v + "\r\n"; };
    put(0, "SECTION");
    put(2, "TABLES");
    put(0, "ENDSEC");
    put(0, "SECTION");
    put(2, "ENTITIES");
    put(0, name);
    put(8, "0");
    // The groups are written in the order given. The order is part of the data, as one code can
    // mean different things at different places.
    for (const auto& [c, v] : groups) put(c, v);
    put(0, "ENDSEC");
    put(0, "EOF");
    qortest::write_file(qor::host_path("B:\\C.DXF").path, dxf);
    // Reset before each conversion, so that a result left from an earlier read cannot pass for
    // this one.
    rtn = -1;
    DXFINCONVERTSUB(dbcb, "B:\\C.DXF", false, 0, false, 1.0, &rtn);
  }

  // The records of the elements of the kind, each with its data behind it.
  template <typename Rec, typename Head>
  std::vector<std::pair<Head, std::vector<Rec>>> elements(int16_t kind, Head shape::*member) {
    std::vector<std::pair<Head, std::vector<Rec>>> out;
    int32_t skip = before;
    for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) {
      // The first elements of the walk are those from before the last read. This relies on new
      // elements being appended behind the old ones.
      if (skip-- > 0) continue;
      shape s{};
      // The shape has to be read first: what remains of the record after it is the data fetched
      // below.
      if (DB_READ_EX(dbcb, &s) != 0) break;
      if (s.prm_kind != kind) continue;
      std::vector<Rec> recs;
      int16_t rest = 0;
      ::DB_REST_RECORD(dbcb, &rest);
      // The rest is counted in bytes, so it goes down by the size of one record each turn. A
      // remainder smaller than a record ends the loop unread. Rec must have exactly the stored
      // layout, as its bytes are filled directly.
      for (; rest >= static_cast<int16_t>(sizeof(Rec)); rest -= static_cast<int16_t>(sizeof(Rec))) {
        Rec d{};
        ::DB_GET(dbcb, &d, sizeof d);
        recs.push_back(d);
      }
      // An element without data behind it is still answered, with an empty list, so the callers'
      // counts include it.
      out.emplace_back(s.*member, recs);
    }
    return out;
  }

  std::vector<Fill> read_hatch(const Pairs& groups) {
    read("HATCH", groups);
    // A hatch is expected to convert without error even when it yields no fill, so an empty answer
    // here means left out, not failed.
    EXPECT_EQ(rtn, 0);
    std::vector<Fill> out;
    for (auto& [h, r] : elements<fil_rec2d>(PKD_FILL, &shape::fill)) out.push_back(Fill{h, r});
    return out;
  }
  std::vector<Contour> read_spline(const Pairs& groups) {
    // The result is left to the caller, because broken splines are read through here as well and
    // must answer an error.
    read("SPLINE", groups);
    std::vector<Contour> out;
    for (auto& [h, r] : elements<conta_point_rec>(PKD_CONTA, &shape::conta)) out.push_back(Contour{h, r});
    return out;
  }

  int32_t rtn = -1;
  int32_t before = 0;  // elements of the drawing before the last read
};

// The groups of a hatch with the given paths (91 and the solid fill's
// settings before them, the seed point after).
Pairs hatch(int paths, const Pairs& boundary) {
  // Codes 10 and 20 occur three times over: as the elevation point here, as points of the boundary
  // and as the seed point (5, 5) at the end. Only their position tells them apart, so neither the
  // elevation nor the seed may turn up as an edge. The number of paths must match the 92 groups in
  // the boundary.
  Pairs p{{10, "0"}, {20, "0"}, {30, "0"}, {210, "0"}, {220, "0"}, {230, "1"}, {2, "SOLID"}, {70, "1"}, {71, "0"},
          {91, std::to_string(paths)}};
  p.insert(p.end(), boundary.begin(), boundary.end());
  p.insert(p.end(), {{75, "0"}, {76, "1"}, {98, "1"}, {10, "5"}, {20, "5"}});
  return p;
}

TEST_F(DxfInCurves, EdgePathOfLinesAndArcs) {
  // A square 0..10 whose top side is a counter-clockwise half circle
  // about (5, 10), drawn as an edge path; then a circle as a second path.
  const auto fills = read_hatch(hatch(2, {{92, "1"}, {93, "4"},
                                    {72, "1"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"},
                                    {72, "1"}, {10, "10"}, {20, "0"}, {11, "10"}, {21, "10"},
                                    {72, "2"}, {10, "5"}, {20, "10"}, {40, "5"}, {50, "0"}, {51, "180"}, {73, "1"},
                                    {72, "1"}, {10, "0"}, {20, "10"}, {11, "0"}, {21, "0"},
                                    {97, "0"},
                                    {92, "1"}, {93, "1"},
                                    {72, "2"}, {10, "20"}, {20, "20"}, {40, "2"}, {50, "0"}, {51, "360"}, {73, "1"},
                                    {97, "0"}}));
  ASSERT_EQ(fills.size(), 2u);
  const Fill& f = fills[0];
  EXPECT_EQ(f.head.pkd, PKD_FILL);
  EXPECT_EQ(f.head.inkno, f.head.penno);
  // The box circle and four edges.
  ASSERT_EQ(f.recs.size(), 5u);
  EXPECT_EQ(f.recs[0].bound_kind, 4);  // the box circle
  EXPECT_NEAR(f.recs[0].c.cxc, 5, kEps);
  // The box reaches from y = 0 to the top of the half circle at 15, so its middle is 7.5. Taking
  // only the corners into account would give 5.
  EXPECT_NEAR(f.recs[0].c.cyc, 7.5, kEps);
  EXPECT_EQ(f.recs[1].bound_kind, 2);
  EXPECT_NEAR(f.recs[1].l.lxe, 10, kEps);
  EXPECT_EQ(f.recs[3].bound_kind, 3);
  // The arc about (5, 10) with radius 5 starts at angle 0 in (10, 10), passes (5, 15) at 90
  // degrees and ends at 180 degrees in (0, 10).
  EXPECT_NEAR(f.recs[3].a.axs, 10, kEps);
  EXPECT_NEAR(f.recs[3].a.axt, 5, kEps);
  EXPECT_NEAR(f.recs[3].a.ayt, 15, kEps);
  EXPECT_NEAR(f.recs[3].a.axe, 0, kEps);
  // Each path becomes a fill of its own, so the second has its own box circle and then the full
  // turn as a circle.
  ASSERT_EQ(fills[1].recs.size(), 2u);
  EXPECT_EQ(fills[1].recs[1].bound_kind, 4);
  EXPECT_NEAR(fills[1].recs[1].c.cr, 2, kEps);
}

TEST_F(DxfInCurves, CircularEllipseEdgeIsAnArcOthersAreLeftOut) {
  const auto fills = read_hatch(hatch(1, {{92, "1"}, {93, "3"},
                                    {72, "3"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "4"}, {40, "1"},
                                    {50, "0"}, {51, "180"}, {73, "1"},
                                    {72, "3"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {40, "0.5"},
                                    {50, "0"}, {51, "180"}, {73, "1"},
                                    {72, "1"}, {10, "0"}, {20, "-4"}, {11, "0"}, {21, "4"},
                                    {97, "0"}}));
  ASSERT_EQ(fills.size(), 1u);
  // Three edges are announced, but the one with axis ratio 0.5 is dropped: the box circle, the arc
  // and the line remain.
  ASSERT_EQ(fills[0].recs.size(), 3u);
  // Major axis upward: from (0, 4) counter-clockwise through (-4, 0).
  const fil_rec2d& a = fills[0].recs[1];
  ASSERT_EQ(a.bound_kind, 3);
  // The angles 50 and 51 count from the major axis, not from the x axis. With the axis pointing to
  // (0, 4), angle 0 is (0, 4), 90 is (-4, 0) and 180 is (0, -4).
  EXPECT_NEAR(a.a.axs, 0, kEps);
  EXPECT_NEAR(a.a.ays, 4, kEps);
  EXPECT_NEAR(a.a.axt, -4, kEps);
  EXPECT_NEAR(a.a.aye, -4, kEps);
  // The line behind the dropped ellipse must still be read and moves up directly behind the arc.
  EXPECT_EQ(fills[0].recs[2].bound_kind, 2);
}

TEST_F(DxfInCurves, PolylinePathsWithBulges) {
  // Two points, bulge 1 on the second: two half circles. A square closed
  // by repeating its first point: four edges, no closing duplicate. More
  // vertices than announced: the announced ones only.
  const auto fills = read_hatch(hatch(3, {{92, "3"}, {72, "1"}, {73, "1"}, {93, "2"},
                                    {10, "0"}, {20, "0"}, {10, "2"}, {20, "0"}, {42, "1"},
                                    {97, "0"},
                                    {92, "2"}, {72, "0"}, {73, "1"}, {93, "5"},
                                    {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "4"},
                                    {10, "0"}, {20, "4"}, {10, "0"}, {20, "0"},
                                    {97, "0"},
                                    {92, "2"}, {72, "0"}, {73, "1"}, {93, "3"},
                                    {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "4"},
                                    {10, "9"}, {20, "9"},
                                    {97, "0"}}));
  ASSERT_EQ(fills.size(), 3u);
  ASSERT_EQ(fills[0].recs.size(), 3u);
  EXPECT_EQ(fills[0].recs[1].bound_kind, 2);  // 1 -> 2 without bulge
  ASSERT_EQ(fills[0].recs[2].bound_kind, 3);  // 2 -> 1 with bulge 1
  // A bulge belongs to the edge that leaves its vertex, here the closing edge from (2, 0) back to
  // (0, 0). Seen in that direction the right-hand side is up, so the middle is (1, 1) and not (1,
  // -1).
  EXPECT_NEAR(fills[0].recs[2].a.axt, 1, kEps);
  EXPECT_NEAR(fills[0].recs[2].a.ayt, 1, kEps);
  // Five vertices are announced and the last equals the first. Closing the path once more would
  // add an edge of length zero and make six records.
  EXPECT_EQ(fills[1].recs.size(), 5u);
  ASSERT_EQ(fills[2].recs.size(), 4u);  // triangle: three edges
  // The third edge closes the triangle from (4, 4). Had the surplus vertex (9, 9) been taken, this
  // edge would run to it and a fourth would follow.
  EXPECT_NEAR(fills[2].recs[3].l.lxs, 4, kEps);
  EXPECT_NEAR(fills[2].recs[3].l.lys, 4, kEps);
}

// Group 92 decides how the following codes read. In a polyline path (bit 2 set) 72 is the bulge
// flag and 73 the closed flag; in an edge path 72 is the kind of edge and 73 the direction. Going
// from one to the other within a hatch must neither lose the finished polyline nor mix its
// vertices into the next path.
TEST_F(DxfInCurves, PolylinePathFollowedByAnEdgePathKeepsBoth) {
  const auto fills = read_hatch(hatch(2, {{92, "2"}, {72, "0"}, {73, "1"}, {93, "3"},
                                    {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "4"},
                                    {97, "0"},
                                    {92, "1"}, {93, "1"},
                                    {72, "2"}, {10, "20"}, {20, "20"}, {40, "2"}, {50, "0"}, {51, "360"}, {73, "1"},
                                    {97, "0"}}));
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].recs.size(), 4u);
  EXPECT_EQ(fills[1].recs.size(), 2u);
}

TEST_F(DxfInCurves, HatchWithoutEdgesIsLeftOut) {
  // Edge kind 4 is a spline, which adds no boundary record. With no edge left there is no fill at
  // all, not one holding just a box circle.
  EXPECT_TRUE(read_hatch(hatch(1, {{92, "1"}, {93, "1"}, {72, "4"}, {94, "3"}, {97, "0"}})).empty());
}

// --------------------------------------------------------------- splines

// A "SPLINE" of the degree, control points and knots (and weights by
// position when given).
Pairs spline(int degree, const std::vector<std::pair<double, double>>& ctl, const std::vector<double>& knots,
             const std::vector<double>& weights = {}) {
  // The announced counts come from the lists themselves, so they always agree with the groups that
  // follow.
  Pairs p{{100, "AcDbSpline"}, {70, "8"}, {71, std::to_string(degree)}, {72, std::to_string(knots.size())},
          {73, std::to_string(ctl.size())}};
  for (double k : knots) p.emplace_back(40, std::to_string(k));
  // std::to_string writes six decimals, which is enough for the 0.0045 used below; a finer weight
  // would be rounded.
  for (double w : weights) p.emplace_back(41, std::to_string(w));
  for (const auto& [x, y] : ctl) {
    p.emplace_back(10, std::to_string(x));
    p.emplace_back(20, std::to_string(y));
    p.emplace_back(30, "0");
  }
  return p;
}

// A span is sampled at its start and after each of nine equal steps, which makes ten vertices.
// With these knots the curve is the Bezier curve of its four control points.
TEST_F(DxfInCurves, CubicSplineOfOneSpanGivesTenVertices) {
  const auto c = read_spline(spline(3, {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(rtn, 0);
  ASSERT_EQ(c.size(), 1u);
  const auto& v = c[0].v;
  ASSERT_EQ(v.size(), 10u);
  EXPECT_NEAR(v[0].x, 0, kEps);
  EXPECT_NEAR(v[0].y, 0, kEps);
  // The tangent at the start points to the second control point: atan2(2, 1).
  EXPECT_NEAR(v[0].dang, 1.1071487, 1e-6);
  // Vertex 4 lies at t = 4/9: x = (300 + 720 + 256) / 729 and y = 1080 / 729. Its angle is that of
  // the curve's derivative, atan(18 / 121), not that of a chord.
  EXPECT_NEAR(v[4].x, 1.750343, 1e-6);
  EXPECT_NEAR(v[4].y, 1.481481, 1e-6);
  EXPECT_NEAR(v[4].dang, 0.1476773, 1e-6);
  EXPECT_NEAR(v[9].x, 4, kEps);
  // Angles are kept within 0 to 2 pi: the end direction (1, -2) gives 2 pi - 1.1071487 rather than
  // a negative value.
  EXPECT_NEAR(v[9].dang, 5.1760366, 1e-6);
  // No segment follows the last vertex, so its length is zero.
  EXPECT_EQ(v[9].params, 0.0f);
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    // The length is that of the straight chord to the next vertex, stored as a float, not the
    // length along the curve.
    EXPECT_FLOAT_EQ(v[i].params, static_cast<float>(std::hypot(v[i + 1].x - v[i].x, v[i + 1].y - v[i].y)));
    EXPECT_EQ(v[i].params, v[i].parame);
  }
}

TEST_F(DxfInCurves, DoubleInnerKnotLeavesAnEmptySpanAndOneSharedPoint) {
  const auto c = read_spline(spline(2, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}, {0, 0, 0, 1, 1, 2, 2, 2}));
  EXPECT_EQ(rtn, 0);
  ASSERT_EQ(c.size(), 1u);
  // The spans 0 to 1 and 1 to 2 give ten vertices each and share one, hence 19. The span between
  // the two equal knots has no length and adds none.
  ASSERT_EQ(c[0].v.size(), 19u);
  EXPECT_NEAR(c[0].v[9].x, 2, kEps);  // the end of the first span, once
  EXPECT_NEAR(c[0].v[18].x, 4, kEps);
}

TEST_F(DxfInCurves, BrokenSplinesAnswer1401WithOneLogEntry) {
  struct Case {
    const char* what;
    int degree;
    int ctl;
    std::vector<double> knots;
  } cases[] = {
      {"degree 1", 1, 3, {0, 0, 1, 2, 2}},
      {"degree 9", 9, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"triple inner knot", 2, 6, {0, 0, 0, 1, 1, 1, 2, 2, 2}},
      {"decreasing knots", 2, 4, {0, 0, 0, 2, 1, 3, 3}},
  };
  // Each case has the right number of knots, control points + degree + 1, so the fault it is named
  // after is the only one. The triple knot is too many because it exceeds the degree 2.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The log must hold this case alone, or the check for a single entry below would also find
    // those of the earlier cases.
    LOGOUTINIT();
    std::vector<std::pair<double, double>> ctl;
    for (int i = 0; i < k.ctl; ++i) ctl.emplace_back(i, i % 2);
    EXPECT_TRUE(read_spline(spline(k.degree, ctl, k.knots)).empty());
    EXPECT_EQ(rtn, NURBS_ERROR_DXFDATA_BROKEN);
    const std::string log = qortest::read_file(cnvtest::host(log_name()));
    // Needed beside the next check: if the entry were missing, find and rfind would both answer
    // npos and compare equal.
    EXPECT_NE(log.find("CODE,S080,1401"), std::string::npos);
    EXPECT_EQ(log.find("CODE,S080,1401"), log.rfind("CODE,S080,1401"));
  }
}

TEST_F(DxfInCurves, CurveOfFewerThanThreePointsHasNoVertexAtTheOrigin) {
  // The weights leave the curve defined at t = 8/9 and 1 only: two points,
  // both on the last control point; nothing at (0, 0).
  const auto c = read_spline(spline(2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 0, 1, 1, 1}, {0, 0, 0.0045}));
  EXPECT_EQ(rtn, 0);
  ASSERT_EQ(c.size(), 1u);
  ASSERT_EQ(c[0].v.size(), 2u);
  for (const conta_point_rec& p : c[0].v) {
    EXPECT_NEAR(p.x, 2, kEps);
    EXPECT_NEAR(p.y, 0, kEps);
  }
  EXPECT_EQ(c[0].v[1].params, 0.0f);
  // No weight leaves any point: no contour at all.
  EXPECT_TRUE(read_spline(spline(2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 0, 1, 1, 1}, {0, 0, 0})).empty());
}

TEST(DxfInNurbs, WeightsByPositionOrBehindTheirPointAreTheSame) {
  auto put = [](const Pairs& p) {
    // The stores are global and are started afresh for each list; the buffer comes first, then the
    // spline, then its groups.
    PARAM_BUFF_INIT();
    PARAM_SPLINE_START();
    for (const auto& [c, v] : p) PARAM_BUFF_PUT(c, v);
  };
  // Both weights stand before any point and go to points 1 and 2 by their order. Point 3 gets
  // none.
  put({{41, "2"}, {41, "3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "2"}, {20, "0"}});
  // Copied now, because the next put() overwrites the stores.
  const double before[3] = {GET_NURBS_WEIGHT(1), GET_NURBS_WEIGHT(2), GET_NURBS_WEIGHT(3)};
  // Here each weight follows its point. The second point gives y before x, so its coordinates must
  // be paired whichever comes first.
  put({{10, "0"}, {20, "0"}, {30, "5"}, {41, "2"}, {20, "1"}, {10, "1"}, {41, "3"}, {10, "2"}, {20, "0"}});
  EXPECT_EQ(GET_NURBS_CTL_POINT_MAX(), 3);
  double x = 0, y = 0, z = 0;
  GET_NURBS_CTL_POINT(1, &x, &y, &z);
  EXPECT_EQ(z, 5.0);
  GET_NURBS_CTL_POINT(2, &x, &y, &z);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 1.0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GET_NURBS_WEIGHT(i + 1), before[i]);
    // Expected are 2, 3 and, for the point without a weight, the default 1.
    EXPECT_EQ(before[i], i < 2 ? i + 2.0 : 1.0);
  }
}

TEST(DxfInNurbs, ValuesBeyondTheStoresAreLoggedNotWrittenOverTheLast) {
  // This test has no drawing fixture, so it needs a workspace of its own for the log it reads
  // back.
  qortest::TempWorkspace ws;
  NURBS_INIT();
  NURBS_INIT_FOR_PARA();
  bool ok = false;
  // One point more than the store holds. Each x is its own number, which shows later whether the
  // last place was overwritten.
  for (int i = 1; i <= kNurbsCtlMax + 1; ++i) {
    PARAM_BUFF_PUT_NURBS(10, std::to_string(i), &ok);
    PARAM_BUFF_PUT_NURBS(20, "0", &ok);
    PARAM_BUFF_PUT_NURBS(41, "7", &ok);  // the weight of a refused point goes nowhere
  }
  for (int i = 1; i <= kNurbsKnotMax + 1; ++i) PARAM_BUFF_PUT_NURBS(40, std::to_string(i), &ok);
  EXPECT_EQ(GET_NURBS_CTL_POINT_MAX(), kNurbsCtlMax);
  double x = 0, y = 0, z = 0;
  GET_NURBS_CTL_POINT(kNurbsCtlMax, &x, &y, &z);
  // An overwritten last place would hold kNurbsCtlMax + 1.
  EXPECT_EQ(x, kNurbsCtlMax);
  EXPECT_EQ(GET_NURBS_KNOT_MAX(), kNurbsKnotMax);
  const std::string log = qortest::read_file(cnvtest::host(log_name()));
  EXPECT_NE(log.find("CODE,S080,2500"), std::string::npos);
  // One entry for the refused point, although three groups were put for it.
  EXPECT_EQ(log.find("CODE,S080,2500"), log.rfind("CODE,S080,2500"));
  EXPECT_NE(log.find("CODE,S080,2650"), std::string::npos);
  // The checks above are of the EXPECT kind, which carry on after a failure, so the stores are
  // closed in that case too.
  NURBS_FINISH();
}

TEST_F(DxfInCurves, SplineOfFitPointsOnly) {
  // Fit points (0, 0), (10, 0), (10, 10), (0, 0): closed by its last point.
  const auto c = read_spline({{70, "8"}, {71, "3"}, {74, "4"}, {11, "0"}, {21, "0"}, {11, "10"}, {21, "0"},
                              {11, "10"}, {21, "10"}, {11, "0"}, {21, "0"}});
  ASSERT_EQ(c.size(), 1u);
  ASSERT_EQ(c[0].v.size(), 4u);
  // Each angle lies halfway between the directions of the two neighbouring segments, here 0, 90
  // and 225 degrees. As the curve is closed, the first point lies between the last segment and the
  // first: halfway from 225 to 360 is 292.5 degrees, or 13 pi / 8. The others give 45 and 157.5.
  EXPECT_NEAR(c[0].v[0].dang, 13 * M_PI / 8, 1e-6);
  EXPECT_NEAR(c[0].v[1].dang, M_PI / 4, 1e-6);
  EXPECT_NEAR(c[0].v[2].dang, 7 * M_PI / 8, 1e-6);
  // The closing segment from (10, 10) to (0, 0) has length 10 * sqrt(2). The repeated point stays
  // as a vertex of its own, with no length after it.
  EXPECT_FLOAT_EQ(c[0].v[2].params, 14.142136f);
  EXPECT_EQ(c[0].v[3].params, 0.0f);
  // Two fit points: a contour only with the tangents.
  EXPECT_TRUE(read_spline({{71, "3"}, {11, "0"}, {21, "0"}, {11, "10"}, {21, "0"}}).empty());
  const auto t = read_spline({{71, "3"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "0"}, {11, "0"}, {21, "0"},
                              {11, "10"}, {21, "0"}});
  ASSERT_EQ(t.size(), 1u);
  ASSERT_EQ(t[0].v.size(), 2u);
  // With two points there are no neighbours to average, so the start angle is that of the given
  // tangent (0, 1) in groups 12 and 22.
  EXPECT_NEAR(t[0].v[0].dang, M_PI / 2, 1e-6);
}

// The hatches and splines ezdxf wrote (tests/dxfin/make_fixtures.py): each
// boundary record and contour vertex as the table states it.
TEST_F(DxfInCurves, EzdxfHatchesAndSplines) {
  const std::filesystem::path src = std::filesystem::path(CNVRTR_EZDXF_DIR) / "ezdxf_curves.dxf";
  // The fixture script must have run before; without its file the test stops here instead of
  // failing in the copy.
  ASSERT_TRUE(std::filesystem::exists(src)) << src;
  std::filesystem::copy_file(src, cnvtest::host("B:\\EZC.DXF"), std::filesystem::copy_options::overwrite_existing);
  // The conversion does not go through read(), so before is still 0 and elements() answers the
  // whole drawing.
  DXFINCONVERTSUB(dbcb, "B:\\EZC.DXF", false, 0, false, 1.0, &rtn);
  ASSERT_EQ(rtn, 0);
  // Boundary records after the box circle: kind, then its points.
  const std::vector<std::vector<double>> fills[] = {
      {{2, 0, 0, 10, 0}, {2, 10, 0, 10, 10}, {3, 10, 10, 5, 15, 0, 10}, {2, 0, 10, 0, 0}},
      {{2, 20, 0, 24, 0}, {3, 24, 0, 26, 2, 24, 4}, {2, 24, 4, 20, 4}, {2, 20, 4, 20, 0}},
  };
  const auto got = elements<fil_rec2d>(PKD_FILL, &shape::fill);
  ASSERT_EQ(got.size(), 2u);
  for (size_t f = 0; f < 2; ++f) {
    SCOPED_TRACE(f);
    const auto& recs = got[f].second;
    ASSERT_EQ(recs.size(), fills[f].size() + 1);
    EXPECT_EQ(recs[0].bound_kind, 4);
    for (size_t i = 0; i < fills[f].size(); ++i) {
      const std::vector<double>& w = fills[f][i];
      const fil_rec2d& r = recs[i + 1];
      // The kind chooses below between the two points of a line and the three of an arc, so a
      // wrong kind must stop the test first.
      ASSERT_EQ(r.bound_kind, w[0]) << i;
      const std::vector<double> v = r.bound_kind == 2 ? std::vector<double>{r.l.lxs, r.l.lys, r.l.lxe, r.l.lye}
                                                      : std::vector<double>{r.a.axs, r.a.ays, r.a.axt, r.a.ayt,
                                                                            r.a.axe, r.a.aye};
      // Guards the index k + 1 into the table row, whose first value is the kind.
      ASSERT_EQ(v.size() + 1, w.size()) << i;
      for (size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k], w[k + 1], kEps) << i << " " << k;
    }
  }
  const auto c = elements<conta_point_rec>(PKD_CONTA, &shape::conta);
  ASSERT_EQ(c.size(), 2u);
  ASSERT_EQ(c[0].second.size(), 10u);  // by the control points: one span
  // The control points are those of the one-span spline above moved by 30 in x, so vertex 4 is
  // 1.750343 + 30 with the same y.
  EXPECT_NEAR(c[0].second[4].x, 31.750343, 1e-6);
  EXPECT_NEAR(c[0].second[4].y, 1.481481, 1e-6);
  const double fit[][2] = {{40, 0}, {50, 0}, {50, 10}};  // by the fit points
  // A spline given by fit points gets one vertex for each of them and nothing in between, unlike
  // the ten per span of the one above.
  ASSERT_EQ(c[1].second.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(c[1].second[i].x, fit[i][0], kEps);
    EXPECT_NEAR(c[1].second[i].y, fit[i][1], kEps);
  }
}

}  // namespace
