// The piece computation of a parcel over a grid of 100 m sheets: every
// piece's area against the parcel clipped to its sheet rectangle
// (Sutherland-Hodgman in the test), the pieces adding up to the whole,
// the whole against a plain shoelace sum, both digitising directions, a
// vertex on a border (named once among the rows), a sheet wholly inside
// (a hole entry), overflows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "coordarea/keisub.h"
#include "qcore/text.h"

namespace {

using namespace coordarea;
using Ring = std::vector<std::pair<double, double>>;

// Sheets of 100 m: columns and rows from (0, 0), ids 10 * row + column + 1.
std::vector<ZukakuEntry> grid(int rows, int cols) {
  std::vector<ZukakuEntry> s;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      ZukakuEntry e;
      e.id = 10 * r + c + 1;
      e.scale = 500;
      e.xmin = 100.0 * r;
      e.xmax = e.xmin + 100;
      e.ymin = 100.0 * c;
      e.ymax = e.ymin + 100;
      s.push_back(e);
    }
  return s;
}

double shoelace(const Ring& r) {
  double s = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const auto& a = r[i];
    const auto& b = r[(i + 1) % r.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return std::fabs(s) / 2;
}

Ring clip(Ring poly, const ZukakuEntry& z) {
  auto cut = [&](auto inside, auto cross) {
    Ring out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly = out;
  };
  auto at_x = [](double x) {
    return [x](std::pair<double, double> a, std::pair<double, double> b) {
      const double t = (x - a.first) / (b.first - a.first);
      return std::make_pair(x, a.second + t * (b.second - a.second));
    };
  };
  auto at_y = [](double y) {
    return [y](std::pair<double, double> a, std::pair<double, double> b) {
      const double t = (y - a.second) / (b.second - a.second);
      return std::make_pair(a.first + t * (b.first - a.first), y);
    };
  };
  cut([&](auto p) { return p.first >= z.xmin; }, at_x(z.xmin));
  if (!poly.empty()) cut([&](auto p) { return p.first <= z.xmax; }, at_x(z.xmax));
  if (!poly.empty()) cut([&](auto p) { return p.second >= z.ymin; }, at_y(z.ymin));
  if (!poly.empty()) cut([&](auto p) { return p.second <= z.ymax; }, at_y(z.ymax));
  return poly;
}

KsTables load(const Ring& ring, std::vector<ZukakuEntry> sheets) {
  KsTables t;
  t.digits = 3;
  int32_t number = 1;
  for (const auto& [x, y] : ring) {
    KsVertex v;
    v.number = number++;
    v.x = KS_ROUND(x, 3);
    v.y = KS_ROUND(y, 3);
    t.vertex.push_back(v);
  }
  t.sheets = std::move(sheets);
  return t;
}

struct Case {
  const char* name;
  Ring ring;
  int pieces;  // state-1 entries
  int holes;   // of them, sheets wholly inside
};

std::vector<Case> cases() {
  return {
      {"inside one sheet", {{10, 10}, {10, 60}, {70.5, 60}, {70.5, 10}}, 0, 0},
      {"across two sheets", {{20, 40}, {20, 160}, {80, 160}, {80, 40}}, 2, 0},
      {"U-shape into a neighbour",
       {{10, 10}, {10, 180}, {40, 180}, {40, 60}, {60, 60}, {60, 180}, {90, 180}, {90, 10}}, 3, 0},
      {"around a whole sheet", {{50, 50}, {50, 250}, {250, 250}, {250, 50}}, 9, 1},
      {"a vertex on a border", {{10, 10}, {10, 100}, {40, 150}, {90, 150}, {90, 10}}, 2, 0},
      {"the first vertex on a border", {{10, 100}, {40, 150}, {90, 150}, {90, 10}, {10, 10}}, 2, 0},
      {"two vertices on a border", {{10, 10}, {10, 100}, {50, 150}, {70, 140}, {90, 100}, {90, 10}}, 2, 0},
      {"a vertex touching a border from inside", {{10, 20}, {10, 80}, {30, 100}, {50, 80}, {50, 20}}, 0, 0},
      {"four sheets at a corner", {{50, 40}, {150, 80}, {130, 160}, {70, 120}}, 4, 0},
  };
}

void check(const Case& c, bool reversed_input) {
  SCOPED_TRACE(std::string(c.name) + (reversed_input ? " (other way round)" : ""));
  Ring ring = c.ring;
  if (reversed_input) std::reverse(ring.begin() + 1, ring.end());
  KsTables t = load(ring, grid(3, 3));
  KAKU_ALL_MEN(t);
  if (t.reversed) HANTAI_MAWARI(t);
  EXPECT_NEAR(t.area, shoelace(ring), 5e-7);
  int32_t sheet = -1, status = -1;
  std::string message;
  KS_COMPUTE(t, &sheet, &status, &message);
  ASSERT_EQ(status, 0) << qor::cp932_to_utf8(message);
  int pieces = 0, holes = 0;
  double sum = 0;
  std::vector<double> by_sheet(t.sheets.size(), 0);
  for (size_t i = 0; i < t.entry.size(); ++i) {
    if (t.entry[i].state != 1) continue;
    ++pieces;
    holes += t.piece[i].in == 0;
    sum += t.entry[i].area;
    by_sheet[size_t(t.entry[i].sheet)] += t.entry[i].area;
  }
  EXPECT_EQ(pieces, c.pieces);
  EXPECT_EQ(holes, c.holes);
  // Every boundary point is a named row once, a point on a border too
  // (the crossing at its place in the other piece stays unnamed).
  std::vector<int> named(ring.size() + 1, 0);
  for (const KsDetail& row : t.detail)
    if (row.number != 0) ++named.at(size_t(row.number));
  for (size_t v = 1; v <= ring.size(); ++v) EXPECT_EQ(named[v], 1) << "vertex " << v;
  if (c.pieces == 0) {
    EXPECT_EQ(t.cross.size(), 1u);
    EXPECT_EQ(sheet, 0);
    EXPECT_EQ(t.detail.size(), ring.size());
    return;
  }
  EXPECT_NEAR(sum, t.area, 1e-6);
  for (size_t s = 0; s < t.sheets.size(); ++s)
    EXPECT_NEAR(by_sheet[s], shoelace(clip(ring, t.sheets[s])), 5e-7) << "sheet " << s;
  // The detail rows: the sheet on a piece's first row, the area on its last.
  double rows_area = 0;
  for (const KsDetail& row : t.detail) rows_area += row.area;
  EXPECT_NEAR(rows_area, t.area, 1e-6);
}

TEST(Keisub, PiecesAgainstClipping) {
  for (const Case& c : cases()) {
    check(c, false);
    check(c, true);
  }
}

TEST(Keisub, OrientationAndRounding) {
  // Clockwise and counter-clockwise give one area; 2d + 1 decimals.
  Ring ring = {{0.1234, 0.5678}, {0.1234, 10.9876}, {7.4321, 10.9876}, {7.4321, 0.5678}};
  KsTables a = load(ring, grid(1, 1));
  std::reverse(ring.begin() + 1, ring.end());
  KsTables b = load(ring, grid(1, 1));
  KAKU_ALL_MEN(a);
  KAKU_ALL_MEN(b);
  EXPECT_NE(a.reversed, b.reversed);
  EXPECT_EQ(a.area, b.area);
  EXPECT_DOUBLE_EQ(a.area, KS_ROUND(7.309 * 10.42, 7));
  EXPECT_DOUBLE_EQ(a.cx, (0.123 + 7.432) / 2);
  // Turning keeps vertex 1 first and reverses the rest.
  KsTables& r = a.reversed ? a : b;
  HANTAI_MAWARI(r);
  EXPECT_EQ(r.vertex[1].number, 1);
  EXPECT_EQ(r.vertex[2].number, 4);
  EXPECT_EQ(r.vertex[4].number, 2);
  KAKU_ALL_MEN(r);
  EXPECT_FALSE(r.reversed);
}

TEST(Keisub, BorderShiftTowardsTheNeighbour) {
  KsTables t = load({}, grid(1, 2));
  // On the border Y = 100: shifted towards the previous point's Y.
  EXPECT_EQ(ZKINDX_SP(t, 50, 100, 50, 80, 50, 130), 0);
  EXPECT_EQ(ZKINDX_SP(t, 50, 100, 50, 130, 50, 80), 1);
  // The previous point on the same Y: towards the next one.
  EXPECT_EQ(ZKINDX_SP(t, 50, 100, 40, 100, 50, 130), 1);
  // No neighbour off the border: no sheet.
  EXPECT_EQ(ZKINDX_SP(t, 50, 100, 40, 100, 60, 100), -1);
  // Off the border: the plain lookup.
  EXPECT_EQ(ZKINDX_SP(t, 50, 150, 0, 0, 0, 0), 1);
  EXPECT_EQ(ZKINDX(t, 50, 250), -1);
}

TEST(Keisub, HoleTestAndScaleSeries) {
  KsTables t = load({{50, 50}, {50, 250}, {250, 250}, {250, 50}}, grid(3, 3));
  EXPECT_TRUE(ZUKAKU_NAIHOU_CHK(t, t.sheets[4]));
  EXPECT_FALSE(ZUKAKU_NAIHOU_CHK(t, t.sheets[0]));
  EXPECT_EQ(SCALE_NEXT(250), 500);
  EXPECT_EQ(SCALE_NEXT(30000), 50000);
  EXPECT_EQ(SCALE_NEXT(50000), 100000);
  EXPECT_EQ(SCALE_NEXT(600), 100000);
}

TEST(Keisub, TooManyCrossingsStop) {
  // A saw-tooth across one border 60 times: more than 101 crossings.
  Ring ring;
  for (int i = 0; i < 60; ++i) {
    ring.push_back({5 + i, 90});
    ring.push_back({5.5 + i, 110});
  }
  ring.push_back({70, 120});
  ring.push_back({70, 5});
  ring.push_back({5, 5});
  KsTables t = load(ring, grid(1, 2));
  KAKU_ALL_MEN(t);
  if (t.reversed) HANTAI_MAWARI(t);
  int32_t sheet = 0, status = 0;
  std::string message;
  KS_COMPUTE(t, &sheet, &status, &message);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(message == kKsCrossOver || message == kKsCrossError);
}

}  // namespace
