// The pick commands, the point snap and the picking of fills by their
// area, through the command interpreter on a drawing made with the
// fixture library.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "drawfix/drawfix.h"
#include "engine.h"
#include "open_drawing.h"
#include "outside.h"
#include "qcore/paths.h"
#include "qcore/record.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

// An element's bytes: the 8-byte header (kind, layer, view field 0,
// attribute 0), then reals and 50-byte fill parts.
struct Rec {
  std::vector<uint8_t> b;
  Rec(int16_t kind, int16_t layer) : b(8) {
    qor::st_i16(b.data(), kind);
    qor::st_i16(b.data() + 2, layer);
  }
  Rec& i16(int16_t v) {
    b.resize(b.size() + 2);
    qor::st_i16(b.data() + b.size() - 2, v);
    return *this;
  }
  Rec& f(std::initializer_list<double> v) {
    for (double d : v) {
      b.resize(b.size() + 8);
      qor::st_f64(b.data() + b.size() - 8, d);
    }
    return *this;
  }
  Rec& part(int16_t kind, std::initializer_list<double> v) {
    const size_t at = b.size();
    i16(kind).f(v);
    b.resize(at + 50);
    return *this;
  }
};

Rec square_fill(double x, double y, double side) {
  const double h = side / 2;
  Rec r(16, 1);
  r.i16(0).part(4, {x + h, y + h, side * 0.75}).part(2, {x, y, x + side, y}).part(2, {x + side, y, x + side, y + side})
      .part(2, {x + side, y + side, x, y + side}).part(2, {x, y + side, x, y});
  return r;
}

struct PickCommands : ::testing::Test, OpenDrawing {
  static constexpr const char* kName = "B:\\PICKCMD.DRW";
  int32_t a = 0, b = 0, circle = 0, hidden = 0, always = 0, extended = 0, fill = 0, fill2 = 0, member = 0,
          insert = 0;

  void SetUp() override {
    {
      drawfix::Builder fx(kName);
      ASSERT_TRUE(fx.ok());
      auto raw = [&](const Rec& r) { return fx.raw(r.b.data(), r.b.size()); };
      a = raw(Rec(2, 1).f({0, 0, 10, 0}));
      b = raw(Rec(2, 1).f({5, -5, 5, 5}));
      circle = raw(Rec(4, 1).f({50, 0, 5}));
      hidden = raw(Rec(2, 7).f({100, 0, 110, 0}));
      always = raw(Rec(2, 2000).f({200, 0, 210, 0}));
      extended = raw(Rec(2, 1500).f({300, 0, 310, 0}));
      fill = raw(square_fill(400, 0, 10));
      fill2 = raw(square_fill(400, 0, 10));
      // a block holding a circle about (1000, 1000), inserted moved to (600, 0)
      member = raw(Rec(54, 1).f({1000, 1000, 1}));
      Rec block(28, 1);
      block.f({999, 999, 2, 2});
      block.b.resize(block.b.size() + 4);
      qor::st_i32(block.b.data() + 40, member);
      const int32_t set = raw(block);
      Rec ins(25, 1);
      ins.i16(1).b.push_back(0);
      ins.b.resize(ins.b.size() + 4);
      qor::st_i32(ins.b.data() + 11, set);
      ins.f({-400, -1000, 0, 1, 1});
      insert = raw(ins);
      fx.close();
    }
    open_file(kName);
  }
  void region(int16_t mode, double x, double y, double r, double h = 0, double angle = 0) {
    s16(286, mode);
    sf(288, x);
    sf(296, y);
    sf(304, r);
    sf(312, h);
    sf(320, angle);
  }
  int32_t pick(int16_t code, double x, double y, double r) {
    region(1, x, y, r);
    cmd(code);
    return i32(328);
  }
  int32_t next() {
    cmd(412);
    return i32(328);
  }
  struct Snap {
    int32_t id;
    double x, y;
  };
  Snap snap(int16_t code, double x, double y, double r) {
    sf(286, x);
    sf(294, y);
    sf(302, r);
    cmd(code);
    return {i32(310), f64(314), f64(322)};
  }
  int32_t paint(int16_t code, int32_t after, double x = 0, double y = 0, double r = 0.1) {
    s32(286, after);
    sf(294, x);
    sf(302, y);
    sf(310, r);
    cmd(code);
    return i32(290);
  }
};

TEST_F(PickCommands, NewestFirstThenOlderThenNone) {
  EXPECT_EQ(next(), -1);  // no scan started yet
  EXPECT_EQ(pick(411, 5, 0, 0.5), b);
  EXPECT_EQ(next(), a);
  EXPECT_EQ(next(), -1);
  // a scan that has ended gives one -1
  cmd(408);
  EXPECT_EQ(i16(332), 1);
  EXPECT_EQ(i32(334), -1);
  // 408 on a fresh scan: both, then -1
  EXPECT_EQ(pick(415, 5, 0, 0.5), b);
  cmd(408);
  EXPECT_EQ(i16(332), 2);
  EXPECT_EQ(i32(334), a);
  EXPECT_EQ(i32(338), -1);
  // 409: a point given as x, y, radius
  sf(286, 50);
  sf(294, 5);
  sf(302, 0.2);
  cmd(409);
  EXPECT_EQ(i32(310), circle);
  // regions that can pick nothing
  EXPECT_EQ(pick(411, 5, 0, -1), -1);
  region(0, 4, -1, 2, -2);
  cmd(411);
  EXPECT_EQ(i32(328), -1);
}

TEST_F(PickCommands, LayersDecideWhatMayBePicked) {
  EXPECT_EQ(pick(411, 105, 0, 0.5), hidden);
  s16(286, 0);
  s16(288, 7);
  cmd(911);  // layer 7 hidden
  EXPECT_EQ(pick(411, 105, 0, 0.5), -1);
  EXPECT_EQ(pick(411, 205, 0, 0.5), always);
  // an extended layer only for a caller with the skeleton switch
  blk.dbcb()[kCbOff + offsetof(PrmCb, skltn_acs)] = 0;
  EXPECT_EQ(pick(411, 305, 0, 0.5), -1);
  blk.dbcb()[kCbOff + offsetof(PrmCb, skltn_acs)] = 1;
  EXPECT_EQ(pick(411, 305, 0, 0.5), extended);
  // a window over several elements walks them newest first
  region(0, -1, -1, 60, 2);
  cmd(411);
  EXPECT_EQ(i32(328), circle);
  EXPECT_EQ(next(), b);
  EXPECT_EQ(next(), a);
  EXPECT_EQ(next(), -1);
}

TEST_F(PickCommands, InsideTheViewOnlyListedElements) {
  // a view of -100..100 x -75..75 (4 pixels a unit, y up, origin centred)
  s16(286 + 2, 61);
  for (int i = 0; i < 5; ++i) sf(286 + 4 + 8 * i, std::vector<double>{0, 0, 800, 600, 0}[i]);
  for (int i = 0; i < 9; ++i) sf(286 + 77 + 8 * i, std::vector<double>{4, 0, 400, 0, -4, 300, 0, 0, 1}[i]);
  cmd(706);
  PickList& list = eng.pick_list();
  list.reset();
  list.append(Engine::id_conv(a, 1));
  EXPECT_EQ(pick(411, 5, 0, 0.5), a);
  EXPECT_EQ(next(), -1);
  EXPECT_EQ(pick(415, 5, 0, 0.5), b);  // the directory
  region(0, -1, -1, 90, 2);
  cmd(411);
  EXPECT_EQ(i32(328), a);
  // a region reaching outside the view walks the directory
  region(0, -1, -1, 199, 2);
  cmd(411);
  EXPECT_EQ(i32(328), hidden);
  // once listed, the circle; ids the directory does not hold are passed over
  list.append(Engine::id_conv(circle, 1));
  list.append(-5);
  EXPECT_EQ(pick(411, 55, 0, 0.5), circle);
}

TEST_F(PickCommands, MemberOfAnInsert) {
  auto member_pick = [&](double x, double y, int16_t nesting) {
    sf(286, x);
    sf(294, y);
    sf(302, 0.1);
    s16(310, nesting);
    cmd(433);
  };
  member_pick(601, 0, 0);
  EXPECT_EQ(i32(312), insert);
  EXPECT_EQ(i32(316), -1);  // a direct member
  EXPECT_EQ(i32(320), member);
  member_pick(601, 0, 1);  // no fill 2 there
  EXPECT_EQ(i32(312), -1);
  member_pick(603, 0, 0);
  EXPECT_EQ(i32(312), -1);
  EXPECT_EQ(i32(320), -1);
}

TEST_F(PickCommands, FillsByPickLevel) {
  EXPECT_EQ(pick(411, 405, 0, 0.2), -1);
  blk.at(286)[0] = 1;
  cmd(404);
  blk.at(286)[0] = 0;
  cmd(434);
  EXPECT_EQ(blk.at(286)[0], 1);
  EXPECT_EQ(pick(411, 405, 0, 0.2), fill2);
}

TEST_F(PickCommands, SnapMatrix) {
  struct Case {
    const char* what;
    int16_t code;
    double x, y, r;
    int32_t PickCommands::*id;  // null: -1
    double sx, sy;
  } cases[] = {
      {"end point", 410, 10.2, 0.1, 0.5, &PickCommands::a, 10, 0},
      {"end point, 420 alike", 420, 10.2, 0.1, 0.5, &PickCommands::a, 10, 0},
      {"crossing of two lines", 410, 5.3, 0.3, 0.5, &PickCommands::a, 5, 0},
      {"midpoint with the centre switch", 410, 4, 0.1, 0.5, &PickCommands::a, 5, 0},
      {"nearer end", 410, 1.5, 0.1, 0.5, &PickCommands::a, 0, 0},
      {"no point without the fallback", 420, 4, 0.1, 0.5, nullptr, 4, 0.1},
      {"quadrant point of a circle", 410, 55.2, 0.3, 0.5, &PickCommands::circle, 55, 0},
      {"nothing near", 410, 30, 30, 0.5, nullptr, 30, 30},
  };
  for (const auto& c : cases) {
    const Snap s = snap(c.code, c.x, c.y, c.r);
    EXPECT_EQ(s.id, c.id ? this->*c.id : -1) << c.what;
    EXPECT_DOUBLE_EQ(s.x, c.sx) << c.what;
    EXPECT_DOUBLE_EQ(s.y, c.sy) << c.what;
  }
}

TEST_F(PickCommands, FillsByTheirArea) {
  EXPECT_EQ(paint(423, 0), fill);
  EXPECT_EQ(paint(423, fill), fill2);
  EXPECT_EQ(paint(423, fill2), -1);
  // inside: both fills, oldest first, then none
  EXPECT_EQ(paint(422, 0, 405, 5), fill);
  EXPECT_EQ(paint(422, fill, 405, 5), fill2);
  EXPECT_EQ(paint(422, fill2, 405, 5), -1);
  // on the border, just outside (within the bounding circle), far away
  EXPECT_EQ(paint(422, 0, 410, 5), fill);
  EXPECT_EQ(paint(422, 0, 410.5, 5), -1);
  EXPECT_EQ(paint(422, 0, 500, 5), -1);
  // the horizontal through a vertex counts both segments there
  EXPECT_EQ(paint(422, 0, 405, 0, 0), fill);
  // a hidden layer
  s16(286, 0);
  s16(288, 1);
  cmd(911);
  EXPECT_EQ(paint(422, 0, 405, 5), -1);
}

// The extended mode record with the centre pick and paint figures off,
// applied by the mode refresh (811).
TEST_F(PickCommands, CentreAndPaintSwitchesOff) {
  auto h = qor::host_path(out::folder_path(0) + "MODEINFX.BIN");
  ASSERT_TRUE(h.ok());
  FILE* f = std::fopen(h.path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  const uint8_t off[4] = {1, 0, 1, 0};  // paint figures, centre pick: not 0
  std::fwrite(off, 1, sizeof off, f);
  std::fclose(f);
  cmd(811);
  Snap s = snap(410, 4, 0.1, 0.5);
  EXPECT_EQ(s.id, a);
  EXPECT_DOUBLE_EQ(s.x, 0);  // the nearer end, no midpoint
  s = snap(410, 55.2, 0.3, 0.5);
  EXPECT_EQ(s.id, circle);
  EXPECT_DOUBLE_EQ(s.x, 50);  // the centre
  EXPECT_DOUBLE_EQ(s.y, 0);
  EXPECT_EQ(paint(423, 0), -1);
  EXPECT_EQ(paint(422, 0, 405, 5), -1);
}

}  // namespace
