// Rubber bands over the view output: the bands and rectangles of the
// process, drawn with VO_LINE in the temporary colour and erased in the
// erase bracket.
#include "y4rabdrg/y4rabdrg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "qcore/call_log.h"
#include "y4dbcal/view.h"
#include "y4rabdrg/call_log.h"

namespace {

constexpr int kCount = 16;
constexpr int16_t kTempColour = -1;  // VO_LINE's temporary colour

struct Band {
  bool set = false;
  double x = 0, y = 0, rx = 0, ry = 0;
};
struct Rect {
  bool set = false;
  int32_t a = 0, b = 0;
  double xa = 0, ya = 0, xb = 0, yb = 0;
  bool drawn = false;
  double corner[4] = {};  // what START drew
};

std::mutex g_mu;
std::array<Band, kCount + 1> g_bands;
std::array<Rect, kCount + 1> g_rects;
qor::CallLog g_log;

bool valid(int32_t n) { return n >= 1 && n <= kCount; }

void note(const char* name, std::initializer_list<double> args) {
  if (!g_log.on()) return;
  std::string line = name;
  char buf[32];
  for (double v : args) {
    std::snprintf(buf, sizeof buf, " %g", v);
    line += buf;
  }
  g_log.note(line);
}

// Where band n stands, or (xd, yd) for a band without parameters.
void band_point(int32_t n, double xd, double yd, double& x, double& y) {
  x = xd, y = yd;
  if (!valid(n) || !g_bands[size_t(n)].set) return;
  const Band& b = g_bands[size_t(n)];
  if (b.rx == 0 && b.ry == 0) x = b.x, y = b.y;
  else x = b.rx, y = b.ry;
}

void outline(uint8_t* dbcb, const double c[4]) {
  VO_LINE(dbcb, 0, kTempColour, c[0], c[1], c[2], c[1]);
  VO_LINE(dbcb, 0, kTempColour, c[2], c[1], c[2], c[3]);
  VO_LINE(dbcb, 0, kTempColour, c[2], c[3], c[0], c[3]);
  VO_LINE(dbcb, 0, kTempColour, c[0], c[3], c[0], c[1]);
}

}  // namespace

namespace y4rabdrg {
void call_log_on() { g_log.start(); }
void call_log_off() { g_log.stop(); }
std::vector<std::string> call_log() { return g_log.lines(); }
}  // namespace y4rabdrg

extern "C" {

void VO_RABDRG_PARAM(uint8_t*, int32_t band, double x, double y, double sx, double sy, double angle, double mx,
                     double my, double rx, double ry, double kx, double ky) {
  note("VO_RABDRG_PARAM", {double(band), x, y, sx, sy, angle, mx, my, rx, ry, kx, ky});
  if (!valid(band)) return;
  std::lock_guard lk(g_mu);
  g_bands[size_t(band)] = Band{true, x, y, rx, ry};
}

void VO_RABDRG_RECT(uint8_t*, int32_t rect, int32_t a, double xa, double ya, int32_t b, double xb, double yb,
                    int32_t p, int32_t q) {
  note("VO_RABDRG_RECT", {double(rect), double(a), xa, ya, double(b), xb, yb, double(p), double(q)});
  if (!valid(rect)) return;
  std::lock_guard lk(g_mu);
  Rect& r = g_rects[size_t(rect)];  // what is drawn stays noted for END
  r.set = true;
  r.a = a, r.b = b;
  r.xa = xa, r.ya = ya, r.xb = xb, r.yb = yb;
}

void VO_RABDRG_START(uint8_t* dbcb, int32_t rect) {
  note("VO_RABDRG_START", {double(rect)});
  if (!valid(rect)) return;
  std::lock_guard lk(g_mu);
  Rect& r = g_rects[size_t(rect)];
  if (!r.set || r.drawn) return;
  double c[4];
  band_point(r.a, r.xa, r.ya, c[0], c[1]);
  band_point(r.b, r.xb, r.yb, c[2], c[3]);
  for (double v : c)
    if (!std::isfinite(v)) return;
  if (c[0] == c[2] && c[1] == c[3]) return;
  outline(dbcb, c);
  r.drawn = true;
  std::copy(c, c + 4, r.corner);
}

void VO_RABDRG_END(uint8_t* dbcb, int32_t rect) {
  note("VO_RABDRG_END", {double(rect)});
  if (!valid(rect)) return;
  std::lock_guard lk(g_mu);
  Rect& r = g_rects[size_t(rect)];
  if (!r.drawn) return;
  VO_ERASE_START(dbcb);
  outline(dbcb, r.corner);
  VO_ERASE_END(dbcb);
  r.drawn = false;
}

void VO_RABDRG_CLEAR(uint8_t* dbcb, int32_t n) {
  note("VO_RABDRG_CLEAR", {double(n)});
  if (!valid(n)) return;
  std::lock_guard lk(g_mu);
  if (g_rects[size_t(n)].drawn) {  // never left on the view
    VO_ERASE_START(dbcb);
    outline(dbcb, g_rects[size_t(n)].corner);
    VO_ERASE_END(dbcb);
  }
  g_bands[size_t(n)] = Band{};
  g_rects[size_t(n)] = Rect{};
}

}  // extern "C"

// ------------------------------------------------------------------ drags

namespace {

// The drag of the process: its kind and base point while it runs.
struct Drag {
  bool on = false;
  int32_t kind = 0;
  double x = 0, y = 0;
};
Drag g_drag;

}  // namespace

extern "C" {

void VO_DRAGS0(uint8_t*, int32_t kind, double x, double y) {
  note("VO_DRAGS0", {double(kind), x, y});
  std::lock_guard lk(g_mu);
  g_drag = Drag{true, kind, x, y};
}

}  // extern "C"

// ------------------------------------------- rubber lines, figures, drags

namespace {

// The rubber line of the process (from VO_RABER_LINE0 to the clear) and
// whether the rubber-band display runs; the figure handed last.
struct RubberLine {
  bool set = false, shown = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
RubberLine g_line;
uint8_t g_figure[kRabdrgFigureSize] = {};

}  // namespace

extern "C" {

void VO_RABER_LINE0(uint8_t*, double x1, double y1, double x2, double y2) {
  note("VO_RABER_LINE0", {x1, y1, x2, y2});
  std::lock_guard lk(g_mu);
  g_line.set = true;
  g_line.x1 = x1, g_line.y1 = y1, g_line.x2 = x2, g_line.y2 = y2;
}

void VO_RABERS0(uint8_t*) {
  note("VO_RABERS0", {});
  std::lock_guard lk(g_mu);
  g_line.shown = true;
}

void VO_RABER_CLEAR0(uint8_t*) {
  note("VO_RABER_CLEAR0", {});
  std::lock_guard lk(g_mu);
  g_line = RubberLine{};
}

void VO_RABERE(uint8_t*) {
  note("VO_RABERE", {});
  std::lock_guard lk(g_mu);
  g_line.shown = false;
}

void VO_RABDRG_FIGURE(uint8_t*, int32_t count, const void* figure) {
  double kind = 0, x = 0, y = 0;
  if (figure != nullptr) {
    const auto* f = static_cast<const uint8_t*>(figure);
    int16_t k;
    float fx, fy;
    std::memcpy(&k, f + 12, 2);
    std::memcpy(&fx, f + 4, 4);
    std::memcpy(&fy, f + 8, 4);
    kind = k, x = fx, y = fy;
  }
  note("VO_RABDRG_FIGURE", {double(count), kind, x, y});
  if (figure == nullptr) return;
  std::lock_guard lk(g_mu);
  std::memcpy(g_figure, figure, kRabdrgFigureSize);
}

void VO_DRAG_CLEAR(uint8_t*) {
  note("VO_DRAG_CLEAR", {});
  std::lock_guard lk(g_mu);
  g_drag = Drag{};
}

void VO_DRAGE(uint8_t*) {
  note("VO_DRAGE", {});
  std::lock_guard lk(g_mu);
  g_drag.on = false;
}

void VO_DRAG_RECT(uint8_t*, double x1, double y1, double x2, double y2, int32_t a, int32_t b) {
  note("VO_DRAG_RECT", {x1, y1, x2, y2, double(a), double(b)});
  std::lock_guard lk(g_mu);
  g_drag = Drag{true, -1, x1, y1};
}

}  // extern "C"
