// The display side of the engine: the display dispatcher (full and
// database-only builds), colours of elements and the forced colour,
// display scale factors and the placement stack.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "dbengine/dbengine.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

constexpr double kPi = 3.141592653589793;

struct Display : ::testing::Test, OpenDrawing {
  void SetUp() override { open_new(); }
  void window_type(uint32_t t) {
    ASSERT_TRUE(qor::reg::set_dword(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "WINDOWCOLORTYPE", t));
    eng.colour_window_type_refresh();
  }
  void pen_colour(int16_t pen, int16_t colour) {
    s16(286, pen);
    s16(288, colour);
    cmd(1431);
  }
  void rgb(int16_t colour, uint8_t r, uint8_t g, uint8_t b) {
    s16(286, colour);
    uint8_t c[4] = {r, g, b, 0};
    std::memcpy(blk.at(288), c, 4);
    cmd(1433);
  }
  int16_t colour(int16_t element_pen, int16_t attr_pen) {
    s16(286, element_pen);
    s16(288, attr_pen);
    cmd(921);
    return i16(290);
  }
};

TEST_F(Display, ColourOfAnElementFromItsPens) {
  window_type(0);
  pen_colour(3, 7);  // pens 3, 13, 23, ... (R = 10)
  pen_colour(10, 4);
  pen_colour(1, 2);
  struct Case {
    int16_t element, attr, want;
  } cases[] = {
      {1, 23, 7},        // attribute pen 23: entry 3
      {1, 10, 4},        // pen 10: entry 10
      {1, 11, 2},        // pen 11: entry 1 of the second width
      {0, 23, -11},      // element pen 0
      {32767, 23, -12},  // element pen 32767
      {1500, 23, -3},    // extended layers: -(a mod R)
      {1, 0, 10},        // no table entry: pen mod R, 0 becomes R
      {1, 10005, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(colour(c.element, c.attr), c.want) << c.element << " " << c.attr;
  // With three widths pen 23 takes the third.
  for (int i = 0; i < 2; ++i) {
    qor::st_f32(blk.at(286), 0.5f);
    blk.at(290)[0] = 1;
    cmd(1479);
  }
  int16_t c = 0, w = 0;
  ASSERT_TRUE(eng.pen_decode(23, c, w));
  EXPECT_EQ(c, 7);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(colour(1, 23), 7);

  // Colours by the element's own pen (901 mode 2; 902 answers it).
  s16(286, 2);
  cmd(901);
  cmd(902);
  EXPECT_EQ(i16(286), 2);
  EXPECT_EQ(colour(13, 1), 7);
  s16(286, 0);
  cmd(901);
  EXPECT_EQ(colour(13, 1), 2);
}

TEST_F(Display, ContrastAgainstTheWindowBackground) {
  pen_colour(1, 20);
  pen_colour(2, 21);
  rgb(20, 3, 3, 3);
  rgb(21, 200, 200, 200);
  window_type(0);
  const int16_t plain0 = eng.colour_state().plain;
  EXPECT_EQ(plain0, -18);
  EXPECT_EQ(colour(1, 1), plain0);  // too dark on a light window
  EXPECT_EQ(colour(1, 2), 21);
  rgb(21, 255, 255, 250);
  window_type(1);
  EXPECT_EQ(colour(1, 1), 20);
  EXPECT_EQ(colour(1, 2), -19);  // too light on a dark window
  eng.colour_contrast_set(false);
  EXPECT_EQ(colour(1, 2), 21);
  // Window colour type 2: the plain code for everything unless forced.
  window_type(2);
  EXPECT_EQ(colour(0, 5), -19);
  EXPECT_EQ(eng.vo_color_raw_get(5, 1), -19);
  window_type(0);
  EXPECT_EQ(eng.vo_color_raw_get(5, 0), -11);
  EXPECT_EQ(eng.vo_color_raw_get(5, 32767), -12);
  EXPECT_EQ(eng.vo_color_raw_get(5, 1), 5);
}

TEST_F(Display, ForcedColourSequences) {
  window_type(0);  // E -19, P = L -18
  auto forced = [&] { return eng.colour_state().forced; };
  struct Step {
    int16_t code, want;
  } steps[] = {
      {903, -18}, {904, 0},              // highlight on and off
      {905, -19}, {903, -19}, {904, -19}, {906, 0},  // highlight leaves erase alone
      {903, -18}, {907, -18}, {905, -18}, {906, -18},  // locked: erase changes nothing
      {908, -18}, {904, 0},
      {905, -19}, {907, -18}, {908, -19},  // lock off restores the erase colour
      {906, -19}, {904, -19},  // the colour saved at lock on stays: still erasing
  };
  for (const auto& s : steps) {
    cmd(s.code);
    EXPECT_EQ(forced(), s.want) << s.code;
  }
  eng.colour_forced_set(0);
  // A forced colour overrides every pen.
  cmd(903);
  EXPECT_EQ(colour(0, 23), -18);
  cmd(904);

  eng.colour_mark();
  EXPECT_EQ(forced(), -12);
  eng.colour_unmark();
  EXPECT_EQ(forced(), 0);
  EXPECT_EQ(eng.colour_take_and_mark(), 0);
  EXPECT_EQ(forced(), -12);
  EXPECT_EQ(eng.colour_take_and_mark(), -12);
  cmd(903);  // marking leaves the plain code alone
  eng.colour_unmark();
  EXPECT_EQ(forced(), -18);
  // A reopened drawing starts without a forced colour.
  reopen();
  EXPECT_EQ(forced(), 0);
}

TEST_F(Display, PalettesOfTheOpenDrawing) {
  pen_colour(2, 30);
  rgb(30, 250, 10, 10);
  s16(286, 1);  // the direct colour 1 (colour 258)
  uint8_t c[4] = {0, 0, 240, 0};
  std::memcpy(blk.at(288), c, 4);
  cmd(1483);
  cmd(811);  // a mode refresh remakes the palettes
  EXPECT_EQ(eng.pen_palette().rgb.size(), 10u);
  EXPECT_EQ(eng.palette_index(false, 255, 0, 0), 2);
  EXPECT_EQ(eng.palette_index(true, 0, 0, 255), 1);
  eng.zumen_close(blk.dbcb());
  EXPECT_EQ(eng.palette_index(false, 255, 0, 0), -2);
}

TEST_F(Display, DispatcherOfTheFullBuild) {
  blk.redrawn = 7;
  cmd(1001);
  EXPECT_EQ(blk.redrawn, 0);
  cmd(1002);
  EXPECT_EQ(blk.redrawn, 1);
  cmd(909);  // accepted; nothing done
  EXPECT_EQ(blk.redrawn, 0);

  // A negative pen draws in the temporary colour and switches it off
  // again; the block keeps the pen it was given.
  window_type(0);
  s16(286, 1);
  s16(288, -5);
  cmd(1112);
  EXPECT_EQ(eng.colour_state().forced, 0);
  EXPECT_EQ(i16(288), -5);
  s32(286, -7);
  cmd(1011);
  EXPECT_EQ(eng.colour_state().forced, 0);
  // A multi-part primitive keeps its start's pen until its end.
  s16(286, 1);
  s16(288, -5);
  cmd(1201);
  EXPECT_EQ(eng.colour_state().forced, -18);
  cmd(1202);
  EXPECT_EQ(eng.colour_state().forced, -18);
  cmd(1203);
  EXPECT_EQ(eng.colour_state().forced, 0);

  // 302 ends journalling and saves the drawing in place.
  cmd(301);
  auto before = read_file(ws.drive('B') / "PLAN.DWG");
  auto e = element(1, 3, 40, 9);
  cmd(13);
  qor::st_u16(blk.at(286), uint16_t(e.size()));
  std::memcpy(blk.at(288), e.data(), e.size());
  cmd(18);
  cmd(302);
  EXPECT_NE(read_file(ws.drive('B') / "PLAN.DWG"), before);
}

TEST_F(Display, DatabaseOnlySlotServesSearchAndLayerStatesOnly) {
  eng.zumen_close(blk.dbcb());
  Engine db{SlotConfig{8, false, true}};
  qor::PStr n(kPlan);
  db.zumen_open_long(n.raw(), blk.dbcb());
  auto run = [&](int16_t c) {
    blk.code(c);
    db.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  };
  run(9);
  for (int16_t c : {1001, 1002, 303, 304, 903}) {
    blk.redrawn = 5;
    run(c);
    EXPECT_EQ(blk.redrawn, 0) << c;
  }
  EXPECT_EQ(db.colour_state().forced, 0);
  s16(286, 0);
  s16(288, 17);
  run(911);
  s16(286, 17);
  run(913);
  EXPECT_EQ(i16(288), 0);
  db.zumen_close(blk.dbcb());
}

// PALET_GET and DSP_COLOR of slot 3 reach its own engine (no drawing, no
// forced colour).
TEST(DisplayExports, PaletGetAndDspColor) {
  int16_t c = 5;
  PALET_GET_X3(&c, 23, 0);
  EXPECT_EQ(c, -11);
  PALET_GET_X3(&c, 23, 1500);
  EXPECT_EQ(c, -3);
  DSP_COLOR_X3(2, nullptr);
  PALET_GET_X3(&c, 0, 32767);
  EXPECT_EQ(c, -12);
  DSP_COLOR_X3(1, nullptr);
}

TEST_F(Display, DisplayScaleFactors) {
  uint8_t rec[5] = {2, 3, 1, 0, 0};
  ASSERT_EQ(SYS_MEM_PUT(0xF942, rec, 5), 0);
  eng.dsp_scale_load();
  double f = 0, x = 10, len = 8;
  EXPECT_FALSE(eng.dsp_scale_factor(1, f));  // code 2: off
  EXPECT_EQ(f, 1.0);
  EXPECT_TRUE(eng.dsp_scale_apply(x, 4));
  EXPECT_DOUBLE_EQ(x, 13.6);
  EXPECT_TRUE(eng.dsp_scale_length(len));
  EXPECT_DOUBLE_EQ(len, 5);

  // Codes outside 1..5 (an empty system memory) count as off.
  uint8_t zero[5] = {};
  ASSERT_EQ(SYS_MEM_PUT(0xF942, zero, 5), 0);
  eng.dsp_scale_load();
  x = 10;
  EXPECT_FALSE(eng.dsp_scale_apply(x, 4));
  EXPECT_EQ(x, 10);

  // The builds without display scaling keep their points.
  ASSERT_EQ(SYS_MEM_PUT(0xF942, rec, 5), 0);
  Engine reduced{SlotConfig{2, true, false}};
  reduced.dsp_scale_load();
  x = 10;
  EXPECT_FALSE(reduced.dsp_scale_apply(x, 4));
  EXPECT_EQ(x, 10);
}

TEST_F(Display, PlacementStack) {
  double x = 1, y = 0, len = 3, a = -0.1;
  eng.vo_trans_point(x, y);
  eng.vo_trans_length(len);
  eng.vo_trans_angle(a);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(a, -0.1);
  EXPECT_EQ(eng.vo_trans_mode(), 0);

  eng.vo_trans_push(10, 20, kPi / 2, 2, 2);
  eng.vo_trans_point(x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 22, 1e-12);
  eng.vo_trans_length(len);
  EXPECT_DOUBLE_EQ(len, 6);
  EXPECT_EQ(eng.vo_trans_mode(), 1);

  // Nested: the inner level places first, the outer one last.
  eng.vo_trans_push(1, 0, 0, 1, 1.0001);
  EXPECT_EQ(eng.vo_trans_mode(), 2);
  x = 0, y = 0;
  eng.vo_trans_point(x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 22, 1e-12);
  double m[6];
  eng.vo_trans_matrix_get(m);
  EXPECT_NEAR(m[4], 10, 1e-12);
  EXPECT_NEAR(m[5], 22, 1e-12);
  eng.vo_trans_pop();
  eng.vo_trans_pop();
  eng.vo_trans_push(0, 0, 0, 1, 1.000001);
  EXPECT_EQ(eng.vo_trans_mode(), 1);  // differs by less than 1e-5: uniform
  eng.vo_trans_pop();

  eng.vo_trans_push(0, 0, 0, 1, 1);
  a = -0.1;
  eng.vo_trans_angle(a);
  EXPECT_DOUBLE_EQ(a, 2 * kPi - 0.1);
  eng.vo_trans_pop();

  // A push beyond 16 levels is refused, and its pop removes nothing.
  for (int i = 1; i <= 17; ++i) eng.vo_trans_push(1, 0, 0, 1, 1);
  eng.vo_trans_pop();
  x = 0, y = 0;
  eng.vo_trans_point(x, y);
  EXPECT_DOUBLE_EQ(x, 16);
  eng.vo_trans_pop();
  x = 0, y = 0;
  eng.vo_trans_point(x, y);
  EXPECT_DOUBLE_EQ(x, 15);
  for (int i = 0; i < 20; ++i) eng.vo_trans_pop();
  EXPECT_EQ(eng.vo_trans_mode(), 0);
}

TEST_F(Display, LayerTransformsOfTheExports) {
  static const double t[9] = {1, 2, 2, 2, kPi / 2, 1, 1, 100, 200};
  s16(286, 5);
  qor::pstr_set(blk.at(288), "L5", 16);
  std::memcpy(blk.at(309), t, 72);
  cmd(62);
  auto trn = [&](int16_t code, int16_t n, double& x, double& y) {
    s16(286, n);
    sf(288, x);
    sf(296, y);
    eng.lay_command(code, blk.b);
    x = f64(304);
    y = f64(312);
  };
  double x = 2, y = 2;
  trn(67, 5, x, y);  // u = 2, v = 0, turned a quarter
  EXPECT_NEAR(x, 100, 1e-12);
  EXPECT_NEAR(y, 202, 1e-12);
  trn(66, 5, x, y);
  EXPECT_NEAR(x, 2, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  for (int16_t n : {0, -2, 9}) {  // no layer: the point as given
    x = 3.5, y = -4;
    trn(67, n, x, y);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(y, -4);
  }
}

}  // namespace
