// The DXF reader's transforms, text placement, string buffer, checks and
// curve conversions on their own: case tables of the object axes, insert
// angles, base lines of texts and their pieces, ellipse points, bulge arcs
// and the short-primitive filter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cond_fixture.h"
#include "dxfin/bulge.h"
#include "dxfin/convert.h"
#include "dxfin/driver.h"
#include "dxfin/params.h"
#include "dxfin/prim_checks.h"
#include "dxfin/spline_fit.h"
#include "dxfin/strbuf.h"
#include "dxfin/tables.h"
#include "dxfin/textplace.h"
#include "dxfin/transform.h"
#include "dxfin/writer.h"
#include "dxfin/fillbuf.h"
#include "core/shape_io.h"
#include "y4dbcal/fonts.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;
using cnvtest::CondDrawing;

constexpr double kEps = 1e-9;

TEST(DxfInTransform, ObjectAxesFollowTheArbitraryAxisRule) {
  struct Case {
    double n[3];
    double m[9];  // Ax, Ay, N
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {{0, 0, -1}, {-1, 0, 0, 0, 1, 0, 0, 0, -1}},
      {{1, 0, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
      {{0, 0, 2}, {1, 0, 0, 0, 1, 0, 0, 0, 2}},  // N keeps its length
  };
  for (const Case& c : cases) {
    OCS_TRANS_INIT();
    OCS_TRANS_SET(c.n[0], c.n[1], c.n[2]);
    ASSERT_TRUE(OCS_TRANS_ON());
    double m[9];
    OCS_MATRIX_GET(m);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], c.m[i], kEps) << c.n[0] << c.n[1] << c.n[2] << " at " << i;
  }
  // (0, 0, -1) mirrors x; a non-unit N scales the z part.
  OCS_TRANS_INIT();
  OCS_TRANS_SET(0, 0, -1);
  double x = 3, y = 4;
  OCS_TO_WCS(x, y, 5);
  EXPECT_NEAR(x, -3, kEps);
  EXPECT_NEAR(y, 4, kEps);
  OCS_TRANS_SET(2, 0, 0);
  x = 0, y = 0;
  OCS_TO_WCS(x, y, 1.5);
  EXPECT_NEAR(x, 3, kEps);
  // A vector of zeros leaves the state; off leaves points alone.
  OCS_TRANS_SET(0, 0, 0);
  EXPECT_TRUE(OCS_TRANS_ON());
  OCS_TRANS_OFF();
  x = 3, y = 4;
  OCS_TO_WCS(x, y, 5);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

TEST(DxfInTransform, InsertTurnsScalesAndMirrors) {
  struct Case {
    double sx, sy, rot_deg, ang, want;
  };
  const Case cases[] = {
      {-1, 1, 90, 30, 240},  // mirrored to 150, turned by 90
      {1, 1, 90, 30, 120},
      {2, 2, 0, 45, 45},
      {1, -1, 0, 30, 330},
  };
  for (const Case& c : cases) {
    INSERT_TRANS_SET(0, 0, 0, 0, 0, 0, c.sx, c.sy, 1, c.rot_deg / 180 * M_PI);
    double a = c.ang;
    INSERT_TRANS_ANGLE(a);
    EXPECT_NEAR(a, c.want, 1e-9) << c.sx << " " << c.sy << " " << c.rot_deg;
  }
  INSERT_TRANS_SET(1, 1, 0, 10, 20, 5, 2, 3, 4, M_PI / 2);
  double x = 2, y = 2, z = 1;
  INSERT_TRANS_POINT3(x, y, z);  // (12, 23) turned about (10, 20) by 90
  EXPECT_NEAR(x, 7, kEps);
  EXPECT_NEAR(y, 22, kEps);
  EXPECT_NEAR(z, 9, kEps);
  double len = -1.5;
  INSERT_TRANS_LENGTH(len);
  EXPECT_NEAR(len, 3, kEps);
}

TEST(DxfInTransform, DrawingTransformScalesAndMoves) {
  COORD_TRANS_SET(0, 0, 4.2, -10, 5);
  double x = 20, y = 0, len = 2, ang = M_PI / 3;
  COORD_TRANS_POINT(nullptr, x, y);
  COORD_TRANS_LENGTH(nullptr, len);
  COORD_TRANS_ANGLE(nullptr, ang);
  EXPECT_NEAR(x, 42, kEps);
  EXPECT_NEAR(y, 21, kEps);
  EXPECT_NEAR(len, 8.4, kEps);
  EXPECT_NEAR(ang, M_PI / 3, 1e-9);
  EXPECT_EQ(COORD_TRANS_SCALE_GET(), 4.2);
  COORD_TRANS_SET(0, 0, 1.0, 0, 0);
}

TEST(DxfInStrBuf, FitSpacingSpreadsTheCharacters) {
  // Four single-byte characters of natural length 5.0 over 20.0: spacing 5.0.
  STR_BUFF_PUT(3, true, false, false, 1.0, 1.0, 1.0, 2.5, 1.0, 0.0, 0, 0, 20, 0, "ABCD");
  ASSERT_EQ(STR_BUFF_COUNT(), 1);
  int16_t font = 0;
  double size = 0, ratio = 0, slant = 0, xs = 0, ys = 0, xe = 0, ye = 0;
  std::string t;
  ASSERT_TRUE(STR_BUFF_GET(1, font, size, ratio, slant, xs, ys, xe, ye, t));
  EXPECT_EQ(font, 3);
  EXPECT_NEAR(xe, 5.0 + 3 * 5.0, kEps);

  // 81 characters over their natural length plus 80 gaps of 1: the second
  // piece starts one spacing after the first ends.
  const std::string t81(81, 'A');
  STR_BUFF_PUT(0, true, false, false, 1.0, 1.0, 1.0, 2.0, 1.0, 0.0, 0, 0, 81 + 80, 0, t81);
  ASSERT_EQ(STR_BUFF_COUNT(), 2);
  double xs2 = 0;
  ASSERT_TRUE(STR_BUFF_GET(1, font, size, ratio, slant, xs, ys, xe, ye, t));
  EXPECT_EQ(t.size(), 80u);
  EXPECT_NEAR(xe, 80 + 79, kEps);
  ASSERT_TRUE(STR_BUFF_GET(2, font, size, ratio, slant, xs2, ys, xe, ye, t));
  EXPECT_EQ(t, "A");
  EXPECT_NEAR(xs2, 160, kEps);
  EXPECT_NEAR(xe, 161, kEps);
  EXPECT_FALSE(STR_BUFF_GET(3, font, size, ratio, slant, xs, ys, xe, ye, t));

  // A lead byte left at the end becomes a blank.
  STR_BUFF_PUT(0, true, false, false, 1.0, 1.0, 1.0, 2.0, 1.0, 0.0, 0, 0, 10, 0, "AB\x82");
  ASSERT_TRUE(STR_BUFF_GET(1, font, size, ratio, slant, xs, ys, xe, ye, t));
  EXPECT_EQ(t, "AB ");
}

TEST(DxfInChecks, ShortPrimitiveFilter) {
  auto line = [](double len) {
    shape s{};
    s.prm_kind = PKD_Line;
    s.line.xe = len;
    return s;
  };
  EXPECT_FALSE(DB_SHAPE_OK(line(0.00005)));
  EXPECT_TRUE(DB_SHAPE_OK(line(0.0001)));
  SETSKIPMAXSIZE(0.5);
  EXPECT_FALSE(DB_SHAPE_OK(line(0.5)));
  EXPECT_TRUE(DB_SHAPE_OK(line(0.50001)));
  SETSKIPMAXSIZE_OFF();
  EXPECT_TRUE(DB_SHAPE_OK(line(0.5)));
  shape arc{};
  arc.prm_kind = PKD_Arch;
  arc.arc.xt = 1;
  arc.arc.xe = 2;  // three collinear points: no circle
  EXPECT_FALSE(DB_SHAPE_OK(arc));
  arc.arc.yt = 1;
  EXPECT_TRUE(DB_SHAPE_OK(arc));
}

TEST(DxfInBulge, ThroughPointOfAHalfCircle) {
  double xt = 0, yt = 0;
  BULGE_ARC_MID(4 * std::atan(1.0), 0, 0, 2, 0, xt, yt);
  EXPECT_NEAR(xt, 1, kEps);
  EXPECT_NEAR(yt, -1, kEps);
  BULGE_ARC_MID(4 * std::atan(-1.0), 0, 0, 2, 0, xt, yt);
  EXPECT_NEAR(xt, 1, kEps);
  EXPECT_NEAR(yt, 1, kEps);
}

TEST(DxfInSplineFit, DirectionsAtAVertex) {
  struct Case {
    int32_t seflg;
    double s[2], t[2], e[2];
    double want;
  };
  const Case cases[] = {
      {2, {0, 0}, {1, 1}, {2, 0}, 0},             // the middle of a turn: along the chord
      {2, {0, 0}, {1, 0}, {2, 0}, 0},             // three in a line: straight on, never back
      {2, {2, 0}, {1, 0}, {0, 0}, M_PI},
      {1, {0, 0}, {1, 1}, {2, 0}, M_PI / 2},      // at the start of the turn
      {3, {0, 0}, {1, 1}, {2, 0}, 3 * M_PI / 2},  // at its end
  };
  for (const Case& c : cases) {
    // Directions compare by whole turns (2 pi itself is not reduced).
    const double got = SPLINE_ANGLE_CALC(c.seflg, c.s[0], c.s[1], c.t[0], c.t[1], c.e[0], c.e[1]);
    EXPECT_NEAR(std::remainder(got - c.want, 2 * M_PI), 0, 1e-9) << c.seflg << " " << c.t[0] << "," << c.t[1];
  }
}

TEST(DxfInWriter, OverAndUnderLineOfColumns) {
  // Columns 2 to 3 of four characters on a base line of 40: from 10 to 30,
  // raised by the size plus 0.1 for an over-line, on the base line below.
  double xs = 0, ys = 0, xe = 40, ye = 0;
  STRING_LINE_CALC(1, "ABCD", 2.5, 2, 3, xs, ys, xe, ye);
  EXPECT_NEAR(xs, 10, kEps);
  EXPECT_NEAR(xe, 30, kEps);
  EXPECT_NEAR(ys, 2.6, kEps);
  EXPECT_NEAR(ye, 2.6, kEps);
  xs = 0, ys = 0, xe = 0, ye = 40;  // upward: "above" is to the left
  STRING_LINE_CALC(2, "AB\x82\xa0" "D", 2.5, 1, 2, xs, ys, xe, ye);
  EXPECT_NEAR(ys, 0, kEps);
  EXPECT_NEAR(ye, 20, kEps);
  EXPECT_NEAR(xs, 0, kEps);
}

// The reader's run state on an open drawing: tables and conditions loaded
// (defaults), drawing transform 1:1.
class DxfInRunState : public CondDrawing {
 protected:
  void SetUp() override {
    CondDrawing::SetUp();
    ::setenv("TEMP", "C:\\JKNWORK", 1);
    PARA_BUFF_HEAP_INIT(dbcb);
    TABLES_BUFF_INIT();
    DXFINJOKENSET(dbcb);
    COORD_TRANS_SET(0, 0, 1.0, 0, 0);
    OCS_TRANS_INIT();
    PARAM_BUFF_INIT();
  }
  void TearDown() override {
    PARA_BUFF_HEAP_FINISH();
    ::unsetenv("TEMP");
    CondDrawing::TearDown();
  }
  void put(int code, const std::string& v) { PARAM_BUFF_PUT(code, v); }
  static std::string num(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
  }
  // Horizontal length of a single-byte character of height 1 in the
  // drawing's current font.
  double half() { return DB_FONTHANKAKUOK(dbcb, PARAM_CUR_FONT()) ? 0.5 : 1.0; }
};

TEST_F(DxfInRunState, EllipsePoints) {
  struct Case {
    double s, e;
    size_t points;
  };
  const Case cases[] = {{0, 2 * M_PI, 9}, {0, M_PI / 2, 91}, {M_PI / 2, 0, 271}};
  for (const Case& c : cases) {
    PARAM_BUFF_INIT();
    for (auto [code, v] : {std::pair{8, std::string("0")}, {10, "1"}, {20, "2"}, {11, "4"}, {21, "0"},
                           {40, "0.5"}, {41, num(c.s)}, {42, num(c.e)}})
      put(code, v);
    shape s{};
    ASSERT_TRUE(GET_PARAM_BUFF_SHAPE(dbcb, ELLIPSE, s));
    EXPECT_EQ(s.prm_kind, PKD_CONTA);
    EXPECT_EQ(static_cast<size_t>(POLY_POINT_BUFFER_MAX()), c.points) << c.s << " " << c.e;
  }
  // The last point of the quarter is the exact end: (1, 2 + 2).
  dxf_point_rec p{};
  PARAM_BUFF_INIT();
  for (auto [code, v] : {std::pair{8, std::string("0")}, {10, "1"}, {20, "2"}, {11, "4"}, {21, "0"},
                         {40, "0.5"}, {41, "0"}, {42, num(M_PI / 2)}})
    put(code, v);
  shape s{};
  ASSERT_TRUE(GET_PARAM_BUFF_SHAPE(dbcb, ELLIPSE, s));
  POLY_POINT_BUFFER_GET(POLY_POINT_BUFFER_MAX(), &p);
  EXPECT_NEAR(p.X, 1, 1e-9);
  EXPECT_NEAR(p.y, 4, 1e-9);
}

TEST_F(DxfInRunState, TextJustification) {
  // Four single-byte characters of height 2.5 in the current font.
  const double len = 4 * 2.5 * half();
  struct Case {
    int16_t g72, g73;
    double sx, sy, ex, ey;  // expected base line
  };
  const Case cases[] = {
      {0, 0, 10, 20, 10 + len, 20},              // left: from the first point
      {2, 0, 30 - len, 40, 30, 40},              // right: ends at the second point
      {1, 0, 30 - len / 2, 40, 30 + len / 2, 40},  // centre
      {0, 2, 30, 40 - 1.25, 30 + len, 40 - 1.25},  // left, middle: moved down by half the size
      {0, 3, 30, 40 - 2.5, 30 + len, 40 - 2.5},    // top
  };
  for (const Case& c : cases) {
    double siz = -2.5, sx = 10, sy = 20, ex = 30, ey = 40;
    STRING_HAITI(dbcb, PARAM_CUR_FONT(), 0.0, "ABCD", false, 1.0, 1.0, 0, c.g72, c.g73, siz, sx, sy, ex, ey);
    EXPECT_EQ(siz, 2.5);
    EXPECT_NEAR(sx, c.sx, kEps) << c.g72 << "/" << c.g73;
    EXPECT_NEAR(sy, c.sy, kEps) << c.g72 << "/" << c.g73;
    EXPECT_NEAR(ex, c.ex, kEps) << c.g72 << "/" << c.g73;
    EXPECT_NEAR(ey, c.ey, kEps) << c.g72 << "/" << c.g73;
  }
  // Turned by 90 degrees, left: the base line runs up from the first point.
  double siz = 2.5, sx = 10, sy = 20, ex = 0, ey = 0;
  STRING_HAITI(dbcb, PARAM_CUR_FONT(), M_PI / 2, "ABCD", false, 1.0, 1.0, 0, 0, 0, siz, sx, sy, ex, ey);
  EXPECT_NEAR(ex, 10, kEps);
  EXPECT_NEAR(ey, 20 + len, kEps);
}

TEST_F(DxfInRunState, MtextAttachment) {
  const double len = 4 * 2.5 * half();
  struct Case {
    int16_t atach, dir;
    bool tate;
    double sx, sy, ex, ey, d;
  };
  const Case cases[] = {
      // Middle centre: the bottom edge of a box centred on the point.
      {5, 1, false, 10 - len / 2, 20 - 1.25, 10 + len / 2, 20 - 1.25, 0},
      // Top left, and any attachment outside 1..9 placed as top left.
      {1, 1, false, 10, 17.5, 10 + len, 17.5, 0},
      {0, 1, false, 10, 17.5, 10 + len, 17.5, 0},
      {12, 1, false, 10, 17.5, 10 + len, 17.5, 0},
      // Drawing direction left out (0): left to right.
      {1, 0, false, 10, 17.5, 10 + len, 17.5, 0},
      // By style, vertical: placed as direction 3 (top to bottom, left edge),
      // the single-byte characters at full width.
      {1, 5, true, 10, 20, 10, 20 - 4 * 2.5, M_PI / 2},
  };
  for (const Case& c : cases) {
    double dir = -1, sx = 10, sy = 20, ex = 10, ey = 20;
    MTEXTHAITI(dbcb, "ABCD", c.atach, c.dir, c.tate, PARAM_CUR_FONT(), 2.5, 1.0, 1.0, dir, sx, sy, ex, ey);
    EXPECT_NEAR(sx, c.sx, kEps) << c.atach << "/" << c.dir;
    EXPECT_NEAR(sy, c.sy, kEps) << c.atach << "/" << c.dir;
    EXPECT_NEAR(ex, c.ex, kEps) << c.atach << "/" << c.dir;
    EXPECT_NEAR(ey, c.ey, kEps) << c.atach << "/" << c.dir;
    EXPECT_NEAR(dir, c.d, kEps) << c.atach << "/" << c.dir;
  }
}

TEST_F(DxfInRunState, FillStartsWithTheCircleAroundItsBoundary) {
  FILL_BUFF_INIT();
  FILL_BUFF_PUT_START();
  fil_rec c{};
  c.bound_kind = 4;
  c.c = {0, 0, 0, 10};
  bool ok = false;
  FILL_BUFF_PUT(&ok, c);
  ASSERT_TRUE(ok);
  shape s{};
  s.prm_kind = PKD_FILL;
  s.fill.layno = 1;
  s.fill.penno = 1;
  ::DB_EOF(dbcb);
  ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
  FILL_RECORD_PUT(dbcb, 1, 1);
  int32_t n = 0;
  ::DB_RTN(dbcb, &n);
  ::DB_SKP(dbcb);
  ASSERT_EQ(::DB_SEEK(dbcb, n), 0);
  shape back{};
  ASSERT_EQ(DB_READ_EX(dbcb, &back), 0);
  fil_rec2d r[2] = {};
  ASSERT_EQ(::DB_GET(dbcb, r, sizeof r), 0);
  EXPECT_EQ(r[0].bound_kind, 4);
  EXPECT_NEAR(r[0].c.cxc, 0, kEps);
  EXPECT_NEAR(r[0].c.cr, 10 * std::sqrt(2.0), kEps);
  EXPECT_EQ(r[1].bound_kind, 4);
  EXPECT_NEAR(r[1].c.cr, 10, kEps);
}

TEST_F(DxfInRunState, FitTextWithOnePointIsLeftAligned) {
  for (auto [code, v] : {std::pair{8, std::string("0")}, {10, "5"}, {20, "6"}, {11, "5"}, {21, "6"},
                         {40, "2.5"}, {72, "5"}, {1, "ABCD"}})
    put(code, v);
  shape s{};
  ASSERT_TRUE(GET_PARAM_BUFF_SHAPE(dbcb, TXT, s));
  EXPECT_EQ(PARAM_INT(72), 0);
  EXPECT_NEAR(s.str.sx, 5, kEps);
  EXPECT_NEAR(s.str.ex, 5 + 4 * 2.5 * half(), kEps);
}

}  // namespace
