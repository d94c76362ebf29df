// The DXF writer's figure buffer, line types and entity writers, written
// into a captured buffer from records of a fixture drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/logfile.h"
#include "dxfout/entities.h"
#include "dxfout/figbuf.h"
#include "dxfout/ltype.h"
#include "dxfout/output.h"
#include "tests/dxfout_support.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfout;
using Groups = std::vector<std::pair<std::string, std::string>>;

// The (code, value) pairs of the captured text, codes without blanks.
Groups groups(const std::string& text) {
  // A last line without CRLF is kept, and a final CRLF adds no empty line.
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  Groups g;
  // Lines are taken in twos, so a code left without a value at the end is dropped.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    // Codes are padded in the output, so " 10" becomes "10". Values keep their blanks, which is
    // why the tests expect integers such as "     3" with their full width.
    std::string code;
    for (char c : lines[i])
      if (c != ' ') code += c;
    g.emplace_back(code, lines[i + 1]);
  }
  return g;
}

// Returns the values in the order written, so the tests can check vertex order and not just
// presence.
std::vector<std::string> values(const Groups& g, const std::string& code) {
  std::vector<std::string> v;
  for (const auto& [c, val] : g)
    if (c == code) v.push_back(val);
  return v;
}

// Drops the handles so that two separate writes of the same figure can be compared.
Groups without_handles(Groups g) {
  g.erase(std::remove_if(g.begin(), g.end(), [](const auto& p) { return p.first == "5"; }), g.end());
  return g;
}

std::vector<std::string> codes(const Groups& g) {
  std::vector<std::string> v;
  for (const auto& p : g) v.push_back(p.first);
  return v;
}

// Everything written collects in out; each helper empties it after reading, so one result never
// holds groups of an earlier write. Line types registered by write stay for a later ltype_table in
// the same test.
class DxfEntities : public cnvtest::DxfWriting {
 protected:
  Groups take() {
    Groups g = groups(out);
    out.clear();
    return g;
  }
  // Success is required even for a figure that produces no output: such a figure returns true,
  // leaves rtn at 0 and gives empty groups.
  Groups write(const shape& s) {
    int32_t rtn = 0;
    EXPECT_TRUE(write_entity(dbcb, s, rtn));
    EXPECT_EQ(rtn, 0);
    return take();
  }
  // For figures with a vertex list: n is the number add returned, and the record is read back from
  // the drawing before it is written.
  Groups write_stored(int32_t n) {
    const shape s = read(n);
    return write(s);
  }
  // The table lists the types registered so far, so call it after the entities whose types it
  // should contain.
  Groups ltype_table() {
    int32_t rtn = 0;
    LTYPE_ADD_PUT(rtn);
    return take();
  }
};

// Without lno and segs this is a solid line, written as CONTINUOUS. The segment lengths go into
// the record's own array, so segs must fit there.
shape line(double x0, double y0, double x1, double y1, int16_t lno = 0, std::vector<float> segs = {}) {
  shape s = cnvtest::record(PKD_Line);
  s.line.xs = x0, s.line.ys = y0, s.line.xe = x1, s.line.ye = y1;
  s.line.ltype.lno = lno;
  s.line.ltype.segcnt = uint8_t(segs.size());
  for (size_t i = 0; i < segs.size(); ++i) s.line.ltype.segs[i] = segs[i];
  return s;
}

// ------------------------------------------------------------ figure buffer

TEST(DxfFigureBuffer, PagesOfHundredAndRanges) {
  FIGBUF_HANDLE b = FIGBUF_ALLOC(10);
  // Fills the first page exactly; the next point must open a second one.
  for (int i = 1; i <= 100; ++i) ASSERT_TRUE(FIGBUF_ADDPOINT(b, i, -i));
  EXPECT_EQ(FIGBUF_PAGES(b), 1);
  ASSERT_TRUE(FIGBUF_ADDPOINT(b, 101, -101));
  EXPECT_EQ(FIGBUF_PAGES(b), 2);
  int32_t page = 0, entry = 0;
  // Points, pages and entries are numbered from 1. With 100 points a page, point 101 is entry 1 of
  // page 2.
  GET_POINT_CHAIN_DATANO(101, page, entry);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(entry, 1);
  double x = 7, y = 7;
  EXPECT_TRUE(FIGBUF_GETPOINT(b, 101, x, y));
  EXPECT_EQ(x, 101);
  EXPECT_EQ(y, -101);
  EXPECT_TRUE(FIGBUF_GETPOINT(b, 100, x, y));
  EXPECT_EQ(x, 100);
  // Known values go in before the failing calls, to show that a rejected read leaves x and y
  // alone.
  x = y = 7;
  EXPECT_FALSE(FIGBUF_GETPOINT(b, 0, x, y));
  EXPECT_FALSE(FIGBUF_GETPOINT(b, 102, x, y));
  // Setting a point changes existing ones only; number 102 is one past the end and does not extend
  // the buffer, as the count of 101 below confirms.
  EXPECT_FALSE(FIGBUF_SETPOINT(b, 102, 1, 1));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(FIGBUF_GETCOUNT(b), 101);
  // Dispose takes the handle by reference and clears it. The cleared handle then counts 0 points
  // and refuses new ones.
  EXPECT_TRUE(FIGBUF_DISPOSE(b));
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(FIGBUF_GETCOUNT(b), 0);
  EXPECT_FALSE(FIGBUF_ADDPOINT(b, 1, 1));
}

TEST(DxfFigureBuffer, OtherKindsTakeNothing) {
  FIGBUF_HANDLE b = FIGBUF_ALLOC(6);
  EXPECT_FALSE(FIGBUF_ADDPOINT(b, 1, 2));
  EXPECT_EQ(FIGBUF_GETCOUNT(b), 0);
  // For this kind dispose reports false, yet the handle is still cleared.
  EXPECT_FALSE(FIGBUF_DISPOSE(b));
  EXPECT_EQ(b, nullptr);
}

// ------------------------------------------------------------ groups and heads

TEST_F(DxfEntities, PointGroupOrderByVersion) {
  shape p = cnvtest::record(PKD_Point);
  p.point.X = 1.5;
  p.point.y = -2;
  version(13);
  const Groups r13 = write(p);
  // The layer (8) belongs to the AcDbEntity part and the colour (62) follows the AcDbPoint marker,
  // so this order matters as much as the values.
  EXPECT_EQ(codes(r13), (std::vector<std::string>{"0", "5", "100", "8", "100", "62", "10", "20"}));
  EXPECT_EQ(r13[0].second, "POINT");
  EXPECT_EQ(r13[2].second, "AcDbEntity");
  EXPECT_EQ(r13[4].second, "AcDbPoint");
  EXPECT_EQ(r13[6].second, "1.500000");
  EXPECT_EQ(r13[7].second, "-2.000000");
  version(12);
  // The same figure without handle and markers; the remaining groups keep their order.
  EXPECT_EQ(codes(write(p)), (std::vector<std::string>{"0", "8", "62", "10", "20"}));
}

TEST_F(DxfEntities, LayerNames) {
  version(13);
  // A layer number that stands for no layer falls back to layer "0".
  EXPECT_EQ(LAYNAME(dbcb, -9999), "0");
  EXPECT_EQ(LAYNAME(dbcb, 0), "補助層");  // standard build, AC1012
  version(12);
  EXPECT_EQ(LAYNAME(dbcb, 0), GETLAYERGASOUNAME(0));
  // The number is filled with zeros to three digits.
  EXPECT_EQ(LAYNAME(dbcb, 7), "LAYER007");
}

TEST_F(DxfEntities, ColourOfPens) {
  // With the flag true, 0 and negative numbers give colour 0. With it false the sign is dropped,
  // so -3 gets the colour of pen 3.
  const std::vector<std::pair<std::pair<bool, int>, std::string>> cases = {
      {{true, 0}, "0"}, {{true, -3}, "0"}, {{false, -3}, std::to_string(GETPENCOLORNO(true, 3))}};
  for (const auto& [in, want] : cases) {
    int32_t rtn = 0;
    PENNO_PUT(in.first, in.second, rtn);
    EXPECT_EQ(values(take(), "62"), std::vector<std::string>{want}) << in.second;
  }
}

// ------------------------------------------------------------ arcs

TEST_F(DxfEntities, ThreePointArcs) {
  version(14);
  shape a = cnvtest::record(PKD_Arch);
  // Three points on a half circle: centre (1, 0), radius 1. They run clockwise from (0, 0) over
  // the top to (2, 0), but DXF arcs run counterclockwise, so the angles are 0 to 180.
  a.arc.xs = 0, a.arc.ys = 0, a.arc.xt = 1, a.arc.yt = 1, a.arc.xe = 2, a.arc.ye = 0;
  const Groups g = write(a);
  EXPECT_EQ(values(g, "0"), std::vector<std::string>{"ARC"});
  EXPECT_EQ(values(g, "10"), std::vector<std::string>{"1.000000"});
  EXPECT_EQ(values(g, "20"), std::vector<std::string>{"0.000000"});
  EXPECT_EQ(values(g, "40"), std::vector<std::string>{"1.000000"});
  EXPECT_EQ(values(g, "50"), std::vector<std::string>{"0.000000"});
  EXPECT_EQ(values(g, "51"), std::vector<std::string>{"180.000000"});
  EXPECT_EQ(values(g, "100"), (std::vector<std::string>{"AcDbEntity", "AcDbCircle", "AcDbArc"}));
  // With the ends exchanged the points run the other way round, and the arc written must stay the
  // same.
  a.arc.xs = 2, a.arc.xe = 0;
  EXPECT_EQ(without_handles(write(a)), without_handles(g));
  // The points are now (2, 0), (1, 0), (0, 0) and have no circle through them. Two lines replace
  // the arc, ending at x = 1 and x = 0.
  a.arc.yt = 0;  // collinear
  const Groups lines = write(a);
  EXPECT_EQ(values(lines, "0"), (std::vector<std::string>{"LINE", "LINE"}));
  EXPECT_EQ(values(lines, "11"), (std::vector<std::string>{"1.000000", "0.000000"}));
}

// ------------------------------------------------------------ polylines

TEST_F(DxfEntities, PolylineR14AgainstR13) {
  const int32_t n = add(cnvtest::record(PKD_POLY), {0, 0, 1, 0, 1, 1});
  version(14);
  const Groups lw = write_stored(n);
  EXPECT_EQ(values(lw, "0"), std::vector<std::string>{"LWPOLYLINE"});
  EXPECT_EQ(values(lw, "90"), std::vector<std::string>{"     3"});
  EXPECT_EQ(values(lw, "70"), std::vector<std::string>{"   128"});
  EXPECT_EQ(values(lw, "10").size(), 3u);
  version(13);
  const Groups pl = write_stored(n);
  EXPECT_EQ(values(pl, "0"), (std::vector<std::string>{"POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND"}));
  EXPECT_EQ(values(pl, "66"), std::vector<std::string>{"     1"});
  // Two markers for the polyline head, three for each of the three vertices and one for SEQEND
  // make 12.
  EXPECT_EQ(values(pl, "100"),
            (std::vector<std::string>{"AcDbEntity", "AcDb2dPolyline", "AcDbEntity", "AcDbVertex", "AcDb2dVertex",
                                      "AcDbEntity", "AcDbVertex", "AcDb2dVertex", "AcDbEntity", "AcDbVertex",
                                      "AcDb2dVertex", "AcDbEntity"}));
  // SEQEND: handle and marker, no layer.
  const std::vector<std::string> all = codes(pl);
  const std::vector<std::string> tail(all.end() - 3, all.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"0", "5", "100"}));
}

TEST_F(DxfEntities, SinglePointPolylineWritesNothing) {
  const int32_t n = add(cnvtest::record(PKD_POLY), {3, 4});
  for (int v : {12, 13, 14}) {
    version(v);
    EXPECT_TRUE(write_stored(n).empty()) << v;
  }
}

// More vertices than a 16-bit count (or a 16-bit byte count) holds are
// written whole.
TEST_F(DxfEntities, LongPolylineWrittenWhole) {
  std::vector<double> xy;
  // 3000 vertices of two doubles are 48000 bytes, more than a signed 16-bit number can count.
  for (int i = 0; i < 3000; ++i) xy.insert(xy.end(), {double(i), double(i % 7)});
  const int32_t n = add(cnvtest::record(PKD_POLY), xy);
  version(14);
  const Groups g = write_stored(n);
  EXPECT_EQ(values(g, "90"), std::vector<std::string>{"  3000"});
  const auto xs = values(g, "10");
  ASSERT_EQ(xs.size(), 3000u);
  // The last x shows that the end of the list was reached, not just that the count in group 90 is
  // right.
  EXPECT_EQ(xs.back(), "2999.000000");
}

// ------------------------------------------------------------ leaders

TEST_F(DxfEntities, LeaderReversedForEndArrow) {
  shape l = cnvtest::record(PKD_PCLine);
  l.dragline.arwk = 1;
  l.dragline.arws = 2;
  // A DXF leader has its arrowhead at the first vertex. With arwp 1 the order stays; with arwp 2
  // the vertices are written backwards, x = 10, 10, 0.
  for (int16_t arwp : {1, 2}) {
    l.dragline.arwp = arwp;
    const int32_t n = add(l, {0, 0, 10, 0, 10, 5});
    version(13);
    const Groups g = write_stored(n);
    EXPECT_EQ(values(g, "0"), std::vector<std::string>{"LEADER"});
    EXPECT_EQ(values(g, "71"), std::vector<std::string>{"     1"});
    EXPECT_EQ(values(g, "76"), std::vector<std::string>{"     3"});
    const auto xs = values(g, "10");
    EXPECT_EQ(xs, arwp == 2 ? (std::vector<std::string>{"10.000000", "10.000000", "0.000000"})
                            : (std::vector<std::string>{"0.000000", "10.000000", "10.000000"}));
    // Five blanks and the number make the six-character field, which fits a colour of one digit.
    EXPECT_EQ(values(g, "77"), std::vector<std::string>{"     " + std::to_string(GETPENCOLORNO(true, 1))});
  }
}

// ------------------------------------------------------------ ellipses and contours

TEST_F(DxfEntities, EllipseTallerThanWide) {
  shape e = cnvtest::record(PKD_ELLIPSE);
  // ry is the longer half, so the major axis lies along y. DXF wants the major axis vector and a
  // ratio of at most 1, here 2 / 5.
  e.ellipse.X = 10, e.ellipse.y = 20, e.ellipse.rx = 2, e.ellipse.ry = 5;
  e.ellipse.ang = 0, e.ellipse.angs = 0.5, e.ellipse.ange = 1.0, e.ellipse.dir = true;
  version(14);
  const Groups g = write(e);
  EXPECT_EQ(values(g, "0"), std::vector<std::string>{"ELLIPSE"});
  EXPECT_EQ(values(g, "11"), std::vector<std::string>{"0.000000"});
  EXPECT_EQ(values(g, "21"), std::vector<std::string>{"-5.000000"});  // the axis turned by -90 degrees
  EXPECT_EQ(values(g, "40"), std::vector<std::string>{"0.400000"});
  // Angles are counted from the major axis. Since that axis was turned by -90 degrees, each angle
  // grows by pi / 2: 0.5 becomes 2.0708 and 1.0 becomes 2.5708.
  EXPECT_EQ(values(g, "41"), std::vector<std::string>{"2.070796327"});
  EXPECT_EQ(values(g, "42"), std::vector<std::string>{"2.570796327"});
  e.ellipse.dir = false;  // clockwise: the two angles exchanged
  const Groups cw = write(e);
  EXPECT_EQ(values(cw, "41"), std::vector<std::string>{"2.570796327"});
  EXPECT_EQ(values(cw, "42"), std::vector<std::string>{"2.070796327"});
  version(12);
  const Groups r12 = write(e);
  EXPECT_EQ(values(r12, "0").front(), "POLYLINE");
  EXPECT_EQ(values(r12, "0").back(), "SEQEND");
  // POLYLINE and SEQEND around 33 vertices, 35 entities in all.
  EXPECT_EQ(values(r12, "0").size(), 2u + 33u);
  e.ellipse.rx = e.ellipse.ry = 0;  // no points: no polyline
  EXPECT_TRUE(write(e).empty());
}

// Vertices on an ellipse of semi-axes 5 and 2 (the first again at the end
// when `closed`).
std::vector<conta_point_rec> ellipse_vertices(int n, bool closed) {
  std::vector<conta_point_rec> v;
  // When closed, n vertices span n - 1 steps and the last falls exactly on the first. When open, n
  // steps go round without repeating a point. A closed list needs n of at least 2.
  const int steps = closed ? n - 1 : n;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * 3.14159265358979323846 * (i % steps) / steps;
    v.push_back({3 + 5 * std::cos(t), 4 + 2 * std::sin(t), t + 1.5707963267948966, 1.0f, 1.0f});
  }
  return v;
}

TEST(DxfContour, EllipseTestNeedsSeventeenVertices) {
  double cx = 0, cy = 0, dx = 0, dy = 0, r = 0;
  // 17 closed vertices are 16 equal steps, so indexes 0, 4, 8 and 12 fall on the ends of the axes.
  const auto v17 = ellipse_vertices(17, true);
  ASSERT_TRUE(DAEN_CHECK(v17.data(), 17, cx, cy, dx, dy, r));
  EXPECT_NEAR(cx, 3, 1e-9);
  EXPECT_NEAR(cy, 4, 1e-9);
  // (dx, dy) runs from the centre to an end of the longer axis, and r is the shorter half over the
  // longer.
  EXPECT_NEAR(dx, 5, 1e-9);
  EXPECT_NEAR(dy, 0, 1e-9);
  EXPECT_NEAR(r, 0.4, 1e-9);
  // These vertices lie on the same ellipse and are closed as well; the count alone rules them out.
  for (int n : {16, 18}) {
    const auto v = ellipse_vertices(n, true);
    EXPECT_FALSE(DAEN_CHECK(v.data(), n, cx, cy, dx, dy, r)) << n;
  }
  // The right count, but the last vertex does not return to the first.
  auto open = ellipse_vertices(17, false);
  EXPECT_FALSE(DAEN_CHECK(open.data(), 17, cx, cy, dx, dy, r));
  auto bent = v17;
  // Moving a single vertex by 0.001 is already too far from the ellipse.
  bent[3].x += 0.001;
  EXPECT_FALSE(DAEN_CHECK(bent.data(), 17, cx, cy, dx, dy, r));
  // The longer axis through vertex 5: the vector points there.
  auto tall = v17;
  // Exchanging x and y puts the centre at (4, 3) and the longer axis along y. Either end of the
  // axis is accepted, hence the absolute value of dy.
  for (auto& p : tall) {
    const double x = p.x;
    p.x = p.y;
    p.y = x;
  }
  ASSERT_TRUE(DAEN_CHECK(tall.data(), 17, cx, cy, dx, dy, r));
  EXPECT_NEAR(dx, 0, 1e-9);
  EXPECT_NEAR(std::fabs(dy), 5, 1e-9);
  EXPECT_NEAR(r, 0.4, 1e-9);
}

TEST_F(DxfEntities, ContourSplineFitPoints) {
  std::vector<double> xyd;
  // 16 vertices, so that the contour stays a spline and is not written as an ellipse.
  for (const auto& p : ellipse_vertices(16, true)) xyd.insert(xyd.end(), {p.x, p.y, p.dang});
  const int32_t n = add_contour(cnvtest::record(PKD_CONTA), xyd);
  version(13);
  const Groups g = write_stored(n);
  EXPECT_EQ(values(g, "0"), std::vector<std::string>{"SPLINE"});
  EXPECT_EQ(values(g, "74"), std::vector<std::string>{"    16"});
  EXPECT_EQ(values(g, "11").size(), 16u);
  // The same curve as 15 cubic spans: knots and control points.
  EXPECT_EQ(values(g, "72"), std::vector<std::string>{"    50"});
  EXPECT_EQ(values(g, "73"), std::vector<std::string>{"    46"});
  EXPECT_EQ(values(g, "40").size(), 50u);
  EXPECT_EQ(values(g, "10").size(), 46u);
  // The direction at the first vertex is pi / 2, straight up, so its cosine is 0 and its sine 1.
  EXPECT_EQ(values(g, "12"), std::vector<std::string>{"0.00000"});  // cos of the tangent at the start
  EXPECT_EQ(values(g, "22"), std::vector<std::string>{"1.00000"});
  version(12);
  const Groups r12 = write_stored(n);
  EXPECT_EQ(values(r12, "0").front(), "POLYLINE");
  EXPECT_GT(values(r12, "10").size(), 16u);  // the curve between the vertices
}

// ------------------------------------------------------------ Bezier curves

TEST_F(DxfEntities, BezierKnotsAndWholePieces) {
  version(13);
  const int32_t four = add(cnvtest::record(PKD_BEZIER), {0, 0, 1, 1, 2, 1, 3, 0});
  const Groups g = write_stored(four);
  EXPECT_EQ(values(g, "72"), std::vector<std::string>{"     8"});
  EXPECT_EQ(values(g, "73"), std::vector<std::string>{"     4"});
  // A single piece has no inner knots: 0 four times, then 1 four times.
  EXPECT_EQ(values(g, "40"), (std::vector<std::string>{"0.000000", "0.000000", "0.000000", "0.000000", "1.000000",
                                                         "1.000000", "1.000000", "1.000000"}));
  std::vector<double> nine;
  for (int i = 0; i < 9; ++i) nine.insert(nine.end(), {double(i), double(i % 2)});
  const int32_t n9 = add(cnvtest::record(PKD_BEZIER), nine);
  const Groups g9 = write_stored(n9);
  // Nine points hold two whole pieces, 3 * 2 + 1 = 7 points, with 7 + 4 = 11 knots.
  EXPECT_EQ(values(g9, "73"), std::vector<std::string>{"     7"});
  EXPECT_EQ(values(g9, "10").size(), 7u);
  EXPECT_EQ(values(g9, "40").size(), 11u);
  version(12);
  const Groups r12 = write_stored(n9);
  // P0 and ten points of each of the two pieces after their first.
  EXPECT_EQ(values(r12, "0").size(), 1u + 1u + 20u + 1u);
  // The polyline ends at the seventh point, x = 6, and not at the ninth.
  EXPECT_EQ(values(r12, "10").back(), "6.000000");
  // Three points are fewer than one piece needs, so nothing is written.
  const int32_t short3 = add(cnvtest::record(PKD_BEZIER), {0, 0, 1, 1, 2, 0});
  for (int v : {12, 13}) {
    version(v);
    EXPECT_TRUE(write_stored(short3).empty()) << v;
  }
}

// ------------------------------------------------------------ line types

TEST_F(DxfEntities, DashedLinesShareWithinTolerance) {
  version(14);
  const auto name = [&](float second) {
    const Groups g = write(line(0, 0, 1, 0, 2, {1.0f, second}));
    return values(g, "6").at(0);
  };
  EXPECT_EQ(name(0.5f), "HASEN1");
  // 0.000005 away from the registered 0.5 still counts as the same pattern; 0.00002 away is a new
  // one.
  EXPECT_EQ(name(0.500005f), "HASEN1");
  EXPECT_EQ(name(0.50002f), "HASEN2");
  // For kind 1 the segment lengths play no part: two different patterns share one type, whose
  // dashes in the table are 0.5 and -0.5.
  EXPECT_EQ(values(write(line(0, 0, 1, 0, 1, {3.0f, 4.0f})), "6"), std::vector<std::string>{"TENSEN1"});
  EXPECT_EQ(values(write(line(0, 0, 1, 0, 1, {7.0f, 9.0f})), "6"), std::vector<std::string>{"TENSEN1"});
  EXPECT_EQ(values(write(line(0, 0, 1, 0)), "6"), std::vector<std::string>{"CONTINUOUS"});

  const Groups t = ltype_table();
  // The first value is the name of the table itself, so seven names stand for the six records
  // counted in group 70.
  EXPECT_EQ(values(t, "2"),
            (std::vector<std::string>{"LTYPE", "BYBLOCK", "BYLAYER", "CONTINUOUS", "HASEN1", "HASEN2", "TENSEN1"}));
  EXPECT_EQ(values(t, "70").front(), "     6");  // the records written
  EXPECT_EQ(values(t, "3"), (std::vector<std::string>{"", "", "実線", "破線", "破線", "点線"}));
  const auto dashes = values(t, "49");
  // Gaps are written negative. HASEN1 keeps the 0.5 it was registered with, not the 0.500005 that
  // matched it later.
  EXPECT_EQ(dashes, (std::vector<std::string>{"1.000000", "-0.500000", "1.000000", "-0.500020", "0.500000",
                                              "-0.500000"}));
  // One group 74 for each dash or gap.
  EXPECT_EQ(values(t, "74").size(), dashes.size());
}

TEST_F(DxfEntities, FullRegistryNamesARegisteredType) {
  version(12);
  // Every first length differs, so each call registers a new type. One place is already taken,
  // hence kLtypeMax - 1 calls fill the registry.
  for (int i = 0; i < kLtypeMax - 1; ++i) LTYPE_BUFF_PUT(line(0, 0, 1, 0, 2, {1.0f + float(i), 1.0f}).line.ltype);
  ASSERT_EQ(ltype_count(), kLtypeMax);
  // No type of kind 3 was registered before the registry filled up, so the line falls back to
  // CONTINUOUS.
  const Groups g = write(line(0, 0, 1, 0, 3, {1, 2, 3, 4}));
  const std::string name = values(g, "6").at(0);
  EXPECT_EQ(name, "CONTINUOUS");
  // Kind 2 does have types. 100.5 matches none of them, as the lengths registered are whole
  // numbers, and the line gets the first type of its kind.
  EXPECT_EQ(values(write(line(0, 0, 1, 0, 2, {100.5f, 1})), "6"), std::vector<std::string>{"HASEN1"});
  const std::string log = qortest::read_file(qor::host_path(log_name()).path);
  EXPECT_NE(log.find("30110"), std::string::npos);
  const Groups t = ltype_table();
  EXPECT_EQ(values(t, "70").front(), "   512");
  // 512 records and the name of the table.
  EXPECT_EQ(values(t, "2").size(), 513u);
}

class DxfLtypeFile : public DxfEntities {
 protected:
  void SetUp() override {
    // Three definitions: in Dashed just the second 49 is followed by a 74, BORDER is used by no
    // kind, and MY DASH has a blank in its name and no dashes.
    const std::string file =
        "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nLTYPE\r\n  5\r\n14\r\n100\r\nAcDbSymbolTableRecord\r\n"
        "  2\r\nDashed\r\n 70\r\n0\r\n  3\r\n__ __\r\n 72\r\n65\r\n 73\r\n2\r\n 40\r\n1.5\r\n 49\r\n1.0\r\n"
        " 49\r\n-0.5\r\n 74\r\n0\r\n  0\r\nLTYPE\r\n  2\r\nBORDER\r\n 70\r\n0\r\n  3\r\nB\r\n 72\r\n65\r\n"
        " 73\r\n1\r\n 40\r\n1.0\r\n 49\r\n1.0\r\n  0\r\nLTYPE\r\n  2\r\nMY DASH\r\n 70\r\n0\r\n"
        "  3\r\nM\r\n 72\r\n65\r\n 73\r\n0\r\n 40\r\n0.0\r\n  0\r\nENDTAB\r\n";
    // The steps are spelled out here because both condition files must exist before DXFOUTJOKENSET
    // is called.
    CondDrawing::SetUp();
    write_cond("DXFLTYPE.TXT", file.data(), file.size());
    auto b = std::make_unique<cnvrtr::dxfout::Block>();
    b->base = Base{12, 6};
    b->lknd.TblMax = 4;
    // Kinds 2 and 3 name the same definition in different case, kind 4 names one that the file
    // lacks, and kind 5 differs from the file in case.
    b->lknd.tbl[0].Lkind = 2;
    qor::pstr_set(b->lknd.tbl[0].Lstyl, "DASHED", 32);
    b->lknd.tbl[1].Lkind = 3;
    qor::pstr_set(b->lknd.tbl[1].Lstyl, "dashed", 32);
    b->lknd.tbl[2].Lkind = 4;
    qor::pstr_set(b->lknd.tbl[2].Lstyl, "MISSING", 32);
    b->lknd.tbl[3].Lkind = 5;
    qor::pstr_set(b->lknd.tbl[3].Lstyl, "My Dash", 32);
    b->pclr.Pcnt = 3;
    // Each pen number maps to itself.
    for (int i = 0; i < kPenMax; ++i) b->pclr.tbl[i] = PenTbl{int16_t(i + 1), int16_t(i + 1)};
    // The struct is written byte for byte, so its memory layout is the file format.
    write_cond(kFileName, b.get(), sizeof *b);
    DXF_BUFF_INIT();
    DXFOUTJOKENSET(dbcb);
    int32_t rtn = 0;
    PUT_SRV_INIT(COORD_PAPER, rtn);
    capture(&out);
  }
};

TEST_F(DxfLtypeFile, MappedKindsCopyTheirDefinitionOnce) {
  EXPECT_EQ(cond_lknd().TblMax, 3);  // MISSING is not in the file
  EXPECT_TRUE(LINEKINDJOKENOK(2));
  EXPECT_FALSE(LINEKINDJOKENOK(4));
  for (int v : {12, 13}) {
    version(v);
    // An entity carries the name as spelled in the conditions, here DASHED and below dashed,
    // although both refer to one definition.
    EXPECT_EQ(values(write(line(0, 0, 1, 0, 2, {1, 1})), "6"), std::vector<std::string>{"DASHED"});
    EXPECT_EQ(values(write(line(0, 0, 1, 0, 3, {1, 1, 1, 1})), "6"), std::vector<std::string>{"dashed"});
  }
  // A name with a blank finds its definition.
  EXPECT_EQ(values(write(line(0, 0, 1, 0, 5, {1, 1, 1})), "6"), std::vector<std::string>{"My Dash"});
  version(12);
  Groups t = ltype_table();
  // DASHED appears once for both kinds. BORDER is left out because no mapped kind uses it.
  EXPECT_EQ(values(t, "2"), (std::vector<std::string>{"LTYPE", "DASHED", "MY DASH", "CONTINUOUS"}));
  EXPECT_EQ(values(t, "70").front(), "     3");
  // The definition of Dashed in the file has a handle and a 74; neither is passed on in R12.
  EXPECT_TRUE(values(t, "74").empty());
  EXPECT_TRUE(values(t, "5").empty());
  version(13);
  t = ltype_table();
  EXPECT_EQ(values(t, "2"),
            (std::vector<std::string>{"LTYPE", "BYBLOCK", "BYLAYER", "DASHED", "MY DASH", "CONTINUOUS"}));
  EXPECT_EQ(values(t, "70").front(), "     5");
  // A dash without a 74 of the file gets one; the file's own 74 is kept.
  const auto c = codes(t);
  const auto at = std::find(t.begin(), t.end(), std::make_pair(std::string("2"), std::string("DASHED")));
  // t and c have the same length, so the position found in t also holds in c. The ten codes from
  // the name on cover the whole definition.
  const std::vector<std::string> def(c.begin() + (at - t.begin()), c.begin() + (at - t.begin()) + 10);
  EXPECT_EQ(def, (std::vector<std::string>{"2", "70", "3", "72", "73", "40", "49", "74", "49", "74"}));
  // Both belong to DASHED; MY DASH and CONTINUOUS have no dashes and so no 74.
  EXPECT_EQ(std::count(c.begin(), c.end(), "74"), 2);
}

// ------------------------------------------------------------ entity mode

// A layer whose paper coordinates map to the world: world origin, scale,
// angle (the layer's 72-byte block: origin, scales, angle, ratios, paper
// origin).
void world_layer(uint8_t* dbcb, int16_t no, double ox, double oy, double scale, double angle) {
  // Nine doubles fill the 72 bytes exactly. Both scales get the same value, the ratios are 1 and
  // the paper origin is (0, 0).
  uint8_t block[72] = {};
  const double v[9] = {ox, oy, scale, scale, angle, 1, 1, 0, 0};
  std::memcpy(block, v, sizeof v);
  qor::PStr name("L" + std::to_string(no));
  DEF_LAYER(dbcb, no, name.raw(), 0, 0, block);
}

TEST_F(DxfEntities, EntityModeTransformsOutsideBlocks) {
  // Layer 1 is shifted and scaled, layer 2 shifted and turned, so taking the wrong view changes
  // the result.
  world_layer(dbcb, 1, 100, 200, 0.5, 0);
  world_layer(dbcb, 2, -50, 0, 1, 0.5);
  version(14);
  int32_t rtn = 0;
  PUT_SRV_INIT(COORD_ENTITY, rtn);
  shape p = cnvtest::record(PKD_Point);
  p.point.X = 10;
  p.point.y = 20;
  // Layer 0 takes the transformation of view 1, layer 2 that of view 2.
  for (int16_t layer : {0, 2}) {
    p.point.layno = layer;
    double X = 0, Y = 0;
    TRNPE(dbcb, layer == 0 ? 1 : 2, 10, 20, &X, &Y);
    // Checks the test's own setup: if the view left the point in place, the comparison below would
    // pass without any transformation.
    ASSERT_FALSE(std::fabs(X - 10) < 1e-6 && std::fabs(Y - 20) < 1e-6) << "view " << layer << " moves nothing";
    const Groups g = write(p);
    EXPECT_EQ(values(g, "10"), std::vector<std::string>{real_str(X)}) << layer;
    EXPECT_EQ(values(g, "20"), std::vector<std::string>{real_str(Y)}) << layer;
  }
  shape c = cnvtest::record(PKD_Circle);  // layer 1: world lengths twice the paper's
  c.circle.X = 0, c.circle.y = 0, c.circle.R = 2;
  const Groups circle = write(c);
  // Lengths are divided by the scale: 2 / 0.5 = 4. The centre at the paper origin lands on the
  // world origin's x, 100.
  EXPECT_EQ(values(circle, "40"), std::vector<std::string>{"4.000000"});
  EXPECT_EQ(values(circle, "10"), std::vector<std::string>{"100.000000"});
  // With this switch on, entity mode writes paper coordinates unchanged. It is turned off again
  // before the last check, so that there the paper mode alone keeps x at 10.
  SET_NON_COORD_TRAN(true);
  EXPECT_EQ(values(write(p), "10"), std::vector<std::string>{"10.000000"});
  SET_NON_COORD_TRAN(false);
  PUT_SRV_INIT(COORD_PAPER, rtn);
  EXPECT_EQ(values(write(p), "10"), std::vector<std::string>{"10.000000"});
}

}  // namespace
