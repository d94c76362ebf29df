// Element drawing and erasing around the changes of the database side, and
// the redraw of the view: a drawing in a window of the graphics library's
// window side, checked in its device log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "caller.h"
#include "dbengine/dbengine.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

using namespace dbeng;
using namespace dbeng::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 480, kH = 360;
constexpr int kWindow = 3;
constexpr int16_t kErase = -19, kDim = -12, kTemporary = -18;  // on a light window

std::vector<uint8_t> header(int16_t kind, int16_t layer, int16_t attr, size_t body) {
  std::vector<uint8_t> e(8 + body, 0);
  qor::st_i16(e.data(), kind);
  qor::st_i16(e.data() + 2, layer);
  qor::st_i16(e.data() + 6, attr);
  return e;
}
void put_reals(std::vector<uint8_t>& e, size_t at, std::initializer_list<double> v) {
  for (double d : v) {
    qor::st_f64(e.data() + at, d);
    at += 8;
  }
}
std::vector<uint8_t> line(double x0, double y0, double x1, double y1, int16_t layer = 1) {
  auto e = header(2, layer, 1, 32);
  put_reals(e, 8, {x0, y0, x1, y1});
  return e;
}
std::vector<uint8_t> polyline(std::initializer_list<double> xy, int16_t layer = 1) {
  auto e = header(6, layer, 1, 2 + 8 * xy.size());
  put_reals(e, 10, xy);
  return e;
}
// A string of kind 7 whose stored length word is `len` (the text after it
// as given).
std::vector<uint8_t> text(int16_t attr, int16_t len, const std::string& t) {
  auto e = header(7, 1, attr, 42 + t.size());
  put_reals(e, 8, {0, 0, 20, 0, 0});
  qor::st_i16(e.data() + 48, len);
  std::memcpy(e.data() + 50, t.data(), t.size());
  return e;
}
// A fill of kind 16: its bounding circle and one square boundary.
std::vector<uint8_t> fill() {
  auto e = header(16, 1, 1, 2 + 50 + 4 * 50);
  qor::st_i16(e.data() + 8, 1);
  qor::st_i16(e.data() + 10, 4);
  put_reals(e, 12, {5, 5, 8});
  const double sq[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    qor::st_i16(e.data() + 60 + 50 * k, 2);
    put_reals(e, size_t(62 + 50 * k), {sq[k][0], sq[k][1], sq[k + 1][0], sq[k + 1][1]});
  }
  return e;
}

// One device-log line split into its words.
struct Call {
  std::vector<std::string> w;
  const std::string& name() const { return w[0]; }
  // the colour argument of a line-like call: the last number before the
  // surface
  int colour() const { return std::stoi(w[w.size() - 2]); }
};

struct Redraw : ::testing::Test, OpenDrawing {
  qortest::TempDir tmp;
  fs::path log_path;

  void SetUp() override {
    osgw_reset();
    ASSERT_NE(osgw_window_create(kWindow, kW, kH), 0);
    qor::st_i16(blk.dbcb() + kDbIdOff, kWindow);
    open_new();
    cmd(201);
    zoom(4);
  }
  void TearDown() override {
    cmd(202);
    eng.zumen_close(blk.dbcb());
    osgw_reset();
  }

  // Window matrix: `scale` pixels a unit, y up, the drawing point (-10,
  // -10) at the window's lower left corner.
  void zoom(double scale) {
    std::memset(blk.at(286), 0, 736 - 286);
    VoWMatrix r{};
    r.tag = kWMatrixTag;
    r.part[2] = kW;
    r.part[3] = kH;
    const double m[9] = {scale, 0, 10 * scale, 0, -scale, kH - 10 * scale, 0, 0, 1};
    std::memcpy(r.m, m, sizeof m);
    qor::st_rec(blk.at(286), r);
    cmd(706);
  }
  // Appends an element and moves the cursor on (which draws it); answers
  // its element number.
  int32_t add(const std::vector<uint8_t>& e) {
    cmd(13);
    cmd(22);
    const int32_t n = i32(286);
    qor::st_u16(blk.at(286), uint16_t(e.size()));
    std::memcpy(blk.at(288), e.data(), e.size());
    cmd(18);
    cmd(12);
    return n;
  }
  void log_on() {
    log_path = tmp.path() / "device.log";
    ASSERT_TRUE(osgw_device_log(log_path.c_str()));
  }
  std::vector<Call> log_off() {
    osgw_device_log(nullptr);
    std::vector<Call> v;
    for (auto& w : device_log(log_path)) v.push_back(Call{std::move(w)});
    return v;
  }
  static std::vector<Call> named(const std::vector<Call>& v, const std::string& n) {
    std::vector<Call> out;
    std::copy_if(v.begin(), v.end(), std::back_inserter(out), [&](const Call& c) { return c.name() == n; });
    return out;
  }
  std::vector<int32_t> listed() {
    std::vector<int32_t> ids(size_t(eng.pick_list().count() > 0 ? eng.pick_list().count() : 0));
    eng.pick_list().copy(ids.data(), int32_t(ids.size()));
    return ids;
  }
  void redraw() { cmd(1001); }
};

// ------------------------------------------------------------ element drawing

// The database side's road: a new element is drawn when the cursor moves
// on; a rewrite erases the old form first; a deletion erases; undo draws
// the element again and redo erases it.
TEST_F(Redraw, ChangesEraseAndDrawTheElement) {
  log_on();
  const int32_t n = add(line(0, 0, 10, 0));
  auto v = named(log_off(), "OSG_LINE");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NE(v[0].colour(), kErase);
  EXPECT_EQ(listed(), std::vector<int32_t>{n});

  cmd(301);
  cmd(305);
  log_on();
  qor::st_i32(blk.at(286), n);
  cmd(21);
  cmd(304);  // undo: drawn again
  cmd(311);  // redo: erased again
  v = named(log_off(), "OSG_LINE");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].colour(), kErase);
  EXPECT_NE(v[1].colour(), kErase);
  EXPECT_EQ(v[2].colour(), kErase);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(eng.colour_state().forced, 0);
}

// Elements appended in a row with the view open (13, 18, 13, 18, ...: the
// move to the end after each append draws the element before it) are
// each drawn once and listed, their entries noted as after a rewind, and
// the cursor ends on the empty slot after the last.
TEST_F(Redraw, AppendsInARowDrawEachElementOnce) {
  const std::vector<uint8_t> els[] = {line(0, 0, 10, 0), line(0, 5, 10, 5, 2), line(0, 10, 10, 10)};
  log_on();
  for (const auto& e : els) {
    cmd(13);
    qor::st_u16(blk.at(286), uint16_t(e.size()));
    std::memcpy(blk.at(288), e.data(), e.size());
    cmd(18);
  }
  cmd(13);
  auto v = named(log_off(), "OSG_LINE");
  ASSERT_EQ(v.size(), 3u);
  for (const auto& c : v) EXPECT_NE(c.colour(), kErase);
  EXPECT_EQ(listed(), (std::vector<int32_t>{1, 2, 3}));
  for (int32_t id = 1; id <= 3; ++id) {
    Engine::Entry e{};
    eng.prm_entry_get(id, e);
    EXPECT_EQ(e.len, els[id - 1].size()) << id;
    EXPECT_EQ(e.kind, 2) << id;
    EXPECT_EQ(e.layer, id == 2 ? 2 : 1) << id;
  }
  EXPECT_EQ(blk.id(), 4);
  EXPECT_EQ(blk.rtn1(), 1);
}

// A deleted element is erased even when pushed to be drawn; an element of
// a hidden layer pushed to be drawn is erased; layer 32767 draws dimmed, and
// so does a highlighted element (item -7) while highlighting is on.
TEST_F(Redraw, DisplayStatesDecideTheColour) {
  const int32_t gone = add(line(0, 0, 10, 0));
  qor::st_i32(blk.at(286), gone);
  cmd(21);
  s16(286, 0);
  s16(288, 5);
  cmd(911);  // layer 5 hidden
  log_on();
  eng.vo_prm_push(blk.dbcb(), Engine::id_conv(gone, 1), true);
  add(line(0, 5, 10, 5, 5));
  add(line(0, 9, 10, 9, 32767));
  const int32_t lit = add(line(0, 12, 10, 12));
  const uint8_t mark[4] = {1, 0, 0, 0};
  eng.pex_put(lit, -7, mark, 4);
  s16(286, 1);
  cmd(1518);
  eng.vo_prm_push(blk.dbcb(), Engine::id_conv(lit, 1), true);
  auto v = named(log_off(), "OSG_LINE");
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].colour(), kErase);
  EXPECT_EQ(v[1].colour(), kErase);
  EXPECT_EQ(v[2].colour(), kDim);
  EXPECT_NE(v[3].colour(), kDim);
  EXPECT_EQ(v[4].colour(), kDim);
  EXPECT_EQ(eng.colour_state().forced, 0);
}

// A polyline whose middle segment lies outside the view is drawn as two
// runs.
TEST_F(Redraw, PolylineLeavingTheViewDrawsTwoRuns) {
  log_on();
  add(polyline({0, 0, 200, 0, 200, 50, 0, 50}));
  auto v = log_off();
  EXPECT_EQ(named(v, "OSG_POLY_DRAW").size(), 2u);
  EXPECT_EQ(named(v, "OSG_POLY_SET").size(), 4u);
}

// A text whose stored length is outside 1..80 is reported (database error
// 1) and not drawn, and the element stays in the drawing.
TEST_F(Redraw, DamagedTextIsReportedAndKept) {
  std::memset(blk.at(286), 0, 64);
  s16(286, 4);
  s16(288, 1);
  sf(290, 6.0);
  cmd(37);
  const int16_t symb = i16(298);
  log_on();
  const int32_t good = add(text(symb, 4, "ABCD"));
  EXPECT_EQ(eng.last_db_error(), 0);
  for (int16_t len : {0, 81, 30}) {  // 30: longer than the element holds
    const int32_t bad = add(text(symb, len, "ABCD"));
    EXPECT_EQ(eng.last_db_error(), 1) << len;
    uint16_t size;
    uint8_t del;
    bool changed;
    int16_t kind, layer, vf;
    eng.prm_info_get(bad, size, del, changed, kind, layer, vf);
    EXPECT_EQ(del, 0) << len;
    EXPECT_EQ(kind, 7) << len;
  }
  redraw();
  auto v = log_off();
  EXPECT_EQ(named(v, "OSG_SYMB_EX").size(), 2u);  // the good one, pushed and redrawn
  EXPECT_EQ(listed(), std::vector<int32_t>{Engine::id_conv(good, 1)});
}

// A text of 80 characters goes on in item -3 only when the item begins
// with it.
TEST_F(Redraw, LongTextContinuesInItsItem) {
  std::memset(blk.at(286), 0, 64);
  s16(286, 4);
  s16(288, 1);
  sf(290, 6.0);
  cmd(37);
  const int16_t symb = i16(298);
  const std::string stored(80, 'A');
  const int32_t n = add(text(symb, 80, stored));
  auto item = [&](const std::string& t) {
    std::vector<uint8_t> d(2 + t.size());
    qor::st_i16(d.data(), int16_t(t.size()));
    std::memcpy(d.data() + 2, t.data(), t.size());
    eng.pex_put(n, -3, d.data(), int32_t(d.size()));
  };
  auto drawn = [&] {
    log_on();
    eng.vo_prm_push(blk.dbcb(), Engine::id_conv(n, 1), true);
    auto v = named(log_off(), "OSG_SYMB_EX");
    return v.empty() ? std::string() : v[0].w[1];
  };
  item(std::string(90, 'B'));
  EXPECT_EQ(drawn(), '"' + stored + '"');
  item(stored + "CDE");
  EXPECT_EQ(drawn(), '"' + stored + "CDE\"");
}

// A kind the directory does not keep (21) is cached as kind 0; the next
// redraw stores kind 0 in the element's header too.
TEST_F(Redraw, UnkeptKindIsZeroedByTheRedraw) {
  const int32_t n = add(header(21, 1, 1, 16));
  uint16_t size;
  uint8_t del;
  bool changed;
  int16_t kind, layer, vf;
  eng.prm_info_get(n, size, del, changed, kind, layer, vf);
  EXPECT_EQ(kind, 0);
  qor::st_i32(blk.at(286), n);
  cmd(11);
  qor::st_u16(blk.at(286), 2);
  cmd(17);
  EXPECT_EQ(i16(288), 21);
  redraw();
  qor::st_i32(blk.at(286), n);
  cmd(11);
  qor::st_u16(blk.at(286), 2);
  cmd(17);
  EXPECT_EQ(i16(288), 0);
}

// ------------------------------------------------------------ redraw

// The first redraw is full; a window inside the last redraws only the
// listed elements; a larger window redraws everything. Every redraw posts
// message 0x1000 to the host window.
TEST_F(Redraw, ZoomInDrawsListedOnlyZoomOutEverything) {
  const int32_t a = add(line(0, 0, 10, 0));
  const int32_t b = add(line(40, 30, 45, 30));
  add(line(500, 500, 510, 500));  // never in view
  log_on();
  redraw();
  auto v = log_off();
  EXPECT_EQ(named(v, "OSG_ERASE").size(), 1u);
  EXPECT_EQ(named(v, "OSG_LINE").size(), 2u);
  EXPECT_EQ(listed(), (std::vector<int32_t>{Engine::id_conv(a, 1), Engine::id_conv(b, 1)}));
  ASSERT_EQ(named(v, "POST_MESSAGE").size(), 1u);
  EXPECT_EQ(named(v, "POST_MESSAGE")[0].w,
            (std::vector<std::string>{"POST_MESSAGE", std::to_string(osgw_window_handle(kWindow)), "4096", "0", "0"}));

  // An element written while the view is closed is not listed.
  cmd(202);
  add(line(1, 1, 2, 2));
  cmd(201);
  zoom(8);  // x -10..50, y -10..35: inside the last window
  log_on();
  redraw();
  v = named(log_off(), "OSG_LINE");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].w[1], "0");
  EXPECT_EQ(v[1].w[1], "40");

  zoom(2);  // x -10..230: outside the last window
  log_on();
  redraw();
  EXPECT_EQ(named(log_off(), "OSG_LINE").size(), 3u);
  EXPECT_EQ(osgw_posted_count(), 3);
}

// The Pause key stops a full redraw: part of the drawing stays undrawn, the
// message is posted all the same and the next redraw is full. Reserved ids
// (128, 256) are never taken for elements.
TEST_F(Redraw, PauseStopsTheRedrawAndTheNextIsFull) {
  for (int k = 0; k < 300; ++k) add(line(k * 0.3, 0, k * 0.3, 5));
  log_on();
  osgw_pause_after(60);
  redraw();
  auto v = log_off();
  const size_t drawn = named(v, "OSG_LINE").size();
  EXPECT_GE(drawn, 60u);
  EXPECT_LT(drawn, 300u);
  EXPECT_EQ(named(v, "POST_MESSAGE").size(), 1u);

  zoom(8);  // inside the last window, yet full after the pause
  zoom(4);
  log_on();
  redraw();
  v = named(log_off(), "OSG_LINE");
  EXPECT_EQ(v.size(), 300u);
  std::vector<std::string> xs;
  for (const auto& c : v) xs.push_back(c.w[1]);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(std::unique(xs.begin(), xs.end()), xs.end());
}

// With the paint display off no fill is drawn by a redraw; with it on the
// fills come first.
TEST_F(Redraw, PaintDisplayOffDrawsNoFill) {
  add(line(0, 0, 10, 0));
  add(fill());
  eng.vo_paint_dsp_set(false);
  log_on();
  redraw();
  auto v = log_off();
  EXPECT_TRUE(named(v, "OSG_FILL_START_RGN").empty());
  EXPECT_EQ(named(v, "OSG_LINE").size(), 1u);
  eng.vo_paint_dsp_set(true);
  zoom(2);
  log_on();
  redraw();
  v = log_off();
  ASSERT_EQ(named(v, "OSG_FILL_START_RGN").size(), 1u);
  auto fill_at = std::find_if(v.begin(), v.end(), [](const Call& c) { return c.name() == "OSG_FILL_START_RGN"; });
  auto line_at = std::find_if(v.begin(), v.end(), [](const Call& c) { return c.name() == "OSG_LINE"; });
  EXPECT_LT(fill_at, line_at);
  EXPECT_EQ(named(v, "OSG_FILL_SHAPE_M").size(), 4u);
}

// 1004 draws listed elements (negated numbers) in the temporary colour; with
// one element there is no batch and the redrawn byte stays 0.
TEST_F(Redraw, LinkedListRedraw) {
  const int32_t a = add(line(0, 0, 10, 0));
  const int32_t b = add(line(0, 5, 10, 5));
  auto linked = [&](std::vector<int32_t> list) {
    std::memset(blk.at(286), 0, 736 - 286);
    blk.at(286)[0] = 1;
    qor::st_i16(blk.at(287), int16_t(list.size()));
    for (size_t k = 0; k < list.size(); ++k) qor::st_i32(blk.at(289 + 4 * int(k)), -list[k]);
    blk.redrawn = 7;
    cmd(1004);
  };
  log_on();
  linked({a});
  auto v = log_off();
  EXPECT_EQ(blk.redrawn, 0);
  ASSERT_EQ(named(v, "OSG_LINE").size(), 1u);
  EXPECT_EQ(named(v, "OSG_LINE")[0].colour(), kTemporary);
  EXPECT_TRUE(named(v, "OSG_BITBLT3").empty());
  log_on();
  linked({a, b});
  v = log_off();
  EXPECT_EQ(blk.redrawn, 1);
  EXPECT_EQ(named(v, "OSG_LINE").size(), 2u);
  EXPECT_FALSE(named(v, "OSG_BITBLT3").empty());
  EXPECT_EQ(eng.colour_state().forced, 0);
}

// The slot export redraws the view of its slot's drawing.
TEST(RedrawExport, VoRefreshOfSlot3) {
  qortest::TempWorkspace ws;
  osgw_reset();
  ASSERT_NE(osgw_window_create(2, kW, kH), 0);
  write_file(ws.drive('B') / "PLAN.DWG", new_drawing());
  Caller c{DBX_CONTROL_X3, ZUMEN_OPEN_LONG_X3, {}};
  qor::st_i16(c.blk.dbcb() + kDbIdOff, 2);
  c.open("B:\\PLAN.DWG");
  c.append(line(0, 0, 10, 0));
  c.cmd(12);
  VO_OPEN_X3(c.blk.dbcb());
  VoWMatrix r{};
  r.tag = kWMatrixTag;
  r.part[2] = kW;
  r.part[3] = kH;
  const double m[9] = {4, 0, 40, 0, -4, kH - 40, 0, 0, 1};
  std::memcpy(r.m, m, sizeof m);
  SET_VO_WMATRIX_X3(reinterpret_cast<const uint8_t*>(&r), 0);
  VO_REFRESH_X3(1, c.blk.dbcb());
  EXPECT_EQ(osgw_posted_count(), 1);
  // the line at drawing y 0 is window row kH - 40
  EXPECT_NE(osgw_pixel(osgw_window_surface(2, 0), 60, kH - 40) & 0xFFFFFF, 0xFFFFFFu);
  VO_CLOSE_X3(c.blk.dbcb());
  ZUMEN_CLOSE_X3(c.blk.dbcb());
  osgw_reset();
}

}  // namespace
