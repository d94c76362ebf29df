// Insert drawing and fill boundaries: members of blocks drawn under
// placements (curves turned into elliptic arcs and texts fitted where x and
// y scale differently, own layers and pens or the insert's), one member
// found through nested inserts, a block that inserts itself, and fills of
// the second form with their boundaries and holes, checked in the device
// log of a window of the graphics library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "elem_bytes.h"
#include "engine.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

using namespace dbeng;
using namespace dbeng::testing;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kName = "B:\\INSERT.DRW";
constexpr int kW = 400, kH = 300;

// One call of the device log: its name and arguments.
struct Call {
  std::string name;
  std::vector<std::string> args;
  double real(size_t k) const { return std::strtod(args.at(k).c_str(), nullptr); }
  int part_kind() const {  // a part record "#kkkk..." (int16, little-endian)
    const std::string& h = args.at(0);
    return int(int16_t(std::stoi(h.substr(1, 2), nullptr, 16) | (std::stoi(h.substr(3, 2), nullptr, 16) << 8)));
  }
};

struct InsertDraw : ::testing::Test, OpenDrawing {
  qortest::TempDir tmp;
  fs::path log_path;

  // Builds the drawing with the fixture library and opens it.
  void build(const std::function<void(const std::function<int32_t(const Bytes&)>&)>& fill) {
    {
      drawfix::Builder fx(kName);
      ASSERT_TRUE(fx.ok());
      fill([&](const Bytes& e) { return fx.raw(e.b.data(), e.b.size()); });
      fx.close();
    }
    open_file(kName);
  }
  // A window showing x -100..300, y -100..200, one unit a pixel.
  void view() {
    osgw_reset();
    ASSERT_NE(osgw_window_create(2, kW, kH), 0);
    s16(kDbcbOff + kDbIdOff, 2);
    cmd(201);
    VoWMatrix r{};
    r.tag = 61;
    r.part[2] = kW;
    r.part[3] = kH;
    const double m[9] = {1, 0, 100, 0, -1, 200, 0, 0, 1};
    std::memcpy(r.m, m, sizeof m);
    std::memset(blk.at(286), 0, 736 - 286);
    qor::st_rec(blk.at(286), r);
    cmd(706);
  }
  void TearDown() override {
    osgw_device_log(nullptr);
    osgw_reset();
  }
  void log_on() {
    log_path = tmp.path() / "device.log";
    ASSERT_TRUE(osgw_device_log(log_path.c_str()));
  }
  // The calls logged since log_on, those named in `only` (all when empty).
  std::vector<Call> log_off(std::vector<std::string> only = {}) {
    osgw_device_log(nullptr);
    std::istringstream in(qortest::read_file(log_path));
    std::vector<Call> out;
    for (std::string line; std::getline(in, line);) {
      std::istringstream w(line);
      Call c;
      w >> c.name;
      for (std::string a; w >> a;)
        if (a[0] != '@') c.args.push_back(a);
      if (only.empty() || std::find(only.begin(), only.end(), c.name) != only.end()) out.push_back(c);
    }
    return out;
  }
  static std::vector<std::string> names(const std::vector<Call>& v) {
    std::vector<std::string> n;
    for (const auto& c : v) n.push_back(c.name);
    return n;
  }
  void draw(int32_t block, double x, double y, double angle, double sx, double sy, uint8_t colour = 1,
            bool own = false, int16_t layer = 1, int16_t attr = 0) {
    eng.insert_draw(layer, attr, colour, own, block, x, y, angle, sx, sy);
  }
};

TEST_F(InsertDraw, CircleUnderScalesAndCommand1220) {
  int32_t block = 0;
  build([&](auto raw) {
    const int32_t c = raw(Bytes(54).f({0, 0, 5}));
    block = raw(Bytes(28).f({-5, -5, 10, 10}).i32(c));
  });
  view();
  // scales 2 and 2: a circle of twice the radius about the placed centre
  log_on();
  draw(block, 100, 50, 0, 2, 2);
  auto v = log_off({"OSG_CIRCLE", "OSG_ELLIPSE"});
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].name, "OSG_CIRCLE");
  EXPECT_EQ(v[0].real(0), 100);
  EXPECT_EQ(v[0].real(1), 50);
  EXPECT_EQ(v[0].real(2), 10);

  // scales 2 and 1 through command 1220: the stored circle as a full
  // ellipse, drawn by the library under the placement
  log_on();
  std::memset(blk.at(286), 0, 736 - 286);
  s16(286, 1);
  s16(290, 0);
  blk.at(292)[0] = 1;
  s32(293, block);
  const double placement[5] = {100, 50, 0, 2, 1};
  for (int k = 0; k < 5; ++k) sf(297 + 8 * k, placement[k]);
  cmd(1220);
  v = log_off({"OSG_CIRCLE", "OSG_ELLIPSE", "OSG_SET_VIEW_MODE"});
  ASSERT_EQ(names(v), (std::vector<std::string>{"OSG_SET_VIEW_MODE", "OSG_ELLIPSE", "OSG_SET_VIEW_MODE"}));
  const double on[7] = {2, 0, 0, 1, 100, 50, 1}, off[7] = {1, 0, 0, 1, 0, 0, 0}, ellipse[5] = {0, 0, 5, 5, 0};
  for (size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(v[0].real(k), on[k]) << k;
    EXPECT_EQ(v[2].real(k), off[k]) << k;
  }
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(v[1].real(k), ellipse[k]) << k;
  EXPECT_EQ(v[1].real(5), 0);
  EXPECT_DOUBLE_EQ(v[1].real(6), 2 * kPi);
  EXPECT_EQ(eng.vo_trans_mode(), 0);
}

// Arcs under a placement that scales y twice: three-point arcs and arcs
// by centre become elliptic arcs given unplaced; a collinear arc stays a
// three-point arc, and a uniform placement keeps every arc.
TEST_F(InsertDraw, ArcsBecomeEllipticArcsUnderNonUniformScales) {
  struct Case {
    const char* what;
    Bytes member;
    double sx, sy;
    const char* drawn;
    std::vector<double> args;
  } cases[] = {
      {"counter-clockwise arc", Bytes(53).f({5, 0, 0, 5, -5, 0}), 1, 2, "OSG_ELLIPSE", {0, 0, 5, 5, 0, 0, kPi}},
      {"clockwise arc", Bytes(53).f({-5, 0, 0, 5, 5, 0}), 1, 2, "OSG_ELLIPSE", {0, 0, 5, 5, 0, 0, kPi}},
      {"collinear arc", Bytes(53).f({0, 0, 1, 1, 2, 2}), 1, 2, "OSG_ARC", {10, 0, 11, 2, 12, 4}},
      {"uniform arc", Bytes(53).f({5, 0, 0, 5, -5, 0}), 2, 2, "OSG_ARC", {20, 0, 10, 10, 0, 0}},
      // from 0 to pi/2 with the direction byte clear: from pi/2 round to 0
      {"arc by centre", Bytes(80).f({0, 0, 5, 0, kPi / 2}).u8(0), 1, 2, "OSG_ELLIPSE",
       {0, 0, 5, 5, 0, kPi / 2, 2 * kPi}},
      {"uniform arc by centre", Bytes(80).f({0, 0, 5, 0, kPi / 2}).u8(0), 2, 2, "OSG_ARC2",
       {10, 0, 10, kPi / 2, 0}},
  };
  std::vector<int32_t> blocks;
  build([&](auto raw) {
    for (const auto& c : cases) {
      const int32_t m = raw(c.member);
      blocks.push_back(raw(Bytes(28).f({0, 0, 1, 1}).i32(m)));
    }
  });
  view();
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Case& c = cases[i];
    log_on();
    draw(blocks[i], 10, 0, 0, c.sx, c.sy);
    auto v = log_off({"OSG_ARC", "OSG_ARC2", "OSG_ELLIPSE"});
    ASSERT_EQ(v.size(), 1u) << c.what;
    EXPECT_EQ(v[0].name, c.drawn) << c.what;
    for (size_t k = 0; k < c.args.size(); ++k) EXPECT_NEAR(v[0].real(k), c.args[k], 1e-12) << c.what << " " << k;
  }
  // the conversion itself keeps the exchanged angles and sets the flag
  eng.vo_trans_push(0, 0, 0, 1, 2);
  const PlacedCurve e = eng.place_centre_arc(0, 0, 5, 0, kPi / 2, 0);
  eng.vo_trans_pop();
  EXPECT_EQ(e.kind, 26);
  EXPECT_EQ(e.v[5], kPi / 2);
  EXPECT_EQ(e.v[6], 0);
  EXPECT_EQ(e.dir, 1);
}

// A text fitted into its placed box: a horizontal one keeps the placed base
// line and takes the placed height; a vertical one with base point 1 is
// fitted as base point 5 and keeps the middle line of the placed box. The
// box here is a parallelogram: a text at 53 degrees in a block scaled 2, 1.
TEST_F(InsertDraw, TextFittedIntoThePlacedBox) {
  open_new();
  eng.vo_trans_push(0, 0, 0, 2, 1);
  double p[4] = {0, 0, 6, 8};  // base length 10
  double size = 2, ratio = 1.5;
  eng.place_text(1, 0, p, size, ratio);
  const double Lp = std::sqrt(208.0);  // placed base (0, 0) - (12, 8)
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 12);
  EXPECT_EQ(p[3], 8);
  EXPECT_NEAR(size, 40 / Lp, 1e-12);  // the placed height
  EXPECT_NEAR(ratio, 1.56, 1e-12);

  double q[4] = {0, 0, 6, 8};
  size = 2;
  ratio = 1.5;  // box height 3
  eng.place_text(1, kPi / 2, q, size, ratio);
  // the middle line runs through (-2.4, 0.9) and (9.6, 8.9); the new base
  // lies half the placed height (30 / Lp) below it
  EXPECT_NEAR(q[0], -2.4 + 15.0 / 13, 1e-12);
  EXPECT_NEAR(q[1], 0.9 - 45.0 / 26, 1e-12);
  EXPECT_NEAR(q[2], 9.6 + 15.0 / 13, 1e-12);
  EXPECT_NEAR(q[3], 8.9 - 45.0 / 26, 1e-12);
  EXPECT_NEAR(size, 2 * Lp / 10, 1e-12);
  EXPECT_NEAR(ratio, 300.0 / 208, 1e-12);

  // a base of no length leaves no size
  double z[4] = {1, 1, 1, 1};
  size = 2;
  ratio = 1.5;
  eng.place_text(0, 0, z, size, ratio);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(ratio, 1);
  eng.vo_trans_pop();

  // under a uniform placement only the points and the size are placed
  eng.vo_trans_push(1, 1, 0, 3, 3);
  double u[4] = {0, 0, 2, 0};
  size = 2;
  ratio = 1.5;
  eng.place_text(4, 0, u, size, ratio);
  EXPECT_EQ(u[0], 1);
  EXPECT_EQ(u[2], 7);
  EXPECT_EQ(size, 6);
  EXPECT_EQ(ratio, 1.5);
  eng.vo_trans_pop();
}

// Picking a text inside an insert takes the same fitted box: scaled three
// times in y, a text is hit three times its height above its base line.
TEST_F(InsertDraw, PickedTextUsesTheFittedBox) {
  int32_t block = 0;
  build([&](auto raw) {
    const int32_t t = raw(Bytes(57).f({0, 0, 10, 0, 0}).i16(3).u8('A').u8('B').u8('C'));
    block = raw(Bytes(28).f({0, 0, 10, 2}).i32(t));
  });
  Bytes insert(25);
  insert.i16(0).u8(1).i32(block).f({0, 0, 0, 1, 3});
  int32_t inner = -1;
  // the unknown text attribute gives size 5.3, placed 15.9 high
  const PickRegion r{kPickPoint, 5, 10, 0.2, 0, 0};
  EXPECT_TRUE(eng.pick_record_hit(blk.dbcb(), r, insert.b.data(), int32_t(insert.b.size()), inner));
  const PickRegion above{kPickPoint, 5, 16.5, 0.2, 0, 0};
  EXPECT_FALSE(eng.pick_record_hit(blk.dbcb(), above, insert.b.data(), int32_t(insert.b.size()), inner));
}

// Member lines of pen 5 (dashed) on layers 3, 4 (hidden) and 5 in an insert
// of pen 7 on layer 1.
TEST_F(InsertDraw, OwnLayersAndDefaultColour) {
  int32_t block = 0;
  build([&](auto raw) {
    std::vector<int32_t> m;
    for (int16_t layer : {3, 4, 5}) m.push_back(raw(Bytes(52, layer, 1).f({0, double(layer), 10, double(layer)})));
    Bytes b(28);
    b.f({0, 0, 10, 10});
    for (int32_t n : m) b.i32(n);
    block = raw(b);
  });
  // pens 5 and 7 in colours of their own
  for (int16_t pen : {5, 7}) {
    std::memset(blk.at(286), 0, 736 - 286);
    s16(286, pen);
    std::memcpy(blk.at(288), pen == 5 ? "\xC8\x00\x00" : "\x00\x00\xC8", 3);
    cmd(1433);
    s16(288, pen);
    cmd(1431);
  }
  const float dash[2] = {3.0f, 1.5f};
  ASSERT_EQ(eng.atr_line_def(5, 2, 2, dash, 0), 1);
  const int16_t pen7 = eng.atr_pnt_def(7);
  eng.laydisp_set(0, 4);
  view();
  const int16_t c5 = eng.vo_color_get(1, 5), c7 = eng.vo_color_get(1, 7);
  ASSERT_NE(c5, c7);
  struct Case {
    const char* what;
    uint8_t colour;
    bool own;
    int16_t mode;  // layer display mode word
    std::vector<double> ys;
    int16_t drawn_colour;
  } cases[] = {
      {"insert's pen on its layer", 0, false, 1, {3, 4, 5}, c7},
      {"own pens", 1, false, 1, {3, 4, 5}, c5},
      {"own layers: the hidden one skipped", 1, true, 1, {3, 5}, c5},
      {"own layers dimmed", 1, true, 2, {3, 5}, -12},
  };
  for (const auto& c : cases) {
    std::memset(blk.at(286), 0, 736 - 286);
    s16(286, c.mode);
    cmd(917);
    log_on();
    draw(block, 0, 0, 0, 1, 1, c.colour, c.own, 1, pen7);
    auto v = log_off({"OSG_LINE", "OSG_SET_LINE_TYPE"});
    std::vector<double> ys;
    for (const auto& l : v) {
      if (l.name == "OSG_SET_LINE_TYPE") {
        EXPECT_EQ(l.args.at(2), "2") << c.what;  // the dashed line type kept
        continue;
      }
      ys.push_back(l.real(1));
      EXPECT_EQ(l.args.at(5), std::to_string(c.drawn_colour)) << c.what;
    }
    EXPECT_EQ(ys, c.ys) << c.what;
  }
  EXPECT_EQ(eng.colour_state().forced, 0);
}

// Command 1223: one member of an insert, directly or through two levels of
// nested inserts (drawn under all their placements); 1 when not found.
TEST_F(InsertDraw, OneMemberThroughNestedInserts) {
  int32_t line = 0, circle = 0, nested = 0, inner = 0, top = 0, stranger = 0;
  build([&](auto raw) {
    circle = raw(Bytes(54).f({0, 0, 1}));
    const int32_t b2 = raw(Bytes(28).f({-1, -1, 2, 2}).i32(circle));
    nested = raw(Bytes(75).i16(0).u8(1).i32(b2).f({100, 0, 0, 1, 1}));
    const int32_t b1a = raw(Bytes(28).f({99, -1, 2, 2}).i32(nested));
    inner = raw(Bytes(75).i16(0).u8(1).i32(b1a).f({0, 10, 0, 1, 1}));
    line = raw(Bytes(52).f({0, 0, 5, 0}));
    const int32_t b1 = raw(Bytes(28).f({0, 0, 101, 11}).i32(line).i32(inner));
    top = raw(Bytes(25).i16(0).u8(1).i32(b1).f({0, 50, 0, 1, 1}));
    stranger = raw(Bytes(2).f({0, 0, 1, 1}));
  });
  view();
  struct Case {
    const char* what;
    int32_t nested, member;
    int16_t result;
    const char* drawn;
    std::vector<double> at;
  } cases[] = {
      {"direct member", 0, line, 0, "OSG_LINE", {0, 50, 5, 50}},
      {"stranger", 0, stranger, 1, nullptr, {}},
      {"member two levels down", nested, circle, 0, "OSG_CIRCLE", {100, 60, 1}},
      {"nested member without its insert", 0, circle, 1, nullptr, {}},
      {"direct member asked below", nested, line, 1, nullptr, {}},
  };
  for (const auto& c : cases) {
    std::memset(blk.at(286), 0, 736 - 286);
    s32(288, top);
    s32(292, c.nested);
    s32(296, c.member);
    log_on();
    cmd(1223);
    auto v = log_off({"OSG_LINE", "OSG_CIRCLE"});
    EXPECT_EQ(i16(300), c.result) << c.what;
    if (!c.drawn) {
      EXPECT_TRUE(v.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(v.size(), 1u) << c.what;
    EXPECT_EQ(v[0].name, c.drawn) << c.what;
    for (size_t k = 0; k < c.at.size(); ++k) EXPECT_EQ(v[0].real(k), c.at[k]) << c.what;
  }
  EXPECT_EQ(eng.vo_trans_mode(), 0);
}

// A block holding an insert of itself, one unit higher each time: drawn
// down to the depth of the placement stack, then it ends.
TEST_F(InsertDraw, SelfInsertingBlockEnds) {
  int32_t self = 0, top = 0;
  build([&](auto raw) {
    const int32_t line = raw(Bytes(52).f({0, 0, 1, 0}));
    // the member insert names the block that holds it, written next
    const int32_t ins = raw(Bytes(75).i16(0).u8(1).i32(line + 2).f({0, 1, 0, 1, 1}));
    self = raw(Bytes(28).f({0, 0, 1, 1}).i32(line).i32(ins));
    ASSERT_EQ(self, line + 2);
    top = raw(Bytes(25).i16(0).u8(1).i32(self).f({0, 0, 0, 1, 1}));
  });
  view();
  log_on();
  draw(self, 0, 0, 0, 1, 1);
  auto v = log_off({"OSG_LINE"});
  ASSERT_EQ(v.size(), size_t(PlacementStack::kLevels));
  for (size_t k = 0; k < v.size(); ++k) EXPECT_EQ(v[k].real(1), double(k));
  EXPECT_EQ(eng.vo_trans_mode(), 0);
  // the search of command 1223 through it ends as well
  std::memset(blk.at(286), 0, 736 - 286);
  s32(288, top);
  s32(292, 99999);
  s32(296, 12345);
  cmd(1223);
  EXPECT_EQ(i16(300), 1);
  EXPECT_EQ(eng.vo_trans_mode(), 0);
}

// Fills of the second form (kind 29) in an insert: the border block as the
// fill's border, the hole block as a hole, then the outline of the border
// only (the hole's number is negative). Nothing while paint display is off.
TEST_F(InsertDraw, FillWithHoleDrawsBorderThenHole) {
  int32_t block = 0;
  build([&](auto raw) {
    const double sq[5][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
    Bytes border(28);
    border.f({0, 0, 20, 20});
    for (int k = 0; k < 4; ++k) border.i32(raw(Bytes(52).f({sq[k][0], sq[k][1], sq[k + 1][0], sq[k + 1][1]})));
    const int32_t b = raw(border);
    const int32_t hole = raw(Bytes(28).f({7, 7, 6, 6}).i32(raw(Bytes(54).f({10, 10, 3}))));
    const int32_t fill = raw(Bytes(79).i16(0).f({0, 0}).i32(b).part(4, {10, 10, 15}).i32(-hole));
    block = raw(Bytes(28).f({0, 0, 20, 20}).i32(fill));
  });
  view();
  const std::vector<std::string> calls = {"OSG_FILL_START_RGN", "OSG_FILL_SHAPE_S", "OSG_FILL_SHAPE_M",
                                          "OSG_FILL_SHAPE_E_FLAME", "OSG_FILL_SHAPE_E_NUKI", "OSG_FILL_END_RGN",
                                          "OSG_LINE", "OSG_CIRCLE"};
  eng.vo_paint_dsp_set(false);
  log_on();
  draw(block, 0, 0, 0, 1, 1);
  EXPECT_TRUE(log_off(calls).empty());

  eng.vo_paint_dsp_set(true);
  log_on();
  draw(block, 0, 0, 0, 1, 1);
  auto v = log_off(calls);
  EXPECT_EQ(names(v), (std::vector<std::string>{
                          "OSG_FILL_START_RGN", "OSG_FILL_SHAPE_S", "OSG_FILL_SHAPE_M", "OSG_FILL_SHAPE_M",
                          "OSG_FILL_SHAPE_M", "OSG_FILL_SHAPE_M", "OSG_FILL_SHAPE_E_FLAME", "OSG_FILL_SHAPE_S",
                          "OSG_FILL_SHAPE_M", "OSG_FILL_SHAPE_E_NUKI", "OSG_FILL_END_RGN", "OSG_LINE", "OSG_LINE",
                          "OSG_LINE", "OSG_LINE"}));
  EXPECT_EQ(v[8].part_kind(), 4);
}

// The continuity filter of boundary parts: arcs must start within 0.1 of
// the end of the path so far (0.1 stays, 0.2 is left out), circles always
// stay; an outline draws the kept parts as plain lines and curves.
TEST_F(InsertDraw, BoundaryContinuityFilter) {
  const double a = std::asin(0.09 / 5);  // an elliptic arc starting near (10, 0.09) about (5, 0)
  struct Case {
    const char* what;
    std::vector<Bytes> members;
    std::vector<int> kept;
  } cases[] = {
      {"arc 0.1 away", {Bytes(52).f({0, 0, 10, 0}), Bytes(53).f({10.1, 0, 12, 2, 14, 0})}, {2, 3}},
      {"arc 0.2 away", {Bytes(52).f({0, 0, 10, 0}), Bytes(53).f({10.2, 0, 12, 2, 14, 0})}, {2}},
      {"circle after a gap",
       {Bytes(52).f({0, 0, 10, 0}), Bytes(53).f({10.2, 0, 12, 2, 14, 0}), Bytes(54).f({50, 50, 2})},
       {2, 4}},
      {"arc first", {Bytes(53).f({30, 0, 32, 2, 34, 0}), Bytes(52).f({0, 0, 10, 0})}, {3, 2}},
      {"elliptic arc 0.1 away", {Bytes(52).f({0, 0, 10, 0}), Bytes(76).f({5, 0, 5, 5, 0, a, kPi}).u8(1)}, {2, 26}},
      {"Bezier end continued",
       {Bytes(77).pad(9).f({0, 0, 1, 1, 2, 1, 3, 0}), Bytes(53).f({3.05, 0, 4, 1, 5, 0})},
       {27, 3}},
      {"polyline points", {Bytes(56).i16(0).f({0, 0, 5, 0, 5, 5}), Bytes(53).f({5, 5.1, 6, 6, 7, 5})}, {6, 6, 6, 3}},
  };
  std::vector<int32_t> blocks;
  int32_t not_block = 0;
  build([&](auto raw) {
    for (const auto& c : cases) {
      Bytes b(28);
      b.f({0, 0, 1, 1});
      for (const auto& m : c.members) b.i32(raw(m));
      blocks.push_back(raw(b));
    }
    not_block = raw(Bytes(2).f({0, 0, 1, 1}));
  });
  view();
  for (size_t i = 0; i < blocks.size(); ++i) {
    log_on();
    eng.fill_boundary_draw(0, 1, 0, blocks[i], false);
    auto v = log_off({"OSG_FILL_SHAPE_S", "OSG_FILL_SHAPE_M", "OSG_FILL_SHAPE_E_FLAME"});
    std::vector<int> kept;
    for (const auto& c : v)
      if (c.name == "OSG_FILL_SHAPE_M") kept.push_back(c.part_kind());
    EXPECT_EQ(kept, cases[i].kept) << cases[i].what;
    EXPECT_EQ(v.front().name, "OSG_FILL_SHAPE_S");
    EXPECT_EQ(v.back().name, "OSG_FILL_SHAPE_E_FLAME");
  }
  // a hole drawn as an outline only: the kept parts as plain lines and
  // arcs, without any fill call
  log_on();
  eng.fill_hole_draw(0, 1, 0, blocks[2], true);
  auto v = log_off();
  std::vector<std::string> drawn;
  for (const auto& c : v) {
    EXPECT_EQ(c.name.rfind("OSG_FILL", 0), std::string::npos) << c.name;
    if (c.name != "OSG_SET_LINE_TYPE") drawn.push_back(c.name);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"OSG_LINE", "OSG_CIRCLE"}));
  // a number that names no boundary block draws nothing
  log_on();
  eng.fill_boundary_draw(0, 1, 0, not_block, false);
  eng.fill_hole_draw(0, 1, 0, 0, false);
  EXPECT_TRUE(log_off().empty());
}

}  // namespace
