// The cut core: intersections of figures with the cutting line, the
// sorting and thinning of the parameters, the division into pieces and the
// bounds of the parameter buffer and the piece store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "cut_support.h"
#include "cutter.h"
#include "qcore/clothoid.h"

using namespace cutter;

namespace {

constexpr double kPi = 3.14159265358979323846;

void set_cutting_line(const std::vector<Bound>& recs) {
  BOUNDARY_BUFFER_INIT();
  for (const Bound& b : recs) BOUNDARY_BUFFER_PUT(b, false);
}

// A polyline cutting line through the points.
std::vector<Bound> polyline(const std::vector<std::pair<double, double>>& pts) {
  std::vector<Bound> out;
  for (size_t i = 1; i < pts.size(); ++i)
    out.push_back(bound_line(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second));
  return out;
}

using cuttest::pieces;

// The parameters the cutting line puts on one figure.
std::vector<double> crossings(const Figure& fig) {
  CROSS_POINT_BUFF_INIT(FIGURE_LENG_CALC(fig));
  CROSS_FIGURE_SET(fig);
  Bound rec;
  for (int b = 1; BOUNDARY_BUFFER_GET(rec, b); ++b) {
    if (rec.clip_kind == LINE_CLIPP)
      CROSS_FIGURE_LINE_CLIP(rec);
    else
      CROSS_FIGURE_ARCCIRC_CLIP(rec);
  }
  std::vector<double> out;
  for (int i = 1; i <= CROSS_POINT_BUFF_CNT(); ++i) out.push_back(CROSS_POINT_BUFF_GET(i));
  std::sort(out.begin(), out.end());
  return out;
}

Figure contour(double sx, double sy, double sa, double ex, double ey, double ea) {
  Figure f{};
  f.figure_kind = kFigContour;
  f.v[CT_SX] = sx, f.v[CT_SY] = sy, f.v[CT_SA] = sa, f.v[CT_EX] = ex, f.v[CT_EY] = ey, f.v[CT_EA] = ea;
  return f;
}

// The clothoid of parameter A from its straight end (0, 0, direction 0)
// to length l, in its own frame.
void own(double A, double l, double& x, double& y) {
  const double tau = (l / A) * (l / A) / 2;
  double sx, sy;
  qor::clothoid_series(tau, sx, sy);
  x = l * sx;
  y = l * tau * sy;
}

Figure clothoid(double A, double l) {
  Figure f{};
  f.figure_kind = kFigClothoid;
  double ex, ey;
  own(A, l, ex, ey);
  f.v[CL_PARA] = A;
  f.v[CL_SX] = 0, f.v[CL_SY] = 0, f.v[CL_SR] = 0, f.v[CL_SW] = 0;
  f.v[CL_EX] = ex, f.v[CL_EY] = ey, f.v[CL_ER] = A * A / l, f.v[CL_EW] = (l / A) * (l / A) / 2;
  f.v[CL_EPX] = ex, f.v[CL_EPY] = ey;
  return f;
}

// Real roots of a t^3 + b t^2 + c t + d by the Weierstrass iteration on
// the complex plane, independent of the solver under test.
std::vector<double> reference_roots(double a, double b, double c, double d) {
  std::vector<std::complex<double>> z = {{0.4, 0.9}, {-0.65, 0.72}, {0.9, -0.3}};
  const auto p = [&](std::complex<double> x) { return ((x + b / a) * x + c / a) * x + d / a; };
  for (int it = 0; it < 2000; ++it)
    for (int i = 0; i < 3; ++i) {
      std::complex<double> den = 1;
      for (int j = 0; j < 3; ++j)
        if (j != i) den *= z[i] - z[j];
      z[i] -= p(z[i]) / den;
    }
  std::vector<double> out;
  for (auto r : z)
    if (std::fabs(r.imag()) < 1e-4) out.push_back(r.real());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<double> cardano(double a, double b, double c, double d) {
  double r[3];
  const int n = CARDANO(a, b, c, d, r);
  std::vector<double> out(r, r + n);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(CutRanges, SingleCuttingLineIsUnboundedPolylineIsNot) {
  const Figure line = make_line(0, 0, 10, 0);
  // The drawn segment stops short of the figure; alone it still cuts.
  set_cutting_line({bound_line(4, 1, 4, 3)});
  EXPECT_EQ(crossings(line), std::vector<double>{0.4});
  // As the first segment of a polyline it counts only between its ends.
  set_cutting_line(polyline({{4, 1}, {4, 3}, {8, 3}}));
  EXPECT_TRUE(crossings(line).empty());
  set_cutting_line(polyline({{4, -1}, {4, 3}, {8, 3}}));
  EXPECT_EQ(crossings(line), std::vector<double>{0.4});
}

TEST(CutRanges, ArcEndIsNoCutLineEndMergesWithTheEnd) {
  // Half circle from (10, 0) over (0, 10) to (-10, 0): the x axis meets it
  // at both ends only.
  set_cutting_line({bound_line(-20, 0, 20, 0)});
  EXPECT_TRUE(crossings(make_arc(10, 0, 0, 10, -10, 0)).empty());
  const Figure arc = make_arc(10, 0, 0, 10, -10, 0);
  EXPECT_EQ(CUT_FIGURES(3, &arc, 1), CutOutcome::Whole);

  // A line cut at its end point: parameter 1, merged with the end.
  set_cutting_line({bound_line(10, -5, 10, 5)});
  const Figure line = make_line(0, 0, 10, 0);
  EXPECT_EQ(crossings(line), std::vector<double>{1.0});
  EXPECT_TRUE(CROSS_POINT_EDGE_GET());
  EXPECT_EQ(CUT_FIGURES(2, &line, 1), CutOutcome::Whole);
  ASSERT_EQ(CUT_FIGURE_CNT(), 1);
}

TEST(CutRanges, ArcAndCircleRecords) {
  const Figure line = make_line(-20, 0, 20, 0);
  // Quarter arc from (10, 0) to (0, 10): of the circle's two crossings
  // only its start lies on it.
  set_cutting_line({bound_arc(10, 0, 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4), 0, 10)});
  auto t = crossings(line);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 0.75, 1e-9);
  // A circle record counts all around.
  set_cutting_line({bound_circle(0, 0, 10)});
  t = crossings(line);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0], 0.25, 1e-9);
  EXPECT_NEAR(t[1], 0.75, 1e-9);
  // Circle against circle: 60 and 300 degrees.
  set_cutting_line({bound_circle(10, 0, 10)});
  t = crossings(make_circle(0, 0, 10));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0], 1.0 / 6, 1e-9);
  EXPECT_NEAR(t[1], 5.0 / 6, 1e-9);
  // Arc against arc: the upper half circle about the origin and the
  // clockwise half circle about (10, 0) meet at 60 degrees only.
  set_cutting_line({bound_arc(20, 0, 10, 10, 0, 0)});
  t = crossings(make_arc(10, 0, 0, 10, -10, 0));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 1.0 / 3, 1e-9);
  // A clockwise arc from (-10, 0) over (0, 10) to (10, 0) against the
  // vertical line x = 5: 60 degrees, two thirds along.
  set_cutting_line({bound_line(5, -20, 5, 20)});
  t = crossings(make_arc(-10, 0, 0, 10, 10, 0));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 2.0 / 3, 1e-9);
}

TEST(CutPieces, LineCutTwiceKeepsItsEnds) {
  const Figure line = make_line(1.1, 2.3, 7.7, 9.1);
  set_cutting_line({bound_circle(4.4, 5.7, 2)});
  ASSERT_EQ(CUT_FIGURES(-2, &line, 1), CutOutcome::Cut);
  const auto p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].fig.v[LXS], 1.1);
  EXPECT_EQ(p[0].fig.v[LYS], 2.3);
  EXPECT_EQ(p[2].fig.v[LXE], 7.7);
  EXPECT_EQ(p[2].fig.v[LYE], 9.1);
  for (size_t i = 1; i < p.size(); ++i) {
    EXPECT_EQ(p[i].fig.v[LXS], p[i - 1].fig.v[LXE]);
    EXPECT_EQ(p[i].fig.v[LYS], p[i - 1].fig.v[LYE]);
    EXPECT_NEAR(std::hypot(p[i].fig.v[LXS] - 4.4, p[i].fig.v[LYS] - 5.7), 2, 1e-9);
    EXPECT_EQ(p[i].divi, 1);
  }
}

TEST(CutPieces, CircleFromAngleZeroAndTouchedOnce) {
  const Figure circle = make_circle(0, 0, 10);
  set_cutting_line({bound_line(-20, 5, 20, 5)});
  ASSERT_EQ(CUT_FIGURES(4, &circle, 1), CutOutcome::Cut);
  const auto p = pieces();
  ASSERT_EQ(p.size(), 3u);  // joined across angle 0 when written back
  EXPECT_FALSE(CROSS_POINT_EDGE_GET());
  for (const Piece& q : p) EXPECT_EQ(q.fig.figure_kind, kFigArc);
  EXPECT_EQ(p[0].fig.v[AXS], 10);
  EXPECT_EQ(p[0].fig.v[AYS], 0);
  EXPECT_NEAR(p[0].fig.v[AYE], 5, 1e-9);
  EXPECT_NEAR(p[1].fig.v[AXT], 0, 1e-9);  // through the top
  EXPECT_NEAR(p[1].fig.v[AYT], 10, 1e-9);
  EXPECT_EQ(p[2].fig.v[AXE], 10);
  EXPECT_EQ(p[2].fig.v[AYE], 0);

  set_cutting_line({bound_line(-20, 10, 20, 10)});  // a tangent
  EXPECT_EQ(CUT_FIGURES(4, &circle, 1), CutOutcome::Whole);
  ASSERT_EQ(CUT_FIGURE_CNT(), 1);
}

TEST(CutPieces, CloseCrossingsMergeOnAnArcNotOnAPolyline) {
  // Two crossings 0.005 apart near the top of the arc.
  set_cutting_line(polyline({{0, 5}, {0, 15}, {0.005, 5}}));
  const Figure arc = make_arc(10, 0, 0, 10, -10, 0);
  ASSERT_EQ(CUT_FIGURES(3, &arc, 1), CutOutcome::Cut);
  EXPECT_EQ(CUT_FIGURE_CNT(), 2);
  const Figure seg = make_line(-10, 10, 10, 10);
  ASSERT_EQ(CUT_FIGURES(6, &seg, 1), CutOutcome::Cut);
  EXPECT_EQ(CUT_FIGURE_CNT(), 3);
}

TEST(CutPieces, CrossingJustBeforeTheEndLeavesTheFigureWhole) {
  // 0.005 from either end of a line 10 long: merged with that end, so the
  // line is neither cut nor shortened.
  const Figure line = make_line(0, 0, 10, 0);
  for (double x : {0.005, 9.995}) {
    set_cutting_line({bound_line(x, -1, x, 1)});
    EXPECT_EQ(CUT_FIGURES(2, &line, 1), CutOutcome::Whole) << x;
    const auto p = pieces();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].fig.v[LXE], 10);
  }
}

TEST(CutPieces, PolylineCutInItsSecondSegment) {
  const std::vector<Figure> segs = {make_line(0, 0, 10, 0), make_line(10, 0, 10, 10), make_line(10, 10, 0, 10)};
  set_cutting_line({bound_line(5, 5, 15, 5)});
  ASSERT_EQ(CUT_FIGURES(6, segs.data(), 3), CutOutcome::Cut);
  const auto p = pieces();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].divi, 1);
  EXPECT_EQ(p[1].divi, 2);
  EXPECT_EQ(p[2].divi, 2);
  EXPECT_EQ(p[3].divi, 3);
  EXPECT_NEAR(p[1].fig.v[LYE], 5, 1e-12);
  EXPECT_EQ(p[2].fig.v[LYE], 10);

  EXPECT_EQ(CUT_FIGURES(5, nullptr, 0), CutOutcome::Whole);  // a kind without figures
  EXPECT_EQ(CUT_FIGURE_CNT(), 0);
}

TEST(Cardano, EdgesOfTheDiscriminant) {
  // (t - 1)^2 (t + 2): discriminant zero, the simple and the double root once each.
  EXPECT_EQ(cardano(1, 0, -3, 2), (std::vector<double>{-2, 1}));
  // Quadratic (t - 2)^2: the double root twice; t^2 + 1: none.
  EXPECT_EQ(cardano(0, 1, -4, 4), (std::vector<double>{2, 2}));
  EXPECT_TRUE(cardano(0, 1, 0, 1).empty());
  EXPECT_EQ(cardano(0, 0, 2, -1), std::vector<double>{0.5});
  EXPECT_TRUE(cardano(0, 0, 0, 1).empty());
  EXPECT_NEAR(POWERS(8, 1.0 / 3), 2, 1e-14);
  EXPECT_EQ(POWERS(0.000001, 0.5), 0);
  EXPECT_EQ(POWERS(-3, 0), 1);
}

TEST(Cardano, AgreesWithAnIndependentSolver) {
  struct Case {
    double a, b, c, d;
  };
  const Case cases[] = {
      {1, -6, 11, -6},         // 1, 2, 3
      {2, 3, -11, -6},         // -3, -0.5, 2
      {1, 0, 0, -8},           // 2
      {1, 1, 1, 1},            // -1
      {-3, 0.5, 4, 0.25},      // three real roots
      {0.5, -2.5, 1.25, 7.5},  // one real root
      {1, -0.3, -0.28, 0.06},  // 0.2, -0.5, 0.6
  };
  for (const Case& c : cases) {
    const auto got = cardano(c.a, c.b, c.c, c.d);
    const auto want = reference_roots(c.a, c.b, c.c, c.d);
    ASSERT_EQ(got.size(), want.size()) << c.a << " " << c.b << " " << c.c << " " << c.d;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-7);
  }
}

TEST(CutContour, LineAgainstAContourSegment) {
  // A straight segment from (0, -5) to (0, 5): y(t) = -5 + 10 t.
  const Figure straight = contour(0, -5, kPi / 2, 0, 5, kPi / 2);
  set_cutting_line({bound_line(-3, 1, 3, 1)});
  auto t = crossings(straight);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 0.6, 1e-9);
  // The point at a parameter lies on the cubic with its tangent.
  CROSS_FIGURE_SET(straight);
  Figure f = straight;
  CROSS_FIGURE_PARAM_POINT(END_POS, 0, 0.6, f);
  EXPECT_NEAR(f.v[CT_EX], 0, 1e-12);
  EXPECT_NEAR(f.v[CT_EY], 1, 1e-12);
  EXPECT_NEAR(f.v[CT_EA], kPi / 2, 1e-12);

  // A bow from (0, 0) to (10, 0) leaving at +45 degrees and arriving at
  // -45: crossed twice by y = 1, whose points lie on the line.
  const Figure bow = contour(0, 0, kPi / 4, 10, 0, -kPi / 4);
  set_cutting_line({bound_line(-1, 1, 11, 1)});
  t = crossings(bow);
  ASSERT_EQ(t.size(), 2u);
  CROSS_FIGURE_SET(bow);
  for (double p : t) {
    Figure g = bow;
    CROSS_FIGURE_PARAM_POINT(END_POS, 0, p, g);
    EXPECT_NEAR(g.v[CT_EY], 1, 1e-9);
  }
  EXPECT_NEAR(t[0] + t[1], 1, 1e-9);  // symmetric

  // Against a circle record through its chords.
  set_cutting_line({bound_circle(0.3, 0, 2)});
  t = crossings(straight);
  ASSERT_EQ(t.size(), 2u);
  const double y = std::sqrt(4 - 0.09);
  EXPECT_NEAR(t[0], (5 - y) / 10, 0.002);
  EXPECT_NEAR(t[1], (5 + y) / 10, 0.002);
}

TEST(CutClothoid, PointsAndCrossings) {
  const double A = 10, L = 10;
  const Figure cl = clothoid(A, L);
  const ClothoidCoeff c = CLOTHOID_COEFFICIENT(cl);
  ASSERT_TRUE(c.ok);
  double x, y, r, w;
  CLOTHOID_POINT(c, L, x, y, r, w);
  EXPECT_NEAR(x, cl.v[CL_EX], 1e-9);
  EXPECT_NEAR(y, cl.v[CL_EY], 1e-9);
  EXPECT_NEAR(r, 10, 1e-9);
  EXPECT_NEAR(w, 0.5, 1e-9);

  // Ends on different sides: one crossing by bisection.
  double mx, my;
  own(A, 6, mx, my);
  set_cutting_line({bound_line(-5, my, 20, my)});
  auto t = crossings(cl);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 0.6, 0.01);

  // Ends on the same side, both crossings between the scan lengths 3.3
  // and 3.6: not cut. A chord through lengths 3 and 9 spans scan lengths
  // and is cut twice, each crossing within 0.01 of the line.
  double ax, ay, bx, by;
  own(A, 3.31, ax, ay);
  own(A, 3.5, bx, by);
  set_cutting_line({bound_line(ax, ay, bx, by)});
  EXPECT_TRUE(crossings(cl).empty());
  own(A, 3, ax, ay);
  own(A, 9, bx, by);
  set_cutting_line({bound_line(ax, ay, bx, by)});
  t = crossings(cl);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0], 0.3, 0.01);
  EXPECT_NEAR(t[1], 0.9, 0.01);
  for (double p : t) {
    CLOTHOID_POINT(c, p * L, x, y, r, w);
    EXPECT_LT(std::fabs((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / std::hypot(bx - ax, by - ay), 0.01);
  }

  ASSERT_EQ(CUT_FIGURES(18, &cl, 1), CutOutcome::Cut);
  const auto p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].fig.v[CL_SX], p[0].fig.v[CL_EX]);
  EXPECT_EQ(p[1].fig.v[CL_SPX], p[0].fig.v[CL_EPX]);
  EXPECT_EQ(p[2].fig.v[CL_EX], cl.v[CL_EX]);
  EXPECT_EQ(p[2].fig.v[CL_EPY], cl.v[CL_EPY]);
}

TEST(CutCurves, EllipsePiecesFollowItsDirection) {
  set_cutting_line({bound_line(5, -20, 5, 20)});
  // The whole ellipse: 60 and 300 degrees.
  const Figure whole = make_ellipse(0, 0, 10, 5, 0, 0, 2 * kPi, true);
  ASSERT_EQ(CUT_FIGURES(26, &whole, 1), CutOutcome::Cut);
  auto p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].fig.v[EL_ANGS], 0);
  EXPECT_NEAR(p[0].fig.v[EL_ANGE], kPi / 3, 1e-9);
  EXPECT_EQ(p[1].fig.v[EL_ANGS], p[0].fig.v[EL_ANGE]);
  EXPECT_NEAR(p[1].fig.v[EL_ANGE], 5 * kPi / 3, 1e-9);
  EXPECT_EQ(p[2].fig.v[EL_ANGE], 2 * kPi);

  // The upper half run backwards (from 180 to 0 degrees): the crossing at
  // 60 degrees is two thirds along, the first piece keeps the 180 end.
  const Figure half = make_ellipse(0, 0, 10, 5, 0, 0, kPi, false);
  auto t = crossings(half);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0], 2.0 / 3, 1e-9);
  ASSERT_EQ(CUT_FIGURES(26, &half, 1), CutOutcome::Cut);
  p = pieces();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].fig.v[EL_ANGE], kPi);
  EXPECT_NEAR(p[0].fig.v[EL_ANGS], kPi / 3, 1e-9);
  EXPECT_EQ(p[1].fig.v[EL_ANGE], p[0].fig.v[EL_ANGS]);
  EXPECT_EQ(p[1].fig.v[EL_ANGS], 0);

  // Against a straight record the record's own range always counts.
  set_cutting_line({bound_line(5, 20, 5, 30)});
  EXPECT_TRUE(crossings(whole).empty());

  // Against an arc record (upper half circle of radius 7) through chords.
  set_cutting_line({bound_arc(7, 0, 0, 7, -7, 0)});
  t = crossings(whole);
  ASSERT_EQ(t.size(), 2u);
  const double a = std::acos(std::sqrt(32.0) / 10);
  EXPECT_NEAR(t[0], a / (2 * kPi), 0.002);
  EXPECT_NEAR(t[1], (kPi - a) / (2 * kPi), 0.002);
}

TEST(CutCurves, BezierPiecesAreSubCurves) {
  const double ctrl[8] = {0, 0, 0, 10, 10, 10, 10, 0};
  const Figure bz = make_bezier(ctrl);
  set_cutting_line({bound_line(5, -1, 5, 20)});
  ASSERT_EQ(CUT_FIGURES(27, &bz, 1), CutOutcome::Cut);
  const auto p = pieces();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].fig.v[BZ_XS], 0);
  EXPECT_NEAR(p[0].fig.v[BZ_XE], 5, 1e-9);
  EXPECT_NEAR(p[0].fig.v[BZ_YE], 7.5, 1e-9);
  EXPECT_NEAR(p[1].fig.v[BZ_XS], 5, 1e-9);
  EXPECT_EQ(p[1].fig.v[BZ_XE], 10);
  EXPECT_EQ(p[1].fig.v[BZ_YE], 0);
  // Against a circle record through its chords: the circle of radius 2
  // about (5, 7.5) meets the curve twice.
  set_cutting_line({bound_circle(5, 7.5, 2)});
  EXPECT_EQ(crossings(bz).size(), 2u);
}

TEST(CutCircleDivision, ChordCounts) {
  const std::pair<double, int> cases[] = {{400, 2513}, {10, 126}, {2, 32}, {0.5, 32}, {600, 3142}, {350, 2199}};
  for (auto [r, n] : cases) EXPECT_EQ(CIRCLE_DIVIDE_NUMBER(r), n) << r;
}

TEST(CutBounds, ParameterBufferIsNotOverrun) {
  // A zigzag cutting polyline crossing a line n times (n + 2 parameters
  // with the ends): 510 fit, 511 leave the element whole and refused.
  const Figure line = make_line(0, 0, 1000, 0);
  for (const int n : {510, 511, 700}) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= n; ++i) pts.push_back({1 + i * 1.5, i % 2 ? 1.0 : -1.0});
    set_cutting_line(polyline(pts));
    const CutOutcome out = CUT_FIGURES(2, &line, 1);
    if (n == 510) {
      EXPECT_EQ(out, CutOutcome::Cut);
      EXPECT_EQ(CUT_FIGURE_CNT(), 511);
    } else {
      EXPECT_EQ(out, CutOutcome::Refused) << n;
      EXPECT_EQ(CUT_FIGURE_CNT(), 0);
      EXPECT_EQ(CROSS_POINT_BUFF_CNT(), CRS_MAX);
    }
  }
}

TEST(CutBounds, TooManyPiecesRefuseTheElement) {
  // A polyline of n unit segments along the x axis, each cut once in its
  // middle: 2n pieces. 1128 are written, 1130 refuse the whole element
  // rather than drop its tail.
  for (const int n : {564, 565}) {
    std::vector<Figure> segs;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
      segs.push_back(make_line(i, 0, i + 1, 0));
      pts.push_back({i, i % 2 ? 1.0 : -1.0});
    }
    pts.push_back({n, n % 2 ? 1.0 : -1.0});
    set_cutting_line(polyline(pts));
    const CutOutcome out = CUT_FIGURES(6, segs.data(), n);
    if (n == 564) {
      EXPECT_EQ(out, CutOutcome::Cut);
      EXPECT_EQ(CUT_FIGURE_CNT(), 1128);
    } else {
      EXPECT_EQ(out, CutOutcome::Refused);
      EXPECT_EQ(CUT_FIGURE_CNT(), 0);
    }
  }
  // The cutting-line store drops records beyond its capacity.
  BOUNDARY_BUFFER_INIT();
  for (int i = 0; i < BOUND_MAX + 5; ++i) BOUNDARY_BUFFER_PUT(bound_line(i, 0, i, 1), false);
  EXPECT_EQ(BOUNDARY_BUFFER_CNT(), BOUND_MAX);
  BOUNDARY_BUFFER_PUT(bound_line(0, 0, 1, 1), true);
  EXPECT_EQ(BOUNDARY_BUFFER_CNT(), 1);
}
