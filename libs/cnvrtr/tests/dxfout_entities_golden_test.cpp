// Whole DXF files of small fixture drawings, one per kind of primitive and
// version, compared with golden files (the outside readers check the same
// files: tests/dxf_check.py).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "dxf/dxfout_cond.h"
#include "core/result_codes.h"
#include "dxfout/output.h"
#include "fixture.h"
#include "qortest/golden.h"
#include "tests/dxfout_support.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;

constexpr double kPi = 3.14159265358979323846;

// The tests call expect_files first and then look into the same output through entities and count,
// so a failed detail check points at one rule where the golden comparison only reports a
// difference.
class DxfEntityFiles : public cnvtest::DxfFiles {
 protected:
  // The drawing written in each version and compared with
  // dxfout_<name>_r12.dxf, _r13.dxf and _r14.dxf.
  void expect_files(const std::string& name) {
    for (int16_t v : {12, 13, 14}) {
      const std::string file = "dxfout_" + name + "_r" + std::to_string(v) + ".dxf";
      // Adds the file name to a failure inside expect_file, which would otherwise not show which
      // of the three versions differs.
      SCOPED_TRACE(file);
      ASSERT_NO_FATAL_FAILURE(expect_file(v, CNVRTR_GOLDEN, file));
    }
  }
  // The ENTITIES section of the version's file.
  std::string entities(int v) const {
    const std::string& t = texts.at(v);
    // The search for ENDSEC starts at the section name, so the ends of earlier sections are passed
    // over. The result begins with the name itself and stops before ENDSEC.
    const size_t a = t.find("ENTITIES\r\n"), b = t.find("ENDSEC", a);
    return a == std::string::npos || b == std::string::npos ? "" : t.substr(a, b - a);
  }
  static int count(const std::string& s, const std::string& what) {
    int n = 0;
    // The search moves on by one character and not by the length of the match, so overlapping
    // matches count too.
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
  }

};

// Returns n vertices as x, y, direction triples on an ellipse with semi-axes 5 and 2. n must be at
// least 2, because n - 1 is a divisor.
std::vector<double> ellipse_contour(int n, double cx, double cy) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    // The remainder brings the last vertex back to exactly the first: with n = 17 there are 16
    // steps of 22.5 degrees, and i = 16 gives t = 0 again.
    const double t = 2 * kPi * (i % (n - 1)) / (n - 1);
    v.insert(v.end(), {cx + 5 * std::cos(t), cy + 2 * std::sin(t), t + kPi / 2});
  }
  return v;
}

TEST_F(DxfEntityFiles, PointLineArcCircle) {
  shape p = cnvtest::record(PKD_Point);
  p.point.X = 1.5, p.point.y = 2.5;
  add(p);
  shape l = cnvtest::record(PKD_Line);
  l.line.xs = 0, l.line.ys = 0, l.line.xe = 10, l.line.ye = 5;
  add(l);
  shape a = cnvtest::record(PKD_Arch);
  // A half circle of radius 1 about (21, 0), given by its start, a point on the way and its end.
  a.arc.xs = 20, a.arc.ys = 0, a.arc.xt = 21, a.arc.yt = 1, a.arc.xe = 22, a.arc.ye = 0;
  add(a);
  shape c = cnvtest::record(PKD_Circle);
  c.circle.X = 5, c.circle.y = 5, c.circle.R = 2;
  add(c);
  expect_files("prims");
  // R13: the colour after the point's own marker.
  EXPECT_NE(entities(13).find("  0\r\nPOINT\r\n  5\r\n"), std::string::npos);
  EXPECT_NE(entities(13).find("100\r\nAcDbEntity\r\n  8\r\nLAYER001\r\n100\r\nAcDbPoint\r\n 62\r\n"),
            std::string::npos);
  // R12 output carries neither handles (5) nor subclass markers (100).
  EXPECT_EQ(count(entities(12), "\r\n  5\r\n"), 0);
  EXPECT_EQ(count(entities(12), "100\r\n"), 0);
}

TEST_F(DxfEntityFiles, Polylines) {
  add(cnvtest::record(PKD_POLY), {0, 0, 10, 0, 10, 10});
  add(cnvtest::record(PKD_POLY), {5, 5});  // one point: nothing
  expect_files("poly");
  // Two polylines were added but just the one with three points may appear; R14 keeps its vertices
  // inside one entity, so no SEQEND follows.
  EXPECT_EQ(count(entities(14), "LWPOLYLINE"), 1);
  EXPECT_EQ(count(entities(14), "SEQEND"), 0);
  for (int v : {12, 13}) {
    EXPECT_EQ(count(entities(v), "\r\nPOLYLINE\r\n"), 1) << v;
    EXPECT_EQ(count(entities(v), "\r\nVERTEX\r\n"), 3) << v;
    EXPECT_EQ(count(entities(v), "\r\nSEQEND\r\n"), 1) << v;
  }
}

TEST_F(DxfEntityFiles, LeaderWithArrowAtTheEnd) {
  shape l = cnvtest::record(PKD_PCLine);
  l.dragline.arwk = 1, l.dragline.arwp = 2, l.dragline.arws = 3;
  add(l, {0, 0, 20, 0, 20, 10});
  expect_files("leader");
  // Written from the last vertex: the arrow stands at the first vertex.
  const std::string r13 = entities(13);
  EXPECT_LT(r13.find(" 10\r\n20.000000\r\n 20\r\n10.000000"), r13.find(" 10\r\n0.000000\r\n 20\r\n0.000000"));
  EXPECT_EQ(count(entities(12), "\r\nLEADER\r\n"), 0);
}

TEST_F(DxfEntityFiles, ContoursOfSixteenSeventeenEighteenVertices) {
  add_contour(cnvtest::record(PKD_CONTA), ellipse_contour(17, 50, 50));
  add_contour(cnvtest::record(PKD_CONTA), ellipse_contour(16, 80, 50));
  add_contour(cnvtest::record(PKD_CONTA), ellipse_contour(18, 110, 50));
  expect_files("contour");
  for (int v : {13, 14}) {
    // Just the contour of 17 vertices is recognised as an ellipse, with the axis ratio 2 / 5 =
    // 0.4. Those of 16 and 18 lie on the same shape but become splines.
    EXPECT_EQ(count(entities(v), "\r\nELLIPSE\r\n"), 1) << v;
    EXPECT_NE(entities(v).find(" 40\r\n0.400000\r\n"), std::string::npos) << v;
    EXPECT_EQ(count(entities(v), "\r\nSPLINE\r\n"), 2) << v;
  }
  EXPECT_EQ(count(entities(12), "\r\nPOLYLINE\r\n"), 3);
}

TEST_F(DxfEntityFiles, EllipseArc) {
  shape e = cnvtest::record(PKD_ELLIPSE);
  e.ellipse.X = 30, e.ellipse.y = 40, e.ellipse.rx = 2, e.ellipse.ry = 5;
  e.ellipse.ang = 0, e.ellipse.angs = 0, e.ellipse.ange = kPi, e.ellipse.dir = true;
  add(e);
  expect_files("ellipse");
  // The ratio is the shorter axis over the longer, so rx = 2 and ry = 5 give 0.4 and not 2.5.
  EXPECT_NE(entities(14).find(" 40\r\n0.400000\r\n"), std::string::npos);
  // The half ellipse becomes 33 vertices; the unit test expects the same number for an arc of 0.5
  // radians.
  EXPECT_EQ(count(entities(12), "\r\nVERTEX\r\n"), 33);
}

TEST_F(DxfEntityFiles, BezierOfNinePointsWrittenWithSeven) {
  std::vector<double> xy;
  // Cubic pieces share their end points, so whole pieces need 4, 7, 10 points and so on. Of nine
  // points the last two are left out.
  for (int i = 0; i < 9; ++i) xy.insert(xy.end(), {10.0 * i, i % 2 ? 10.0 : 0.0});
  add(cnvtest::record(PKD_BEZIER), xy);
  expect_files("bezier");
  for (int v : {13, 14}) {
    EXPECT_NE(entities(v).find(" 73\r\n     7\r\n"), std::string::npos) << v;
    EXPECT_EQ(count(entities(v), " 10\r\n"), 7) << v;
  }
  // The start point and ten points for each of the two pieces: 1 + 2 * 10 = 21.
  EXPECT_EQ(count(entities(12), "\r\nVERTEX\r\n"), 21);
}

// Generated line types: one per pattern of a kind. (The drawing's own
// attribute table already merges patterns closer than its tolerance, so
// the split at 0.00002 is shown on records: DxfEntities.DashedLinesShare-
// WithinTolerance.)
TEST_F(DxfEntityFiles, GeneratedLineTypes) {
  const auto line = [&](double y, int16_t lno, std::vector<float> segs) {
    shape l = cnvtest::record(PKD_Line);
    l.line.xs = 0, l.line.ys = y, l.line.xe = 50, l.line.ye = y;
    l.line.ltype.lno = lno;
    l.line.ltype.segcnt = uint8_t(segs.size());
    for (size_t i = 0; i < segs.size(); ++i) l.line.ltype.segs[i] = segs[i];
    add(l);
  };
  line(0, 2, {2.0f, 1.0f});
  line(5, 2, {2.0f, 1.0f});
  line(10, 2, {2.0f, 1.5f});
  line(15, 1, {3.0f, 1.0f});
  line(20, 0, {});
  expect_files("ltype");
  for (int v : {12, 13, 14}) {
    const std::string e = entities(v);
    EXPECT_EQ(count(e, "  6\r\nHASEN1\r\n"), 2) << v;
    EXPECT_EQ(count(e, "  6\r\nHASEN2\r\n"), 1) << v;
    EXPECT_EQ(count(e, "  6\r\nTENSEN1\r\n"), 1) << v;
    EXPECT_EQ(count(e, "  6\r\nCONTINUOUS\r\n"), 1) << v;
    // The definitions stand outside the ENTITIES section, so the whole file is searched. Group 40
    // is the pattern's full length, 2.0 + 1.5 = 3.5.
    const std::string t = texts[v];
    EXPECT_NE(t.find("  2\r\nHASEN2\r\n  3\r\n破線\r\n 70\r\n    64\r\n 72\r\n    65\r\n 73\r\n     2\r\n 40\r\n"
                     "3.500000\r\n 49\r\n2.000000\r\n"),
              std::string::npos)
        << v;
  }
}

}  // namespace
