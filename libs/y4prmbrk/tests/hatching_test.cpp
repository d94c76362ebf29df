// The hatching service through the hatch division operations: the records
// of a line pattern turned into hatch lines, cut to the area, pieces
// handed out one at a time, with and without the hatching's matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <cstring>
#include <vector>

#include "hatch_divide.h"
#include "hatching.h"
#include "qcore/record.h"

namespace {

using namespace y4prmbrk;

struct Piece {
  double x1, y1, x2, y2;  // the piece's ends
  int32_t line;
};

struct Records {
  uint8_t geometry[132] = {};
  uint8_t styles[222] = {};
  uint8_t header[42] = {};
  uint8_t matrix[48] = {};
};

// One family (origin, angle, spacing) with pen 5, solid, over the circle
// (cx, cy, r).
Records line_pattern(double ox, double oy, double angle, double spacing, double cx, double cy, double r) {
  Records rec;
  qor::st_i16(rec.geometry, 2);
  qor::st_i16(rec.geometry + 2, 1);
  const double fam[4] = {ox, oy, angle, spacing};
  for (int i = 0; i < 4; ++i) qor::st_f64(rec.geometry + 4 + 8 * i, fam[i]);
  qor::st_i16(rec.styles, 1);
  qor::st_i16(rec.styles + 2, 5);  // a
  qor::st_i16(rec.styles + 4, 1);  // b
  qor::st_i16(rec.styles + 6, 2);  // c
  qor::st_i16(rec.header, 1);
  qor::st_f64(rec.header + 2, cx);
  qor::st_f64(rec.header + 10, cy);
  qor::st_f64(rec.header + 18, r);
  const double m[6] = {1, 0, 0, 1, 0, 0};
  std::memcpy(rec.matrix, m, sizeof m);
  return rec;
}

void area_loop(std::initializer_list<std::array<double, 4>> lines) {
  OSG_DEVIDE_HATCH_AREA_S();
  for (const auto& l : lines) {
    uint8_t b[66] = {};
    qor::st_i16(b, 2);
    for (int i = 0; i < 4; ++i) qor::st_f64(b + 2 + 8 * i, l[i]);
    OSG_DEVIDE_HATCH_AREA(b);
  }
  OSG_DEVIDE_HATCH_AREA_E();
}

void rect(double x0, double y0, double x1, double y1) {
  area_loop({{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}});
}

std::vector<Piece> drain(std::vector<std::array<double, 4>>* lines = nullptr) {
  std::vector<Piece> out;
  double ax, ay, bx, by, t1, t2;
  int32_t line;
  while (OSG_DEVIDE_HATCH_REP(ax, ay, bx, by, line, t1, t2)) {
    out.push_back({ax + (bx - ax) * t1, ay + (by - ay) * t1, ax + (bx - ax) * t2, ay + (by - ay) * t2, line});
    if (lines) lines->push_back({ax, ay, bx, by});
  }
  return out;
}

TEST(Hatching, LinePatternClippedToARectangle) {
  Records r = line_pattern(0, 0.5, 0, 1, 5, 2.5, 6);
  OSG_DEVIDE_HATCH_START(r.geometry, r.styles, r.header, false, r.matrix);
  rect(0, 0, 10, 5);
  std::vector<Piece> got = drain();
  OSG_DEVIDE_HATCH_END();
  // Lines at y = 0.5 .. 4.5, each cut to 0 .. 10, pattern line 1.
  ASSERT_EQ(got.size(), 5u);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].y1, 0.5 + double(i), 1e-9);
    EXPECT_NEAR(got[i].x1, 0, 1e-9);
    EXPECT_NEAR(got[i].x2, 10, 1e-9);
    EXPECT_EQ(got[i].line, 1);
  }
}

TEST(Hatching, PiecesOfOneLineShareItsEnds) {
  // A square with a hole: the line through the hole gives two pieces with
  // the same line ends and number; lines missing the area give nothing.
  Records r = line_pattern(0, 0, 0, 5, 5, 5, 50);
  OSG_DEVIDE_HATCH_START(r.geometry, r.styles, r.header, false, r.matrix);
  rect(0, 0, 10, 10);
  rect(4, 4, 6, 6);
  std::vector<std::array<double, 4>> lines;
  std::vector<Piece> got = drain(&lines);
  OSG_DEVIDE_HATCH_END();
  // y = 0 and y = 10 run along edges and are moved: 0 inside, 10 outside;
  // y = 5 crosses the hole.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NEAR(got[0].y1, 0, 1e-9);
  EXPECT_NEAR(got[1].x1, 0, 1e-9);
  EXPECT_NEAR(got[1].x2, 4, 1e-9);
  EXPECT_NEAR(got[2].x1, 6, 1e-9);
  EXPECT_NEAR(got[2].x2, 10, 1e-9);
  EXPECT_EQ(lines[1], lines[2]);
  EXPECT_EQ(got[1].line, got[2].line);
}

TEST(Hatching, TheMatrixMovesTheLineEnds) {
  Records r = line_pattern(0, 0.5, 0, 1, 5, 2.5, 6);
  const double m[6] = {0, -1, 1, 0, 100, 0};  // a quarter turn, then 100 along x
  std::memcpy(r.matrix, m, sizeof m);
  OSG_DEVIDE_HATCH_START(r.geometry, r.styles, r.header, true, r.matrix);
  rect(0, 0, 10, 5);
  std::vector<Piece> got = drain();
  OSG_DEVIDE_HATCH_END();
  ASSERT_EQ(got.size(), 5u);
  // (x, y) -> (100 - y, x)
  EXPECT_NEAR(got[0].x1, 99.5, 1e-9);
  EXPECT_NEAR(got[0].y1, 0, 1e-9);
  EXPECT_NEAR(got[0].y2, 10, 1e-9);
}

TEST(Hatching, AFailedHatchGivesNoPieces) {
  Records r = line_pattern(0, 0.5, 0, 1, 5, 2.5, -1);  // no extent: no hatch object
  OSG_DEVIDE_HATCH_START(r.geometry, r.styles, r.header, false, r.matrix);
  rect(0, 0, 10, 5);
  EXPECT_TRUE(drain().empty());
  OSG_DEVIDE_HATCH_END();
  Records z = line_pattern(0, 0.5, 0, 0, 5, 2.5, 6);  // zero spacing: refused by the library
  OSG_DEVIDE_HATCH_START(z.geometry, z.styles, z.header, false, z.matrix);
  rect(0, 0, 10, 5);
  EXPECT_TRUE(drain().empty());
  OSG_DEVIDE_HATCH_END();
}

TEST(Hatching, PaintModeFollowsThePatternNumber) {
  GrpStartHatching(0, 0, 0, 200);
  EXPECT_TRUE(GrpPaintModeHatching());
  GrpEndHatching(-1);
  GrpStartHatching(0, 0, 0, 300);
  EXPECT_FALSE(GrpPaintModeHatching());
  GrpEndHatching(-1);
}

}  // namespace
