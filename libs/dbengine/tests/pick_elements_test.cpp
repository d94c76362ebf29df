// Picking of stored elements: each kind reduced to its pick shapes, the
// curves, fills by pick level, the arrow heads of dimensions and the walk
// through inserts and boundary sets, on a drawing made with the fixture
// library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "drawfix/drawfix.h"
#include "elem_bytes.h"
#include "engine.h"
#include "open_drawing.h"
#include "qcore/record.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

constexpr double kPi = 3.14159265358979323846;

PickRegion disc(double x, double y, double r) { return PickRegion{kPickPoint, x, y, r, 0, 0}; }
PickRegion window(double x, double y, double w, double h) { return PickRegion{kPickWindow, x, y, w, h, 0}; }

// The numbers of the fixture's elements.
struct Ids {
  int32_t point, line, circle, text, fill, contour, bulge, ellipse, bezier, member, block, insert, fill2,
      negative, nested, outer, loop;
  std::vector<int32_t> never;
};

struct PickElements : ::testing::Test, OpenDrawing {
  static constexpr const char* kName = "B:\\PICK.DRW";
  Ids n{};

  void SetUp() override {
    {
      drawfix::Builder fx(kName);
      ASSERT_TRUE(fx.ok());
      auto raw = [&](const Bytes& e) { return fx.raw(e.b.data(), e.b.size()); };
      n.point = fx.point(0, 0);
      n.line = fx.line(0, 10, 10, 10);
      n.circle = fx.circle(0, 40, 5);
      n.text = fx.text(0, 20, "ABC", 3.0);  // base (0, 20) - (9, 20), height 3
      // a square fill at (100, 0) with its bounding circle first
      n.fill = raw(Bytes(16).i16(0).part(4, {105, 5, 8}).part(2, {100, 0, 110, 0}).part(2, {110, 0, 110, 10})
                       .part(2, {110, 10, 100, 10}).part(2, {100, 10, 100, 0}));
      // contours: a mild one along y = 60 and one bulging up from y = 70
      n.contour = raw(Bytes(17).f({0, 60, 0}).f32(10).f32(10).f({10, 60, 0}).f32(0).f32(0));
      n.bulge = raw(Bytes(17).f({0, 70, kPi / 2}).f32(40).f32(40).f({10, 70, -kPi / 2}).f32(0).f32(0));
      // the upper half of an ellipse about (0, 100), half axes 10 and 5
      n.ellipse = raw(Bytes(26).f({0, 100, 10, 5, 0, 0, kPi}).u8(1));
      n.bezier = raw(Bytes(27).pad(9).f({0, 200, 0, 210, 10, 210, 10, 200}));
      // a block holding a circle of radius 1 about the origin, placed by an
      // insert at (50, 50) scaled 3 in x and 1 in y
      n.member = raw(Bytes(54).f({0, 0, 1}));
      n.block = raw(Bytes(28).f({-1, -1, 2, 2}).i32(n.member));
      n.insert = raw(Bytes(25).i16(1).u8(0).i32(n.block).f({50, 50, 0, 3, 1}));
      n.fill2 = raw(Bytes(29).pad(18).i32(-n.block).part(4, {0, 0, 1}));
      n.negative = raw(Bytes(-2).f({0, -10, 10, -10}));
      // a block holding an insert of the first block at (200, 0)
      n.nested = raw(Bytes(75).i16(1).u8(0).i32(n.block).f({200, 0, 0, 1, 1}));
      n.outer = raw(Bytes(28).f({199, -1, 2, 2}).i32(n.nested));
      // a block holding an insert of itself
      const int32_t self = raw(Bytes(75).i16(1).u8(0).i32(n.outer + 2).f({1, 0, 0, 1, 1}));
      n.loop = raw(Bytes(28).f({0, 0, 1, 1}).i32(self));
      ASSERT_EQ(n.loop, n.outer + 2);
      for (int16_t k : {13, 15, 20, 21, 22, 23, 24}) n.never.push_back(raw(Bytes(k).f({0, 0, 0, 0, 0, 0}).pad(20)));
      n.never.push_back(n.block);
      fx.close();
    }
    open_file(kName);
  }
  bool hit(int32_t number, const PickRegion& r) {
    int32_t inner = -1;
    return eng.pick_element_hit(blk.dbcb(), r, Engine::id_conv(number, 1), inner);
  }
};

TEST_F(PickElements, KindsByTheirShapes) {
  struct Case {
    const char* what;
    int32_t Ids::*element;
    PickRegion region;
    bool hit;
  } cases[] = {
      {"point at r", &Ids::point, disc(0.6, 0.8, 1), true},
      {"point at r + eps", &Ids::point, disc(0.6, 0.8, 1 - 1e-9), false},
      {"line in the window", &Ids::line, window(2, 9, 3, 3), true},
      {"line beside the window", &Ids::line, window(12, 9, 3, 3), false},
      {"circle line", &Ids::circle, disc(5, 40, 0.1), true},
      {"inside the circle", &Ids::circle, disc(0, 40, 1), false},
      {"text box away from its base", &Ids::text, disc(4.5, 22.5, 0.1), true},
      {"above the text box", &Ids::text, disc(4.5, 23.5, 0.1), false},
      {"contour vertices outside, span crossing", &Ids::contour, disc(5, 60.2, 0.5), true},
      {"away from the contour", &Ids::contour, disc(5, 62, 0.5), false},
      {"bulging span outside its chord's disc", &Ids::bulge, disc(5, 80, 0.5), false},
      {"ellipse in its sweep", &Ids::ellipse, disc(0, 105, 0.3), true},
      {"ellipse outside its sweep", &Ids::ellipse, disc(0, 95, 0.3), false},
      {"ellipse crossing the window", &Ids::ellipse, window(-5, 104, 2, 2), true},
      {"Bezier curve's middle", &Ids::bezier, disc(5, 207.5, 0.3), true},
      {"below the Bezier curve", &Ids::bezier, disc(5, 203, 0.3), false},
      {"negative kind while the switch is off", &Ids::negative, disc(5, -10, 1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(hit(n.*c.element, c.region), c.hit) << c.what;
  eng.pick_state().negative_kinds = true;
  EXPECT_TRUE(hit(n.negative, disc(5, -10, 1)));
}

TEST_F(PickElements, KindsNeverHitAndBadInput) {
  for (int32_t e : n.never) EXPECT_FALSE(hit(e, disc(0, 0, 1000))) << e;
  EXPECT_FALSE(hit(n.point, disc(0, 0, -1)));
  EXPECT_FALSE(hit(n.point, window(-1, -1, 2, -2)));
  EXPECT_FALSE(hit(n.negative + 1000, disc(0, 0, 1000)));  // no such element
  EXPECT_FALSE(hit(0, disc(0, 0, 1000)));
  // a record cut short, and a composite whose set is not a block
  int32_t inner = -1;
  Bytes line(2);
  line.f({0, 0, 10});
  EXPECT_FALSE(eng.pick_record_hit(blk.dbcb(), disc(0, 0, 1), line.b.data(), int32_t(line.b.size()), inner));
  Bytes ins(25);
  ins.i16(1).u8(0).i32(n.point).f({0, 0, 0, 1, 1});
  EXPECT_FALSE(eng.pick_record_hit(blk.dbcb(), disc(0, 0, 100), ins.b.data(), int32_t(ins.b.size()), inner));
}

TEST_F(PickElements, FillsByPickLevel) {
  const PickRegion edge = disc(105, 0, 0.2), ring = disc(113, 5, 0.2);
  EXPECT_FALSE(hit(n.fill, edge));
  eng.pick_state().fill_level = 1;
  EXPECT_TRUE(hit(n.fill, edge));
  EXPECT_FALSE(hit(n.fill, ring));  // the bounding circle is no part of the outline
  EXPECT_FALSE(hit(n.fill2, disc(1, 0, 0.1)));
  eng.pick_state().fill_level = 2;
  EXPECT_TRUE(hit(n.fill2, disc(1, 0, 0.1)));
}

TEST_F(PickElements, NonUniformInsertHitsTheDrawnEllipse) {
  EXPECT_TRUE(hit(n.insert, disc(53, 50, 0.1)));
  EXPECT_TRUE(hit(n.insert, disc(50, 51, 0.1)));
  EXPECT_FALSE(hit(n.insert, disc(51, 50, 0.1)));  // the circle as stored, only moved
  int32_t inner = -1;
  const int32_t m = eng.pick_composite_hit(blk.dbcb(), disc(1, 0, 0.1), n.block, 1, false, 0, inner);
  EXPECT_EQ(m, Engine::id_conv(n.member, 1));
  EXPECT_EQ(inner, -1);  // a direct member
  EXPECT_EQ(eng.pick_composite_hit(blk.dbcb(), disc(1, 0, 0.1), n.point, 1, false, 0, inner), -1);
}

TEST_F(PickElements, NestedMemberIsTheInnermost) {
  int32_t inner = -1;
  const int32_t m = eng.pick_composite_hit(blk.dbcb(), disc(201, 0, 0.1), n.outer, 1, false, 0, inner);
  EXPECT_EQ(m, Engine::id_conv(n.nested, 1));
  EXPECT_EQ(inner, Engine::id_conv(n.member, 1));
  inner = -1;
  EXPECT_EQ(eng.pick_composite_hit(blk.dbcb(), disc(1, 0, 0.1), n.outer, 1, false, 0, inner), -1);
  EXPECT_EQ(inner, -1);
}

TEST_F(PickElements, BlockRectangleUnderThePlacement) {
  // (0, 0, 2, 1) turned a quarter about the origin and moved to (10, 0):
  // the corners (10, 0), (10, 2), (9, 2), (9, 0)
  const double rect[4] = {0, 0, 2, 1};
  eng.vo_trans_push(10, 0, kPi / 2, 1, 1);
  struct Case {
    const char* what;
    PickRegion region;
    bool hit;
  } cases[] = {
      {"inside, away from the edges", disc(9.5, 1, 0.1), true},
      {"on an edge", disc(10, 1, 0.1), true},
      {"outside", disc(12, 1, 0.5), false},
      {"where the unplaced rectangle lies", disc(1, 0.5, 0.1), false},
      {"window inside it", window(9.2, 0.5, 0.2, 0.2), true},
      {"window around it", window(0, -5, 20, 20), true},
  };
  for (const auto& c : cases) EXPECT_EQ(eng.pick_rect_hit(rect, c.region), c.hit) << c.what;
  eng.vo_trans_pop();
}

TEST_F(PickElements, NestedInsertsAreBounded) {
  // the walk through a block that holds an insert of itself ends at its
  // depth bound, and leaves the placement stack as it was
  Bytes top(25);
  top.i16(1).u8(0).i32(n.loop).f({0, 0, 0, 1, 1});
  int32_t inner = -1;
  EXPECT_FALSE(eng.pick_record_hit(blk.dbcb(), disc(500, 500, 1), top.b.data(), int32_t(top.b.size()), inner));
  EXPECT_EQ(eng.vo_trans_mode(), 0);
  EXPECT_EQ(inner, -1);
}

TEST_F(PickElements, DimensionArrowHeads) {
  const int16_t k[2] = {1, 1}, p[2] = {1, 1};
  const double s[2] = {2, 2};
  const int16_t arrow = eng.atr_arrow_def2(k, p, s);
  const double ca = 2 * std::cos(eng.vo_arrow_angle_get(1)), sa = 2 * std::sin(eng.vo_arrow_angle_get(1));
  Bytes dim(11);
  dim.i16(arrow).f({0, 300, 10, 300});
  // the middle of the first head's upper wing, from (0, 300) to (ca, 300 + sa)
  const PickRegion wing = disc(ca / 2, 300 + sa / 2, 0.05);
  int32_t inner = -1;
  auto test = [&](const Bytes& e, const PickRegion& r) {
    return eng.pick_record_hit(blk.dbcb(), r, e.b.data(), int32_t(e.b.size()), inner);
  };
  EXPECT_FALSE(test(dim, wing));
  eng.pick_state().dim_arrows = true;
  EXPECT_FALSE(test(dim, wing));  // heads are picked only with the display detail's tens
  eng.vo_disp_detail_set(10);
  EXPECT_TRUE(test(dim, wing));
  EXPECT_FALSE(test(dim, disc(5, 301, 0.1)));
  // an angle dimension counter-clockwise about (0, 400): the first head at
  // (10, 400) points down its arc, its wings reaching up
  Bytes ang(12);
  ang.i16(arrow).f({10, 400, 0, 410, -10, 400});
  EXPECT_TRUE(test(ang, disc(10 + sa / 2, 400 + ca / 2, 0.05)));
  EXPECT_FALSE(test(ang, disc(10 + sa / 2, 400 - ca / 2, 0.05)));
}

}  // namespace
