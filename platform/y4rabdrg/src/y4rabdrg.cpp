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
#include <vector>

#include "qcore/call_log.h"
#include "y4conlib/console.h"
#include "y4dbcal/view.h"
#include "y4rabdrg/call_log.h"

namespace {

constexpr int kCount = 16;
constexpr int16_t kTempColour = -1;  // VO_LINE's temporary colour

// A band's parameter sets in the order given since it was last cleared
// (a pair of points moving with the cursor is two); the band stands where
// its last set puts it.
struct Band {
  bool set = false;
  double x = 0, y = 0, rx = 0, ry = 0;
  std::vector<std::array<double, 4>> sets;
};
constexpr size_t kBandSets = 8;
struct Rect {
  bool set = false;
  int32_t a = 0, b = 0;
  double xa = 0, ya = 0, xb = 0, yb = 0;
  bool drawn = false;
  double corner[4] = {};  // what START drew
  uint8_t* started = nullptr;  // the caller's block from START to END, drawn again as the pointer moves
};

// The lines and text boxes of a drag channel, and what START drew of them.
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct Channel {
  std::vector<Segment> lines, drawn;
  uint8_t* started = nullptr;  // as a rectangle's
};
constexpr size_t kChannelLines = 64, kChannelBoxes = 16;

std::mutex g_mu;
std::array<Band, kCount + 1> g_bands;
std::array<Rect, kCount + 1> g_rects;
std::array<Channel, kCount + 1> g_channels;
size_t g_boxes[kCount + 1] = {};
qor::CallLog g_log;
// The drawing point under the pointer in the host's view, once it moved
// there while a band followed it.
bool g_pointer_known = false;
double g_pointer_x = 0, g_pointer_y = 0;
// A band was drawn again at a move since the view was last made whole:
// erasing its old places wiped what lay under them.
bool g_wiped = false;

// The view drawn again from the drawing once nothing follows the pointer
// any more, so that the lines a moving band crossed are whole again.
void mend_view(uint8_t* dbcb) {
  if (!g_wiped || qor::con::pointer_follower() != nullptr) return;
  g_wiped = false;
  VO_REFRESH(dbcb);
}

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

// A coordinate given as a cursor marker (not finite) stands for the
// pointer's when that is known.
double at_pointer(double v, double pointer) { return std::isfinite(v) || !g_pointer_known ? v : pointer; }

// Where band n stands, or (xd, yd) for a band without parameters.
void band_point(int32_t n, double xd, double yd, double& x, double& y) {
  x = xd, y = yd;
  if (!valid(n) || !g_bands[size_t(n)].set) return;
  const Band& b = g_bands[size_t(n)];
  if (b.rx == 0 && b.ry == 0) x = b.x, y = b.y;
  else x = at_pointer(b.rx, g_pointer_x), y = at_pointer(b.ry, g_pointer_y);
}

// Whether band n stands at the pointer.
bool follows_pointer(int32_t n) {
  if (!valid(n) || !g_bands[size_t(n)].set) return false;
  const Band& b = g_bands[size_t(n)];
  return !std::isfinite(b.rx) || !std::isfinite(b.ry);
}

void outline(uint8_t* dbcb, const double c[4]) {
  VO_LINE(dbcb, 0, kTempColour, c[0], c[1], c[2], c[1]);
  VO_LINE(dbcb, 0, kTempColour, c[2], c[1], c[2], c[3]);
  VO_LINE(dbcb, 0, kTempColour, c[2], c[3], c[0], c[3]);
  VO_LINE(dbcb, 0, kTempColour, c[0], c[3], c[0], c[1]);
}

// The channel's lines where they stand now: moved with a band that follows
// the pointer by the pointer's offset from the band's point, or as given;
// a coordinate that is a cursor marker stands for the pointer's. Until the
// pointer is known, what depends on it is left out.
void draw_channel(uint8_t* dbcb, int32_t n) {
  Channel& c = g_channels[size_t(n)];
  const Band& b = g_bands[size_t(n)];
  double dx = 0, dy = 0;
  if (b.set && (b.rx != 0 || b.ry != 0)) {
    double x, y;
    band_point(n, b.x, b.y, x, y);
    dx = x - b.x, dy = y - b.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  }
  for (const Segment& given : c.lines) {
    const Segment l{at_pointer(given.x1, g_pointer_x - dx) + dx, at_pointer(given.y1, g_pointer_y - dy) + dy,
                    at_pointer(given.x2, g_pointer_x - dx) + dx, at_pointer(given.y2, g_pointer_y - dy) + dy};
    if (!std::isfinite(l.x1) || !std::isfinite(l.y1) || !std::isfinite(l.x2) || !std::isfinite(l.y2)) continue;
    VO_LINE(dbcb, 0, kTempColour, l.x1, l.y1, l.x2, l.y2);
    c.drawn.push_back(l);
  }
}

bool channel_follows(int32_t n) {
  if (follows_pointer(n)) return true;
  for (const Segment& l : g_channels[size_t(n)].lines)
    if (!std::isfinite(l.x1) || !std::isfinite(l.y1) || !std::isfinite(l.x2) || !std::isfinite(l.y2)) return true;
  return false;
}

void erase_channel(uint8_t* dbcb, int32_t n) {
  Channel& c = g_channels[size_t(n)];
  if (c.drawn.empty()) return;
  VO_ERASE_START(dbcb);
  for (const Segment& l : c.drawn) VO_LINE(dbcb, 0, kTempColour, l.x1, l.y1, l.x2, l.y2);
  VO_ERASE_END(dbcb);
  c.drawn.clear();
}

// Rectangle n outlined where its bands stand now (when its corners are
// known and differ).
void draw_rect(uint8_t* dbcb, int32_t n) {
  Rect& r = g_rects[size_t(n)];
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

void erase_rect(uint8_t* dbcb, int32_t n) {
  Rect& r = g_rects[size_t(n)];
  if (!r.drawn) return;
  VO_ERASE_START(dbcb);
  outline(dbcb, r.corner);
  VO_ERASE_END(dbcb);
  r.drawn = false;
}

// The pointer moved in the host's view: every started rectangle and
// channel that follows it is drawn again where it now stands.
void pointer_moved(double x, double y) {
  std::lock_guard lk(g_mu);
  g_pointer_known = true;
  g_pointer_x = x, g_pointer_y = y;
  for (int32_t n = 1; n <= kCount; ++n) {
    Rect& r = g_rects[size_t(n)];
    if (r.started && (follows_pointer(r.a) || follows_pointer(r.b))) {
      uint8_t* dbcb = r.started;
      g_wiped = g_wiped || r.drawn;
      erase_rect(dbcb, n);
      draw_rect(dbcb, n);
    }
    Channel& c = g_channels[size_t(n)];
    if (c.started && channel_follows(n)) {
      uint8_t* dbcb = c.started;
      g_wiped = g_wiped || !c.drawn.empty();
      erase_channel(dbcb, n);
      draw_channel(dbcb, n);
    }
  }
}

// The pointer's moves are asked for while something started follows it.
void follow_if_needed() {
  bool any = false;
  for (int32_t n = 1; n <= kCount && !any; ++n) {
    const Rect& r = g_rects[size_t(n)];
    any = (r.started && (follows_pointer(r.a) || follows_pointer(r.b))) ||
          (g_channels[size_t(n)].started && channel_follows(n));
  }
  qor::con::follow_pointer(any ? &pointer_moved : nullptr);
}

void add_line(int32_t n, double x1, double y1, double x2, double y2) {
  Channel& c = g_channels[size_t(n)];
  if (c.lines.size() < kChannelLines) c.lines.push_back({x1, y1, x2, y2});
}

}  // namespace

namespace y4rabdrg {
void call_log_on() { g_log.start(); }
void call_log_off() { g_log.stop(); }
std::vector<std::string> call_log() { return g_log.lines(); }
std::vector<std::array<double, 4>> band_sets(int32_t band) {
  if (!valid(band)) return {};
  std::lock_guard lk(g_mu);
  return g_bands[size_t(band)].sets;
}
}  // namespace y4rabdrg

extern "C" {

void VO_RABDRG_PARAM(uint8_t*, int32_t band, double x, double y, double sx, double sy, double angle, double mx,
                     double my, double rx, double ry, double kx, double ky) {
  note("VO_RABDRG_PARAM", {double(band), x, y, sx, sy, angle, mx, my, rx, ry, kx, ky});
  if (!valid(band)) return;
  std::lock_guard lk(g_mu);
  Band& b = g_bands[size_t(band)];
  b.set = true;
  b.x = x, b.y = y, b.rx = rx, b.ry = ry;
  if (b.sets.size() < kBandSets) b.sets.push_back({x, y, rx, ry});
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
  Channel& c = g_channels[size_t(rect)];
  if (c.drawn.empty()) draw_channel(dbcb, rect);
  c.started = dbcb;
  if (r.set) r.started = dbcb;
  draw_rect(dbcb, rect);
  follow_if_needed();
}

void VO_RABDRG_END(uint8_t* dbcb, int32_t rect) {
  note("VO_RABDRG_END", {double(rect)});
  if (!valid(rect)) return;
  std::lock_guard lk(g_mu);
  erase_channel(dbcb, rect);
  erase_rect(dbcb, rect);
  g_rects[size_t(rect)].started = nullptr;
  g_channels[size_t(rect)].started = nullptr;
  follow_if_needed();
  mend_view(dbcb);
}

void VO_RABDRG_CLEAR(uint8_t* dbcb, int32_t n) {
  note("VO_RABDRG_CLEAR", {double(n)});
  if (!valid(n)) return;
  std::lock_guard lk(g_mu);
  erase_rect(dbcb, n);  // never left on the view
  erase_channel(dbcb, n);
  g_bands[size_t(n)] = Band{};
  g_rects[size_t(n)] = Rect{};
  g_channels[size_t(n)] = Channel{};
  g_boxes[size_t(n)] = 0;
  follow_if_needed();
  mend_view(dbcb);
}

void VO_RABDRG_LINE(uint8_t*, int32_t channel, double x1, double y1, double x2, double y2) {
  note("VO_RABDRG_LINE", {double(channel), x1, y1, x2, y2});
  if (!valid(channel)) return;
  std::lock_guard lk(g_mu);
  add_line(channel, x1, y1, x2, y2);
}

void VO_RABDRG_STR(uint8_t*, int32_t channel, double x, double y, double angle, double length, double height,
                   const uint8_t* text) {
  if (g_log.on()) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "VO_RABDRG_STR %d %g %g %g %g %g ", channel, x, y, angle, length, height);
    std::string line = buf;
    if (text != nullptr) line.append(reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], 80));
    g_log.note(line);
  }
  if (!valid(channel)) return;
  std::lock_guard lk(g_mu);
  if (g_boxes[size_t(channel)] >= kChannelBoxes) return;
  ++g_boxes[size_t(channel)];
  // The box: the baseline along the angle, the top a height above it.
  const double c = std::cos(angle), s = std::sin(angle);
  const double ex = x + length * c, ey = y + length * s;
  const double ux = -height * s, uy = height * c;
  add_line(channel, x, y, ex, ey);
  add_line(channel, ex, ey, ex + ux, ey + uy);
  add_line(channel, ex + ux, ey + uy, x + ux, y + uy);
  add_line(channel, x + ux, y + uy, x, y);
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
