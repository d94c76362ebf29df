// View output: the engine bound to one window of the base system, drawing
// through the graphics library. This file holds the access to the window,
// the window matrix and the world rectangle it shows, batches of
// off-screen drawing, line styles and the palette.
#include <cmath>
#include <cstring>

#include "engine.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng {

namespace {

constexpr int kWindowInfoSize = 120;
constexpr double kArrowAngleDefault = 0.261799;
constexpr int32_t kArrowAngleOff = 1580;
constexpr int32_t kPenRowOff = 1536;

bool batch_window(int32_t n) { return n >= 1 && n <= 6; }

}  // namespace

// The window's surfaces from the base system's window information; the
// window side learns the window matrix of both.
void Engine::vo_access_start(const uint8_t* dbcb) {
  uint8_t info[kWindowInfoSize] = {};
  GET_WINDOW_INFO(info);
  ViewState& v = vo_;
  v.window = dbcb ? qor::ld_i16(dbcb + kDbIdOff) : 0;
  // Surfaces of windows past the end of the record read as none.
  const int32_t n = v.window;
  v.first = n >= 0 && 40 + 8 * n <= kWindowInfoSize ? qor::ld_i32(info + 36 + 8 * n) : 0;
  v.second = batch_window(n) ? qor::ld_i32(info + 40 + 8 * n) : 0;
  double d = v.m[1] * v.m[3] - v.m[0] * v.m[4];
  if (d != 0 && std::isfinite(d)) {
    osgw_set_view(v.first, v.m, v.part[0], v.part[1]);
    if (v.second) osgw_set_view(v.second, v.m, v.part[0], v.part[1]);
  }
  OSG_ACCESS_STT(v.first, v.second, &v.rec);
  OSG_ACCESS_WDRWSET(1, &v.rec);
  vo_palette_set(dbcb);
  v.drawn = false;
  v.batch = false;
}

void Engine::vo_access_end() { OSG_ACCESS_END(&vo_.rec); }

void Engine::vo_open(const uint8_t* dbcb) {
  vo_access_start(dbcb);
  vo_.open = true;
  if (!cfg_.reduced) emem_open();
}

void Engine::vo_close(const uint8_t*) {
  vo_access_end();
  vo_.open = false;
  if (!cfg_.reduced) emem_close();
}

// A record tagged 61 gives the matrix and the window part; the world
// rectangle is the window's corners taken back through the matrix. A
// matrix that cannot be inverted leaves the rectangle as it was.
void Engine::vo_wmatrix_set(const uint8_t* record) {
  if (!record) return;
  const VoWMatrix r = qor::ld_rec<VoWMatrix>(record);
  if (r.tag != kWMatrixTag) return;
  ViewState& v = vo_;
  std::memcpy(v.m, r.m, sizeof v.m);
  std::memcpy(v.part, r.part, sizeof v.part);
  const double m11 = v.m[0], m12 = v.m[1], m13 = v.m[2], m21 = v.m[3], m22 = v.m[4], m23 = v.m[5];
  const double d = m12 * m21 - m11 * m22;
  if (d == 0 || !std::isfinite(d)) return;
  auto back = [&](double X, double Y, double& x, double& y) {
    x = (Y * m12 - X * m22) / d;
    y = (X * m21 - Y * m11) / d;
  };
  const double X = v.part[0] - m13, Y = v.part[1] - m23;
  double x0, y0, x1, y1;
  back(X, Y, x0, y0);
  back(X + v.part[2], Y + v.part[3], x1, y1);
  v.rect = VoViewRect{0, x0, y0, x1 - x0, y1 - y0, {}};
  if (v.first) osgw_set_view(v.first, v.m, v.part[0], v.part[1]);
  if (v.second) osgw_set_view(v.second, v.m, v.part[0], v.part[1]);
}

void Engine::vo_disp_get(double& x0, double& y0, double& x1, double& y1) const {
  const VoViewRect& r = vo_.rect;
  x0 = r.x;
  y0 = r.y;
  x1 = r.x + r.width;
  y1 = r.y + r.height;
}

bool Engine::vo_drawn_test() {
  bool d = vo_.drawn;
  vo_.drawn = false;
  return d;
}

void Engine::vo_world_to_window(double& x, double& y) const {
  const ViewState& v = vo_;
  x = v.m[0] * x + v.m[2] - v.part[0];
  y = v.m[4] * y + v.m[5] - v.part[1];
}

void Engine::vo_len_to_window(double& length) const { length *= vo_.m[0]; }

void Engine::vo_client_size(int32_t& height, int32_t& width) const {
  height = width = 0;
  uint8_t info[kWindowInfoSize] = {};
  GET_WINDOW_INFO(info);
  const int32_t n = vo_.window;
  if (n < 0 || 8 + 4 * n + 4 > 36) return;
  osgw_client_rect(qor::ld_i32(info + 8 + 4 * n), &width, &height);
}

namespace {

// The two 32-bit fields of the drawing record the engine exchanges.
void exchange_fields(OsgRecord& rec) {
  uint8_t* p = reinterpret_cast<uint8_t*>(&rec);
  int32_t a = qor::ld_i32(p), b = qor::ld_i32(p + 6);
  qor::st_i32(p, b);
  qor::st_i32(p + 6, a);
}

}  // namespace

// The off-screen image to the window: windows 1..5 by width and height,
// window 6 height first, other windows nothing.
void Engine::vo_view_copy() {
  ViewState& v = vo_;
  if (batch_window(v.window)) {
    int32_t h = 0, w = 0;
    vo_client_size(h, w);
    if (v.window == 6) OSG_BITBLT3(v.first, v.second, 0, 0, h, w, 0, 0);
    else OSG_BITBLT3(v.first, v.second, 0, 0, w, h, 0, 0);
  }
  OSG_ACCESS_WDRWSET(1, &v.rec);
  v.threshold = kFlushNormal;
  v.erased = false;
}

void Engine::vo_batch_begin() {
  ViewState& v = vo_;
  if (batch_window(v.window) && !v.batch) {
    v.batch = true;
    std::swap(v.first, v.second);
    exchange_fields(v.rec);
    OSG_ACCESS_WDRWSET(0, &v.rec);
    v.counter = 0;
  }
  // Each graphics call takes effect at once: nothing to set here.
}

void Engine::vo_batch_tick() {
  ViewState& v = vo_;
  if (!v.batch) return;
  if (++v.counter < v.threshold) return;
  v.counter = 0;
  v.threshold = v.threshold <= kFlushAfterErase && v.erased ? kFlushLong : kFlushNormal;
  int32_t h = 0, w = 0;
  if (!batch_window(v.window)) return;
  vo_client_size(h, w);
  if (v.window == 6) OSG_BITBLT3(v.first, v.second, 0, 0, h, w, 0, 0);
  else OSG_BITBLT3(v.first, v.second, 0, 0, w, h, 0, 0);
}

void Engine::vo_batch_end() {
  ViewState& v = vo_;
  if (!v.batch) return;
  v.batch = false;
  int32_t h = 0, w = 0;
  vo_client_size(h, w);
  if (v.window == 6) OSG_BITBLT3(v.first, v.second, 0, 0, h, w, 0, 0);
  else OSG_BITBLT3(v.first, v.second, 0, 0, w, h, 0, 0);
  OSG_ACCESS_WDRWSET(1, &v.rec);
  vo_view_copy();
  exchange_fields(v.rec);
  std::swap(v.first, v.second);
}

void Engine::vo_view_erase() {
  ViewState& v = vo_;
  OSG_ACCESS_WDRWSET(1, &v.rec);
  OSG_ERASE(&v.rec);
  OSG_ACCESS_WDRWSET(0, &v.rec);
  v.threshold = kFlushAfterErase;
  v.drawn = true;
  v.erased = true;
}

// The pen, line type and dashes of a line attribute (type and dashes none
// when the attribute does not exist).
void Engine::vo_line_attr_get(int16_t attr, int16_t& pen, int16_t& type, int16_t& count, float segs[10]) {
  int16_t name_no = 0;
  int n = 0;
  pen = 1;
  type = 0;
  std::memset(segs, 0, 10 * sizeof(float));
  if (atr_load(drawfile::kAttLine, attr)) {
    atr_get_line(attr, pen, type, n, segs, name_no);
  } else {
    int16_t t;
    atr_get_line(attr, pen, t, n, segs, name_no);
    n = 0;
    std::memset(segs, 0, 10 * sizeof(float));
  }
  count = int16_t(n);
}

// Line type and width of the line-like primitives; answers the colour.
int16_t Engine::vo_line_style_set(int16_t layer, int16_t attr, int16_t& type_no) {
  int16_t pen = 1, count = 0;
  float segs[10];
  vo_line_attr_get(attr, pen, type_no, count, segs);
  return vo_line_style_raw(layer, pen, type_no, count, segs);
}

int16_t Engine::vo_line_style_raw(int16_t layer, int16_t pen, int16_t type_no, int16_t count, const float segs[10]) {
  OsgLineType t{};
  t.number = type_no;
  t.count = count;
  for (int k = 0; k < 10; ++k) t.segs[k] = segs ? segs[k] : 0.0f;
  double width = 0.13;
  int16_t unit = 1;
  if ((vo_.detail_digit & 1) && layer != 0 && pen != 0) {
    int16_t colour = 0, wno = 0;
    if (pen_decode(pen, colour, wno) && wno >= 1 && wno <= width_count_) {
      width = double(widths_[wno]);
      unit = width_units_[wno];
    }
  }
  OSG_SET_LINE_TYPE(unit, width, &t, &vo_.rec);
  return vo_color_get(layer, pen);
}

void Engine::vo_solid_style() {
  OsgLineType t{};
  OSG_SET_LINE_TYPE(1, 0.13, &t, &vo_.rec);
}

// Arrow-head angle of arrow kind n from the mode information; eight zero
// bytes read as the default, which is stored back.
double Engine::vo_arrow_angle_get(int32_t n) {
  const int32_t off = kArrowAngleOff + 8 * n;
  if (n < 0 || off + 8 > int32_t(sizeof mode_)) return kArrowAngleDefault;
  static const uint8_t zero[8] = {};
  if (std::memcmp(mode_ + off, zero, 8) == 0) {
    double a = kArrowAngleDefault;
    mode_inf_put(off, &a, 8);
  }
  return qor::ld_f64(mode_ + off);
}

void Engine::vo_view_mode_set(int16_t mode) {
  double m[6] = {1, 0, 0, 1, 0, 0};
  if (mode != 0 && vo_trans_mode() != 0) vo_trans_matrix_get(m);
  OSG_SET_VIEW_MODE(m, mode, &vo_.rec);
}

// Colours 1..512 of the colour table as the two palettes of the graphics
// library.
void Engine::vo_palette_set(const uint8_t* dbcb) {
  uint8_t rgb[512 * 3] = {};
  for (int n = 1; n <= 512; ++n) {
    uint8_t c[4];
    if (colour_get(n, c)) std::memcpy(rgb + 3 * (n - 1), c, 3);
  }
  OSG_CURRENT_DBID_SET(dbcb ? qor::ld_i16(dbcb + kDbIdOff) : 0);
  OSG_COLOR_PALET_SET(1, 256, 3, rgb);
  OSG_COLOR_PALET_SET(2, 256, 3, rgb + 256 * 3);
}

void Engine::vo_pen_row_load() {
  int16_t r = qor::ld_i16(mode_ + kPenRowOff);
  cols_per_row_set(r == 0 ? 10 : r);
}

void Engine::vo_palette_update(int16_t mode, const uint8_t* dbcb) {
  if (mode == 1) vo_palette_set(dbcb);
  else if (mode == 2) vo_pen_row_load();
}

void Engine::vo_disp_detail_set(int32_t level) {
  if (level % 10 < 0 || level % 10 > 3) level = level / 10 * 10;
  OSG_SET_DISP_DETAIL(level);
  vo_.detail_digit = level % 10;
  vo_.detail_tens = level / 10 != 0;
}

void Engine::vo_dbid_set(int32_t id) { OSG_CURRENT_DBID_SET(id); }

}  // namespace dbeng
