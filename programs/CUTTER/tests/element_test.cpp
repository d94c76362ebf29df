// The figures of drawing elements as the cut reads them through the
// drawing-database interface, on a drawing made with DFACCESS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cut_support.h"
#include "cutter.h"
#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"

using namespace cutter;

namespace {

using cuttest::pieces;

struct Ids {
  int32_t line, circle, arc, flat_arc, poly, leader, dim, text, contour, ellipse, bezier;
};

class CutElements : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  Ids id{};

  void SetUp() override {
    const std::string path = "B:\\CUT.DRW";
    {
      drawfix::Builder b(path);
      ASSERT_TRUE(b.ok());
      id.line = b.line(0, 0, 10, 0);
      id.circle = b.circle(20, 0, 3);
      id.arc = b.arc(40, 0, 45, 5, 50, 0);
      id.flat_arc = b.arc(0, 20, 5, 20, 10, 20);  // no centre
      id.poly = b.polyline({{0, 30}, {10, 30}, {10, 40}, {0, 40}});
      id.leader = drawfix::add_arrow_polyline(b, {{0, 50}, {10, 50}, {10, 60}}, 1, 3);
      id.dim = drawfix::add_dimension(b, 0, 70, 10, 70);
      id.text = b.text(0, 80, "ABC");
      const int16_t la = drawfix::line_attr(b);
      // A contour of two straight segments from (0, 90) to (20, 90) (points
      // with their tangent directions and two 4-byte curve values).
      drawfix::Stored c(17, 1, la);
      for (double x : {0.0, 10.0, 20.0}) c.reals({x, 90, 0}).zeros(8);
      id.contour = b.raw(c.bytes.data(), c.bytes.size());
      // The upper half of an ellipse about (40, 90), run backwards.
      drawfix::Stored e(26, 1, la);
      e.reals({40, 90, 10, 5, 0, 0, 3.14159265358979323846}).u8(0);
      id.ellipse = b.raw(e.bytes.data(), e.bytes.size());
      // A Bezier curve of two segments from (60, 90) to (80, 90).
      drawfix::Stored z(27, 1, la);
      z.zeros(9).reals({60, 90, 60, 95, 70, 95, 70, 90, 70, 85, 80, 85, 80, 90});
      id.bezier = b.raw(z.bytes.data(), z.bytes.size());
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  }
  void TearDown() override { DB_CLOSE(dbcb); }
};

TEST_F(CutElements, SingleSegmentKinds) {
  BOUNDARY_BUFFER_PUT(bound_line(5, -100, 5, 100), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.line), CutOutcome::Cut);
  auto p = pieces();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].fig.v[LXS], 0);
  EXPECT_DOUBLE_EQ(p[0].fig.v[LXE], 5);
  EXPECT_EQ(p[1].fig.v[LXE], 10);

  // The dimension line's own two points, behind its arrow fields.
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.dim), CutOutcome::Cut);
  p = pieces();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].fig.v[LYS], 70);
  EXPECT_EQ(p[1].fig.v[LXE], 10);

  BOUNDARY_BUFFER_PUT(bound_line(20, -100, 20, 100), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.circle), CutOutcome::Cut);
  p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].fig.figure_kind, kFigArc);
  EXPECT_EQ(p[0].fig.v[AXS], 23);

  BOUNDARY_BUFFER_PUT(bound_line(45, -100, 45, 100), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.arc), CutOutcome::Cut);
  EXPECT_EQ(CUT_FIGURE_CNT(), 2);
}

TEST_F(CutElements, MultiSegmentKindsNumberTheirPieces) {
  BOUNDARY_BUFFER_PUT(bound_line(5, 35, 15, 35), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.poly), CutOutcome::Cut);
  auto p = pieces();
  ASSERT_EQ(p.size(), 4u);
  const int16_t divi[] = {1, 2, 2, 3};
  for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].divi, divi[i]);
  EXPECT_DOUBLE_EQ(p[1].fig.v[LYE], 35);
  EXPECT_EQ(p[3].fig.v[LXE], 0);
  EXPECT_EQ(p[3].fig.v[LYE], 40);

  BOUNDARY_BUFFER_PUT(bound_line(5, 45, 5, 55), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.leader), CutOutcome::Cut);
  p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[2].divi, 2);
  EXPECT_EQ(p[2].fig.v[LYE], 60);
}

TEST_F(CutElements, CurvesReadFromTheirRecords) {
  BOUNDARY_BUFFER_PUT(bound_line(15, 80, 15, 100), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.contour), CutOutcome::Cut);
  auto p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].fig.figure_kind, kFigContour);
  EXPECT_EQ(p[1].divi, 2);
  EXPECT_NEAR(p[1].fig.v[CT_EX], 15, 1e-9);
  EXPECT_EQ(p[2].fig.v[CT_EX], 20);

  BOUNDARY_BUFFER_PUT(bound_line(45, 80, 45, 100), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.ellipse), CutOutcome::Cut);
  p = pieces();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].fig.v[EL_DIR], 0);
  EXPECT_NEAR(p[0].fig.v[EL_ANGS], 3.14159265358979323846 / 3, 1e-9);

  BOUNDARY_BUFFER_PUT(bound_line(75, 80, 75, 100), true);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.bezier), CutOutcome::Cut);
  p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].divi, 1);
  EXPECT_EQ(p[0].fig.v[BZ_XE], 70);
  EXPECT_EQ(p[2].divi, 2);
  EXPECT_NEAR(p[2].fig.v[BZ_XS], 75, 1e-9);
  EXPECT_EQ(p[2].fig.v[BZ_XE], 80);
}

TEST_F(CutElements, ElementsLeftAsTheyAre) {
  BOUNDARY_BUFFER_PUT(bound_line(5, -100, 5, 100), true);
  // A text has no figures, an arc through three points on a line no
  // centre, and a deleted or missing element is not reached.
  for (int32_t pid : {id.text, id.flat_arc, int32_t{9999}}) {
    EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, pid), CutOutcome::Whole) << pid;
    EXPECT_EQ(CUT_FIGURE_CNT(), 0) << pid;
  }
  // A cutting line that misses: the whole figure, uncut.
  BOUNDARY_BUFFER_PUT(bound_line(-5, -100, -5, -90), true);
  BOUNDARY_BUFFER_PUT(bound_line(-5, -90, -6, -90), false);
  EXPECT_EQ(CUT_BUFFER_FIGURE(dbcb, id.line), CutOutcome::Whole);
  EXPECT_EQ(CUT_FIGURE_CNT(), 1);
}

}  // namespace
