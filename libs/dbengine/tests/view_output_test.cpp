// View output: a command session on a window of the graphics library's
// window side, checked in its device log (batches and their flushes, the
// window matrix, every primitive given in the command block against a
// golden log) and rendered to PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "caller.h"
#include "dbengine/dbengine.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

using namespace dbeng;
using namespace dbeng::testing;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kW = 480, kH = 360;

std::vector<std::string> lines_of(const fs::path& p) {
  std::istringstream in(qortest::read_file(p));
  std::vector<std::string> v;
  for (std::string s; std::getline(in, s);) v.push_back(s);
  return v;
}

// A command block and the way to run it: through a slot's exports or an
// engine of the test.
struct Commands {
  Block& blk;
  std::function<void(int16_t)> run;
  void cmd(int16_t c) { run(c); }
  void s16(int off, int16_t v) { qor::st_i16(blk.at(off), v); }
  void sf(int off, double v) { qor::st_f64(blk.at(off), v); }
  int16_t i16(int off) { return qor::ld_i16(blk.at(off)); }
  double f64(int off) { return qor::ld_f64(blk.at(off)); }
  void clear_args() { std::memset(blk.at(286), 0, 736 - 286); }

  // The window-matrix record at 286: 4 pixels a unit, y up, the drawing
  // point (-10, -10) at the window's lower left corner.
  void wmatrix(int16_t tag, double scale = 4) {
    clear_args();
    VoWMatrix r{};
    r.tag = tag;
    r.part[2] = kW;
    r.part[3] = kH;
    const double m[9] = {scale, 0, 10 * scale, 0, -scale, kH - 10 * scale, 0, 0, 1};
    std::memcpy(r.m, m, sizeof m);
    qor::st_rec(blk.at(286), r);
    cmd(706);
  }
  void disp(double v[4]) {
    cmd(701);
    for (int k = 0; k < 4; ++k) v[k] = f64(286 + 8 * k);
  }
  void prim(int16_t code, int16_t layer, int16_t attr, std::initializer_list<double> reals, int at = 290) {
    clear_args();
    s16(286, layer);
    s16(288, attr);
    int off = at;
    for (double r : reals) {
      sf(off, r);
      off += 8;
    }
    cmd(code);
  }
  void point(int16_t code, double x, double y) {
    clear_args();
    sf(286, x);
    sf(294, y);
    cmd(code);
  }
  void text(int off, const char* t) {
    size_t n = std::strlen(t);
    blk.at(off)[0] = uint8_t(n);
    std::memcpy(blk.at(off + 1), t, n);
  }
};

// Attribute numbers of the script.
struct Attrs {
  int16_t solid, dash, dashdot, thick, symb, mark, arrows, arrows_out, face, pnt;
};

int16_t line_attr(Commands& c, int16_t pen, int16_t type, std::vector<float> segs) {
  c.clear_args();
  c.s16(286, pen);
  c.s16(288, type);
  c.s16(290, int16_t(segs.size()));
  for (size_t k = 0; k < segs.size(); ++k) qor::st_f32(c.blk.at(292 + 4 * int(k)), segs[k]);
  c.cmd(1404);
  return c.i16(332);
}

Attrs define_attrs(Commands& c) {
  const uint8_t rgb[6][3] = {{0, 0, 0}, {220, 0, 0}, {0, 150, 0}, {0, 0, 220}, {200, 0, 200}, {230, 120, 0}};
  for (int16_t k = 1; k <= 6; ++k) {
    c.clear_args();
    c.s16(286, k);
    std::memcpy(c.blk.at(288), rgb[k - 1], 3);
    c.cmd(1433);
    c.clear_args();
    c.s16(286, k);
    c.s16(288, k);
    c.cmd(1431);
  }
  // Direct colour 3 (colour 260) for fills.
  c.clear_args();
  c.s16(286, 260);
  std::memcpy(c.blk.at(288), rgb[2], 3);
  c.cmd(1433);
  // A second line width of 0.8 mm: pen 13 is colour 3, width 2.
  c.clear_args();
  qor::st_f32(c.blk.at(286), 0.8f);
  c.blk.at(290)[0] = 1;
  c.cmd(1479);
  Attrs a{};
  a.solid = line_attr(c, 1, 0, {});
  a.dash = line_attr(c, 2, 2, {3.0f, 1.5f});
  a.dashdot = line_attr(c, 4, 3, {4.0f, 1.0f, 1.0f, 1.0f});
  a.thick = line_attr(c, 13, 0, {});
  auto def = [&](int16_t code, int16_t v1, int16_t v2, double size, int out) {
    c.clear_args();
    c.s16(286, v1);
    c.s16(288, v2);
    c.sf(290, size);
    c.cmd(code);
    return c.i16(out);
  };
  a.symb = def(37, 4, 1, 6.0, 298);
  a.mark = def(39, 5, 4, 3.0, 298);
  a.arrows = def(41, 2, 3, 3.0, 298);
  a.arrows_out = def(41, 2, -3, 3.0, 298);
  c.clear_args();
  c.s16(286, 3);
  c.s16(288, 1);
  c.cmd(35);
  a.face = c.i16(290);
  c.clear_args();
  c.s16(286, 2);
  c.cmd(31);
  a.pnt = c.i16(288);
  return a;
}

// Every primitive of the command block once, a negative pen among them.
void draw_script(Commands& c, const Attrs& a) {
  const int16_t L = 1;
  c.prim(1112, L, a.solid, {0, 76, 25, 76});
  c.prim(1112, L, a.dash, {0, 71, 25, 71});
  c.prim(1112, L, a.dashdot, {0, 66, 25, 66});
  c.prim(1112, L, int16_t(-a.dash), {0, 61, 25, 61});  // temporary colour
  c.prim(1112, L, a.thick, {88, 62, 110, 62});
  c.prim(1113, L, a.solid, {30, 64, 40, 76, 50, 64});
  c.prim(1114, L, a.solid, {62, 70, 7});
  c.prim(1115, L, a.dash, {80, 70, 80, 77});
  c.prim(1111, L, a.pnt, {92, 75});
  c.prim(1121, L, a.mark, {100, 70});
  c.prim(1116, L, a.solid, {1, 2});  // accepted, nothing drawn
  c.clear_args();
  c.s16(286, L);
  c.s16(288, a.symb);
  const double s[5] = {0, 50, 45, 50, 0};
  for (int k = 0; k < 5; ++k) c.sf(290 + 8 * k, s[k]);
  c.text(330, "道路中心線 No.1");
  c.cmd(1117);
  c.clear_args();
  c.s16(286, L);
  c.s16(288, a.symb);
  c.sf(290, 70);
  c.sf(298, 50);
  c.sf(306, 0.3);
  c.text(314, "測点");
  c.cmd(1118);
  c.clear_args();
  c.s16(286, L);
  c.s16(288, a.symb);
  c.s16(290, 5);
  c.sf(292, 100);
  c.sf(300, 50);
  c.sf(308, 0.2);
  c.cmd(1219);
  c.clear_args();
  c.s16(286, L);
  c.s16(288, a.solid);
  c.s16(290, a.arrows);
  const double d[4] = {0, 30, 35, 30};
  for (int k = 0; k < 4; ++k) c.sf(292 + 8 * k, d[k]);
  c.cmd(1122);
  c.clear_args();
  c.s16(286, L);
  c.s16(288, a.solid);
  c.s16(290, a.arrows_out);
  const double g[6] = {40, 22, 50, 32, 60, 22};
  for (int k = 0; k < 6; ++k) c.sf(292 + 8 * k, g[k]);
  c.cmd(1123);
  c.prim(1201, L, a.dash, {});
  for (auto [x, y] : {std::pair{65.0, 22.0}, {72.0, 36.0}, {80.0, 22.0}}) c.point(1202, x, y);
  c.cmd(1203);
  c.prim(1207, L, int16_t(-a.arrows), {});  // temporary colour over the whole run
  for (auto [x, y] : {std::pair{0.0, 5.0}, {12.0, 15.0}, {25.0, 5.0}}) c.point(1208, x, y);
  c.cmd(1209);
  c.prim(1210, L, a.face, {});
  for (auto [x, y] : {std::pair{30.0, 0.0}, {55.0, 0.0}, {55.0, 18.0}, {30.0, 18.0}, {30.0, 0.0}, {37.0, 5.0},
                      {48.0, 5.0}, {48.0, 13.0}, {37.0, 13.0}, {37.0, 5.0}})
    c.point(1211, x, y);
  c.cmd(1212);
  c.prim(1213, L, a.solid, {});
  for (const auto& v : {std::vector<double>{60, 2, 0.8, 12, 12}, {85, 10, 0, 12, 12}, {108, 3, -0.8, 12, 12}}) {
    c.clear_args();
    for (int j = 0; j < 5; ++j) c.sf(286 + 8 * j, v[size_t(j)]);
    c.cmd(1214);
  }
  c.cmd(1215);
  c.prim(1222, L, a.solid, {0, -9, 8, 3, 18, -15, 28, -2});
  c.prim(1221, L, a.dashdot, {45, -5, 12, 4, 0.2, 0, 2 * kPi});
  c.prim(1216, L, a.solid, {20, 65, -9, 0, 0, 105, -2, 12, 0});
}

// A session through DBX_CONTROL_X3 on window 3 of the window side.
struct ViewSession : ::testing::Test {
  qortest::TempWorkspace ws;
  qortest::TempDir tmp;
  Caller c = slot3();
  Commands k{c.blk, [this](int16_t code) { c.cmd(code); }};
  int32_t front = 0, back = 0;

  void start(int window) {
    osgw_reset();
    ASSERT_NE(osgw_window_create(window, kW, kH), 0);
    front = osgw_window_surface(window, 0);
    back = osgw_window_surface(window, 1);
    write_file(ws.drive('B') / "PLAN.DWG", new_drawing());
    qor::st_i16(c.blk.dbcb() + kDbIdOff, int16_t(window));
    c.open("B:\\PLAN.DWG");
  }
  void TearDown() override {
    ZUMEN_CLOSE_X3(c.blk.dbcb());
    osgw_reset();
  }
  fs::path log_on(const char* name) {
    fs::path p = tmp.path() / name;
    EXPECT_TRUE(osgw_device_log(p.c_str()));
    return p;
  }
  std::vector<std::string> log_off(const fs::path& p) {
    osgw_device_log(nullptr);
    return lines_of(p);
  }
};

TEST_F(ViewSession, WindowMatrixGivesTheViewRectangle) {
  start(3);
  k.cmd(201);
  double v[4];
  k.wmatrix(61);
  k.disp(v);
  EXPECT_DOUBLE_EQ(v[0], -10);
  EXPECT_DOUBLE_EQ(v[1], 80);
  EXPECT_DOUBLE_EQ(v[2], 110);
  EXPECT_DOUBLE_EQ(v[3], -10);
  // Another tag changes nothing; neither does a matrix that cannot be
  // inverted.
  k.wmatrix(60, 8);
  k.disp(v);
  EXPECT_DOUBLE_EQ(v[2], 110);
  k.wmatrix(61, 0);
  k.disp(v);
  EXPECT_DOUBLE_EQ(v[0], -10);
  EXPECT_DOUBLE_EQ(v[3], -10);
  EXPECT_TRUE(std::isfinite(v[1]));
  // The export form, arguments in reverse order.
  double x0, y0, x1, y1;
  GETDISP_X3(&y1, &x1, &y0, &x0, c.blk.dbcb());
  EXPECT_DOUBLE_EQ(x1, 110);
  EXPECT_DOUBLE_EQ(y0, 80);
  k.cmd(202);
}

// Batches draw off screen and reach the window every 1000 primitives and
// at their end; a second begin changes nothing.
TEST_F(ViewSession, BatchFlushesAtTheThreshold) {
  start(3);
  k.cmd(201);
  k.wmatrix(61);
  auto lp = log_on("batch.log");
  k.cmd(852);
  k.cmd(852);
  for (int n = 0; n < 2100; ++n) k.prim(1112, 1, 0, {0, 0, double(n % 100), 50});
  k.cmd(853);
  EXPECT_EQ(c.blk.redrawn, 1);
  k.cmd(853);  // outside a batch: nothing
  auto v = log_off(lp);
  const std::string copy = "OSG_BITBLT3 " + std::to_string(back) + " " + std::to_string(front) + " 0 0 480 360 0 0";
  std::vector<size_t> lines_before;
  size_t n_lines = 0, wdrw0 = 0;
  for (const auto& s : v) {
    if (s.rfind("OSG_LINE ", 0) == 0) {
      ++n_lines;
      EXPECT_EQ(s.substr(s.size() - 3), " @" + std::to_string(back));
    }
    if (s.rfind("OSG_ACCESS_WDRWSET 0", 0) == 0) ++wdrw0;
    if (s.rfind("OSG_BITBLT3", 0) == 0) {
      EXPECT_EQ(s, copy);
      lines_before.push_back(n_lines);
    }
  }
  EXPECT_EQ(wdrw0, 1u);
  EXPECT_EQ(lines_before, (std::vector<size_t>{1000, 2000, 2100, 2100}));
  EXPECT_EQ(v.back(), "OSG_ACCESS_WDRWSET 1 @" + std::to_string(back));
  // After the batch the window's own surface is drawn on again.
  lp = log_on("after.log");
  k.prim(1112, 1, 0, {0, 0, 1, 1});
  v = log_off(lp);
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.back().substr(v.back().size() - 3), " @" + std::to_string(front));
  EXPECT_EQ(VO_GRAPHIC_DRAWF_TEST_X3(), 1);
  EXPECT_EQ(VO_GRAPHIC_DRAWF_TEST_X3(), 0);
}

TEST_F(ViewSession, WindowSixCopiesHeightFirstAndWindowZeroNever) {
  start(6);
  k.cmd(201);
  auto lp = log_on("six.log");
  k.cmd(852);
  k.cmd(853);
  auto v = log_off(lp);
  const std::string copy = "OSG_BITBLT3 " + std::to_string(back) + " " + std::to_string(front) + " 0 0 360 480 0 0";
  EXPECT_EQ(std::count(v.begin(), v.end(), copy), 2);
  k.cmd(202);

  qor::st_i16(c.blk.dbcb() + kDbIdOff, 0);
  ASSERT_NE(osgw_window_create(0, 100, 100), 0);
  k.cmd(201);
  lp = log_on("zero.log");
  k.cmd(852);
  k.prim(1112, 1, 0, {0, 0, 1, 1});
  k.cmd(853);
  v = log_off(lp);
  ASSERT_EQ(v.size(), 2u);  // the line style and the line, on the window itself
  EXPECT_EQ(v[1].rfind("OSG_LINE", 0), 0u);
  EXPECT_EQ(v[1].substr(v[1].size() - 3), " @" + std::to_string(osgw_window_surface(0, 0)));
  k.cmd(202);
}

// Every primitive of the command block, compared with the golden device
// log (QOR_UPDATE_GOLDEN=1 writes it afresh), and the window as PNG.
TEST_F(ViewSession, BlockPrimitivesMatchTheGoldenLog) {
  start(3);
  Attrs a = define_attrs(k);
  k.cmd(201);
  k.wmatrix(61);
  auto lp = log_on("primitives.log");
  draw_script(k, a);
  auto got = qortest::read_file((osgw_device_log(nullptr), lp));
  const fs::path golden = fs::path(DBENGINE_GOLDEN_DIR) / "view_primitives.log";
  if (std::getenv("QOR_UPDATE_GOLDEN")) qortest::write_file(golden, got);
  EXPECT_EQ(got, qortest::read_file(golden));
  EXPECT_EQ(got.find("skip"), std::string::npos);
  ASSERT_TRUE(osgw_write_png(front, (tmp.path() / "session.png").c_str()));
  k.cmd(202);
}

// Engine-level edges: the flush thresholds after an erase, the display
// detail level, the arrow-head angle read from zero bytes.
struct ViewEngine : ::testing::Test, OpenDrawing {
  qortest::TempDir tmp;
  void SetUp() override {
    osgw_reset();
    ASSERT_NE(osgw_window_create(2, 100, 80), 0);
    open_new();
    qor::st_i16(blk.dbcb() + kDbIdOff, 2);
    cmd(201);
  }
  void TearDown() override {
    cmd(202);
    osgw_reset();
  }
};

TEST_F(ViewEngine, EraseRaisesTheFlushThresholdsInTurn) {
  const fs::path lp = tmp.path() / "erase.log";
  ASSERT_TRUE(osgw_device_log(lp.c_str()));
  eng.vo_batch_begin();
  eng.vo_view_erase();
  EXPECT_EQ(eng.view_state().threshold, 2500);
  std::vector<int32_t> after;
  for (int n = 1; n <= 23500; ++n) {
    eng.vo_line(1, 0, 0, 0, 1, 1);
    if (eng.view_state().counter == 0) after.push_back(n);
  }
  EXPECT_EQ(after, (std::vector<int32_t>{2500, 22500, 23500}));
  EXPECT_EQ(eng.view_state().threshold, 20000);
  eng.vo_batch_end();
  EXPECT_EQ(eng.view_state().threshold, 1000);
  EXPECT_FALSE(eng.view_state().erased);
  osgw_device_log(nullptr);
  auto v = lines_of(lp);
  EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const std::string& s) { return s.rfind("OSG_BITBLT3", 0) == 0; }),
            5);
  EXPECT_EQ(std::count(v.begin(), v.end(), "OSG_ERASE @" + std::to_string(osgw_window_surface(2, 1))), 1);
}

TEST_F(ViewEngine, DetailLevelAndArrowAngle) {
  struct Case {
    int32_t level, passed, digit;
    bool tens;
  } cases[] = {{47, 40, 0, true}, {13, 13, 3, true}, {2, 2, 2, false}, {9, 0, 0, false}};
  for (const auto& c : cases) {
    const fs::path lp = tmp.path() / "detail.log";
    ASSERT_TRUE(osgw_device_log(lp.c_str()));
    eng.vo_disp_detail_set(c.level);
    osgw_device_log(nullptr);
    EXPECT_EQ(lines_of(lp), std::vector<std::string>{"OSG_SET_DISP_DETAIL " + std::to_string(c.passed)}) << c.level;
    EXPECT_EQ(eng.view_state().detail_digit, c.digit);
    EXPECT_EQ(eng.view_state().detail_tens, c.tens);
  }
  // Eight zero bytes read as the default angle, which is stored back.
  const uint8_t zero[8] = {};
  eng.mode_inf_put(1580 + 8 * 5, zero, 8);
  EXPECT_DOUBLE_EQ(eng.vo_arrow_angle_get(5), 0.261799);
  double stored = 0;
  eng.mode_inf_get(1580 + 8 * 5, &stored, 8);
  EXPECT_DOUBLE_EQ(stored, 0.261799);
}

// The same picture drawn by an engine of the test, with line widths shown
// and a hatched region with a hole: looked at as PNG.
struct ViewPicture : ::testing::Test, OpenDrawing {};

TEST_F(ViewPicture, SessionRendersToPng) {
  osgw_reset();
  ASSERT_NE(osgw_window_create(2, kW, kH), 0);
  open_new();
  qor::st_i16(blk.dbcb() + kDbIdOff, 2);
  Commands k{blk, [this](int16_t code) { cmd(code); }};
  Attrs a = define_attrs(k);
  k.cmd(201);
  k.wmatrix(61);
  eng.vo_disp_detail_set(1);
  k.cmd(852);
  draw_script(k, a);

  // Hatch of two families from extended data item -6 of an element,
  // outlined by a rectangle with a round hole.
  cmd(13);
  std::vector<uint8_t> e = element(16, 1, 40, 1);
  qor::st_u16(blk.at(286), uint16_t(e.size()));
  std::memcpy(blk.at(288), e.data(), e.size());
  cmd(18);
  cmd(22);
  const int32_t ext = i32(286);
  uint8_t item[141] = {};
  qor::st_i16(item + 2, 2);
  item[4] = 2;
  const double fam[2][4] = {{0, 0, kPi / 4, 1.5}, {0, 0, -kPi / 4, 3}};
  for (int f = 0; f < 2; ++f) {
    uint8_t* r = item + 5 + 34 * f;
    qor::st_i16(r, f == 0 ? a.solid : a.dash);
    for (int j = 0; j < 4; ++j) qor::st_f64(r + 2 + 8 * j, fam[f][j]);
  }
  ASSERT_EQ(eng.pex_put(ext, -6, item, 141), 141);
  k.clear_args();
  k.s16(286, 4);
  k.s16(288, 300);
  k.cmd(35);
  const int16_t hatch_face = k.i16(290);
  uint8_t head[50] = {};
  qor::st_i16(head, 4);
  qor::st_f64(head + 2, 97.5);
  qor::st_f64(head + 10, 29);
  qor::st_f64(head + 18, 14);
  ASSERT_TRUE(eng.vo_fill_rgn_start(ext, 1, a.solid, hatch_face, 85, 20, head));
  eng.vo_fill_shape_start();
  const double corners[5][2] = {{85, 20}, {110, 20}, {110, 38}, {85, 38}, {85, 20}};
  for (int j = 0; j < 4; ++j) {
    uint8_t part[50] = {};
    qor::st_i16(part, 2);
    qor::st_f64(part + 2, corners[j][0]);
    qor::st_f64(part + 10, corners[j][1]);
    qor::st_f64(part + 18, corners[j + 1][0]);
    qor::st_f64(part + 26, corners[j + 1][1]);
    eng.vo_fill_shape_part(part);
  }
  eng.vo_fill_shape_end(false);
  eng.vo_fill_shape_start();
  uint8_t hole[50] = {};
  qor::st_i16(hole, 4);
  qor::st_f64(hole + 2, 97.5);
  qor::st_f64(hole + 10, 29);
  qor::st_f64(hole + 18, 5);
  eng.vo_fill_shape_part(hole);
  eng.vo_fill_shape_end(true);
  eng.vo_fill_rgn_end();
  k.cmd(853);

  const int32_t front = osgw_window_surface(2, 0);
  const fs::path png = ws.root().parent_path() / "view.png";
  ASSERT_TRUE(osgw_write_png(front, png.c_str()));
  std::error_code ec;
  fs::copy_file(png, "/tmp/osg_view.png", fs::copy_options::overwrite_existing, ec);
  // A few pixels that tell the picture is there: pixel = 4 (x + 10),
  // 320 - 4 y.
  // Colour of the pixel at a drawing point, or of the row above or below
  // it when that one is white (lines on whole pixel rows).
  auto px = [&](double x, double y) {
    const int32_t col = int32_t(4 * (x + 10)), row = int32_t(320 - 4 * y);
    uint32_t v = osgw_pixel(front, col, row) & 0xFFFFFF;
    for (int32_t d : {-1, 1})
      if (v == 0xFFFFFF) v = osgw_pixel(front, col, row + d) & 0xFFFFFF;
    return v;
  };
  EXPECT_EQ(px(12, 76), 0x000000u);      // solid line of colour 1: black
  EXPECT_EQ(px(2, 71), 0xDC0000u);       // dashed line, colour 2
  EXPECT_EQ(px(2, 61), 0x000000u);       // the same in the temporary colour: the plain code
  EXPECT_EQ(px(33, 3), 0x009600u);       // the fill, colour 3
  EXPECT_EQ(px(42.5, 9), 0xFFFFFFu);     // its hole
  EXPECT_EQ(px(97.5, 29), 0xFFFFFFu);    // the hatch's hole
  // Thick line: 0.8 mm is 3 pixels, so both rows beside its middle row.
  const int32_t mid = 320 - 4 * 62;
  EXPECT_EQ(osgw_pixel(front, 4 * 109, mid - 1) & 0xFFFFFF, 0x009600u);
  EXPECT_EQ(osgw_pixel(front, 4 * 109, mid + 1) & 0xFFFFFF, 0x009600u);
  k.cmd(202);
  osgw_reset();
}

}  // namespace
