// Arrowhead figures of every kind, the cutting of dimension lines at them,
// and the figure stream as the output reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arrow_dr.h"

namespace {

using namespace y4prmbrk;

// Checks arrowheads in three steps: the records ARROW_FIGURE produces for a kind, the way
// ARROW_LINE and ARROW_ARC cut a line or arc around them, and the sequence ARROW_NEXT hands out.
// figure() copies raw records into a comparable form for the parameterised test, which takes its
// expectations from figure_cases(). The other tests first build a list with ARROW_LINE or
// ARROW_ARC, which the two count functions report on; those that read it start with
// ARROW_NEXT(true) and continue with false.
struct Rec {
  int kind;
  std::vector<double> v;
};

std::vector<Rec> figure(int32_t kind, bool* filled = nullptr) {
  ARROW_REC r[4];
  int32_t n = 0;
  bool f = false;
  // Reference direction along +x, tip at the origin, size 2, half-width 1.
  ARROW_FIGURE(0, 0, 10, 0, 0, 0, kind, 2, std::atan(0.5), n, r, f);
  if (filled) *filled = f;
  std::vector<Rec> out;
  for (int i = 0; i < n; ++i) {
    int k = std::abs(r[i].kind);
    // A filled outline has a negated kind, so the magnitude picks the number of doubles: four for
    // 2, three for 4, six otherwise.
    int nv = k == 2 ? 4 : k == 4 ? 3 : 6;
    Rec x{r[i].kind, {}};
    for (int j = 0; j < nv; ++j) x.v.push_back(qor::ld_f64(r[i].data + 8 * j));
    out.push_back(x);
  }
  return out;
}

Rec L(double a, double b, double c, double d, int k = 2) { return {k, {a, b, c, d}}; }
// k can be overridden so that a filled circle is expected with kind -4.
Rec C(double x, double y, double r, int k = 4) { return {k, {x, y, r}}; }
Rec A(double a, double b, double c, double d, double e, double f) { return {3, {a, b, c, d, e, f}}; }

struct FigureCase {
  int32_t kind;
  std::vector<Rec> want;
};
// googletest finds this by name and prints it for a failing case instead of raw bytes.
void PrintTo(const FigureCase& c, std::ostream* os) { *os << "kind " << c.kind; }

const double h = std::sqrt(0.5);

std::vector<FigureCase> figure_cases() {
  std::vector<Rec> box_pos = {L(0, 1, 0, -1), L(0, -1, 2, -1), L(2, -1, 2, 1), L(2, 1, 0, 1)};
  // Centred on the tip, so both signs of a kind share it; box_pos begins at the tip and runs 2
  // along the line.
  std::vector<Rec> box_mid = {L(-1, 1, -1, -1), L(-1, -1, 1, -1), L(1, -1, 1, 1), L(1, 1, -1, 1)};
  std::vector<Rec> tri_pos = {L(2, 1, 0, 0), L(2, -1, 0, 0), L(2, -1, 2, 1)};
  // tri_pos given half a turn about the tip, not mirrored: the corner (2, 1) of the first edge
  // becomes (-2, -1). Record order and edge direction are compared too.
  std::vector<Rec> tri_neg = {L(-2, -1, 0, 0), L(-2, 1, 0, 0), L(-2, 1, -2, -1)};
  auto filled = [](std::vector<Rec> v) {
    for (Rec& r : v) r.kind = -r.kind;
    return v;
  };
  // Two quarter circles of radius 1 around (-1, 0) and (1, 0) that meet at the tip. h, the sine of
  // 45 degrees, gives their middle points: about (-0.293, -0.707) for the first.
  std::vector<Rec> wave = {A(-1, -1, -1 + h, -h, 0, 0), A(0, 0, 1 - h, h, 1, 1)};
  // Kinds 0 and 18 expect no records. Some kinds share an outline, such as 4 and 10, yet treat the
  // line differently, which the ArrowLine test covers.
  return {
      {1, {L(2, 1, 0, 0)}},
      {-1, {L(-2, -1, 0, 0)}},
      {2, {C(0, 0, 1)}},
      {-2, {C(0, 0, 1)}},
      {3, {L(2, 1, 0, 0), L(2, -1, 0, 0)}},
      {-3, {L(-2, -1, 0, 0), L(-2, 1, 0, 0)}},
      {4, tri_pos},
      {-4, tri_neg},
      {5, {L(2, 1, 0, 0)}},
      {-5, {L(-2, 1, 0, 0)}},
      {6, {L(2, 1, 0, 0), L(2, 0, 2, 1)}},
      {-6, {L(-2, 1, 0, 0), L(-2, 1, -2, 0)}},
      {7, {L(0, 1, 0, 0), L(0, 1, 2, 1), L(2, 1, 2, 0)}},
      {-7, {L(-2, 1, -2, 0), L(-2, 1, 0, 1), L(0, 1, 0, 0)}},
      {8, box_pos},
      {-8, {L(-2, 1, -2, -1), L(-2, -1, 0, -1), L(0, -1, 0, 1), L(0, 1, -2, 1)}},
      {9, {C(0, 0, 1), C(0, 0, 0.5)}},
      {-9, {C(0, 0, 1), C(0, 0, 0.5)}},
      {10, tri_pos},
      {-10, tri_neg},
      {11, box_mid},
      {-11, box_mid},
      {12, {C(0, 0, 1)}},
      {-12, {C(0, 0, 1)}},
      {13, filled(box_mid)},
      {-13, filled(box_mid)},
      {14, filled(tri_pos)},
      {-14, filled(tri_neg)},
      {15, {C(0, 0, 1, -4)}},
      {-15, {C(0, 0, 1, -4)}},
      {16, wave},
      {-16, wave},
      {17, {L(-1, -1, 1, 1)}},
      {-17, {L(-1, -1, 1, 1)}},
      {18, {}},
      {0, {}},
  };
}

class Figures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(Figures, KindGivesItsRecords) {
  const FigureCase& c = GetParam();
  bool filled = false;
  std::vector<Rec> got = figure(c.kind, &filled);
  int32_t k = std::abs(c.kind);
  EXPECT_EQ(filled, k == 13 || k == 14 || k == 15);
  // Ends the test when the counts differ, as the loop indexes both lists with the same i.
  ASSERT_EQ(got.size(), c.want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, c.want[i].kind) << "record " << i;
    ASSERT_EQ(got[i].v.size(), c.want[i].v.size());
    for (size_t j = 0; j < got[i].v.size(); ++j) EXPECT_NEAR(got[i].v[j], c.want[i].v[j], 1e-12) << i << "/" << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Figures, ::testing::ValuesIn(figure_cases()), [](const auto& info) {
  int32_t k = info.param.kind;
  // Test names allow no minus sign and must be unique, so -4 becomes Minus4 and 0 becomes Plus0.
  return (k < 0 ? "Minus" : "Plus") + std::to_string(std::abs(k));
});

// The pieces of a line 0..10 on the x axis after ARROW_LINE with one
// arrowhead at the tip (x, 0) and none at the other end.
std::vector<std::pair<double, double>> pieces(int32_t kind, double tip) {
  ARROW_LINE(0, 0, 10, 0, kind, 2, 0.3, tip, 0, 0, 2, 0.3, 10, 0);
  std::vector<std::pair<double, double>> out;
  ARROW_REC r{};
  bool is_arrow, changed, got;
  ARROW_NEXT(true, r, is_arrow, changed, got);
  // The line's pieces come first in the list; stopping at their count keeps the figure's records
  // out. Offsets 0 and 16 hold the x values of the two ends.
  for (int i = 0; got && i < arrow_piece_count(); ++i) {
    out.emplace_back(qor::ld_f64(r.data), qor::ld_f64(r.data + 16));
    ARROW_NEXT(false, r, is_arrow, changed, got);
  }
  return out;
}

TEST(ArrowLine, GapKindsCutTheLineOthersSplitIt) {
  using P = std::vector<std::pair<double, double>>;
  EXPECT_EQ(pieces(10, 0), (P{{2, 10}}));    // a gap of the size on the figure's side
  EXPECT_EQ(pieces(4, 0), (P{{0, 10}}));     // the same triangle only splits at the tip
  // Size 2 means radius 1, so the circle takes 4 to 6 out of the line; kind 12 has the same
  // outline but leaves no gap.
  EXPECT_EQ(pieces(2, 5), (P{{0, 4}, {6, 10}}));
  EXPECT_EQ(pieces(12, 5), (P{{0, 5}, {5, 10}}));
  // The negative figure lies before the tip, so the gap runs from 5 - 2 = 3 to 5.
  EXPECT_EQ(pieces(-10, 5), (P{{0, 3}, {5, 10}}));
  EXPECT_EQ(pieces(0, 5), (P{{0, 10}}));
  EXPECT_EQ(pieces(3, 10), (P{{0, 10}})) << "a tip at the end keeps the line whole";
}

TEST(ArrowNext, FilledFigureIsBracketedByFillChanges) {
  ARROW_LINE(0, 0, 10, 0, 14, 2, 0.3, 0, 0, 0, 2, 0.3, 10, 0);
  ASSERT_EQ(arrow_piece_count(), 1);
  // The line piece, the triangle's three edges and a closing record of kind 0.
  ASSERT_EQ(arrow_list_count(), 1 + 3 + 1);
  std::vector<int> kinds, changes, arrows;
  ARROW_REC r{};
  bool is_arrow, changed, got;
  for (ARROW_NEXT(true, r, is_arrow, changed, got); got; ARROW_NEXT(false, r, is_arrow, changed, got)) {
    kinds.push_back(r.kind);
    changes.push_back(changed);
    arrows.push_back(is_arrow);
  }
  // Kinds arrive positive here, although ARROW_FIGURE negates them for a filled outline; the fill
  // shows in the change flags, at the first edge and at the closing record.
  EXPECT_EQ(kinds, (std::vector<int>{2, 2, 2, 2, 0}));
  EXPECT_EQ(changes, (std::vector<int>{0, 1, 0, 0, 1}));
  EXPECT_EQ(arrows, (std::vector<int>{0, 1, 1, 1, 1}));
}

TEST(ArrowArc, CircleThatMissesTheArcLeavesItWhole) {
  // A quarter arc of radius 10; a dot of size 2 at a tip far from it.
  ARROW_ARC(0, 0, 10, 0, M_PI / 2, 2, 2, 0.3, 30, 30, 0, 2, 0.3, 0, 10);
  ASSERT_EQ(arrow_piece_count(), 1);
  ARROW_REC r{};
  bool is_arrow, changed, got;
  ARROW_NEXT(true, r, is_arrow, changed, got);
  // An arc piece has kind 30, with its start and end angles at offsets 24 and 32. The tip is about
  // 42.4 from the centre, so a circle of radius 1 there cannot reach the arc.
  EXPECT_EQ(r.kind, 30);
  EXPECT_NEAR(qor::ld_f64(r.data + 24), 0, 1e-12);
  EXPECT_NEAR(qor::ld_f64(r.data + 32), M_PI / 2, 1e-12);
}

TEST(ArrowArc, DotAtTheStartCutsItsGap) {
  ARROW_ARC(0, 0, 10, 0, M_PI / 2, 2, 2, 0.3, 10, 0, 0, 2, 0.3, 0, 10);
  ASSERT_EQ(arrow_piece_count(), 1);
  ARROW_REC r{};
  bool is_arrow, changed, got;
  ARROW_NEXT(true, r, is_arrow, changed, got);
  // The arc starts where the dot's circle (radius 1) meets it.
  double a = qor::ld_f64(r.data + 24);
  // A chord of 1 on radius 10 spans 2*asin(0.05), about 0.1 radians, with cosine 0.995, so the
  // start moves from x 10 to 9.95.
  EXPECT_NEAR(10 * std::cos(a) - 10, -0.05, 1e-3);
  EXPECT_NEAR(std::hypot(10 * std::cos(a) - 10, 10 * std::sin(a)), 1, 1e-9);
  EXPECT_NEAR(qor::ld_f64(r.data + 32), M_PI / 2, 1e-12);
}

// Figures far larger than the arc's radius cut it into many pieces; the
// list keeps at most 14 records and no more.
TEST(ArrowArc, ListHoldsAtMostFourteenRecords) {
  // Both tips sit on the arc's ends, with size 3 against a radius of 0.5. The exact counts are
  // left open; the checks cover the limit and that pieces never outnumber the list's records.
  for (int32_t kind : {9, 11, -11, 10}) {
    ARROW_ARC(0, 0, 0.5, 0, 2 * M_PI - 0.1, kind, 3, 1.4, 0.5, 0, kind, 3, 1.4, 0.5 * std::cos(2 * M_PI - 0.1),
              0.5 * std::sin(2 * M_PI - 0.1));
    EXPECT_LE(arrow_list_count(), kArrowListMax);
    EXPECT_LE(arrow_piece_count(), arrow_list_count());
  }
}

}  // namespace
