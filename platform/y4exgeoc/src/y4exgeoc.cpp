// Hatch library stand-in (see y4exgeoc.h). Every line of a pattern is made
// when the pattern is set, so the count is known (and limited) before the
// first line is handed out.
#include "y4exgeoc/y4exgeoc.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Line {
  int32_t index;
  EXGEOC_LINEPAT rec;
};

struct Hatch {
  EXGEOC_HEADER extent;
  std::vector<Line> lines;
  size_t next = 0;
};

std::mutex g_mutex;
std::map<int32_t, Hatch> g_hatches;
int32_t g_last = 0;

bool finite(std::initializer_list<double> v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

// Collects lines up to the limit.
struct Out {
  std::vector<Line>& lines;
  bool over = false;
  void add(int32_t index, const EXGEOC_LINEPAT& base, double x1, double y1, double x2, double y2) {
    if (lines.size() >= EXGEOC_MAX_LINES) {
      over = true;
      return;
    }
    Line l{index, base};
    l.rec.x = x1;
    l.rec.y = y1;
    l.rec.angle = x2;
    l.rec.spacing = y2;
    lines.push_back(l);
  }
};

// Whole-number steps first .. last that a double counts exactly.
bool steps_ok(double first, double last) {
  constexpr double kExact = 1125899906842624.0;  // 2^50
  return std::fabs(first) < kExact && std::fabs(last) < kExact;
}

// The drawn pieces of the dash table: lengths until the first not above 0.
std::vector<double> dash_table(const EXGEOC_LINEPAT& e) {
  std::vector<double> d;
  for (int i = 0; i < 10; ++i) {
    float v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&e) + 3 + 4 * i, 4);
    if (!(v > 0) || !std::isfinite(v)) break;
    d.push_back(v);
  }
  return d;
}

// Lines of one family over the extent's circle; false when the limit is
// passed.
int32_t family_lines(const EXGEOC_HEADER& ext, int32_t index, const EXGEOC_LINEPAT& e, Out& out) {
  const double s = e.spacing;
  if (!finite({e.x, e.y, e.angle, s}) || !(s > 0)) return EXGEOC_BAD_PATTERN;
  const double ux = std::cos(e.angle), uy = std::sin(e.angle);  // along the lines
  const double nx = -uy, ny = ux;                                  // across, to the left
  const double cn = (ext.cx - e.x) * nx + (ext.cy - e.y) * ny;
  const double cd = (ext.cx - e.x) * ux + (ext.cy - e.y) * uy;
  const double r = ext.r;
  const double kfirst = std::ceil((cn - r) / s), klast = std::floor((cn + r) / s);
  const std::vector<double> dash = dash_table(e);
  double period = 0;
  for (double v : dash) period += v;
  // The work before any line is made: lines times the dashes of each.
  const double nlines = klast - kfirst + 1;
  const double per_line = dash.size() < 2 ? 1 : (2 * r / period + 2) * double(dash.size());
  if (!std::isfinite(nlines * per_line) || nlines * per_line > double(EXGEOC_MAX_LINES) * 4)
    return EXGEOC_TOO_MANY;
  // Steps are counted in whole numbers well inside a double's exact range,
  // so a far origin with a fine spacing cannot stall a loop.
  if (!steps_ok(kfirst, klast)) return EXGEOC_TOO_MANY;
  for (double k = kfirst; k <= klast && !out.over; k += 1) {
    const double off = k * s - cn;  // distance of this line from the centre
    const double h2 = r * r - off * off;
    if (!(h2 > 0)) continue;  // a tangent gives no line
    const double h = std::sqrt(h2);
    const double bx = e.x + nx * k * s, by = e.y + ny * k * s;  // the origin's foot
    const double t0 = cd - h, t1 = cd + h;
    auto emit = [&](double a, double b) {
      out.add(index, e, bx + ux * a, by + uy * a, bx + ux * b, by + uy * b);
    };
    if (dash.size() < 2) {  // solid (a single length: drawn throughout)
      emit(t0, t1);
      continue;
    }
    const double mfirst = std::floor(t0 / period), mlast = std::ceil(t1 / period);
    if (!steps_ok(mfirst, mlast)) return EXGEOC_TOO_MANY;
    for (double m = mfirst; m < mlast && !out.over; m += 1) {
      double a = m * period;
      for (size_t i = 0; i < dash.size(); ++i) {
        const double b = a + dash[i];
        if (i % 2 == 0) {
          const double lo = std::fmax(a, t0), hi = std::fmin(b, t1);
          if (hi > lo) emit(lo, hi);
        }
        a = b;
      }
    }
  }
  return out.over ? EXGEOC_TOO_MANY : EXGEOC_DONE;
}

int32_t symbol_lines(const EXGEOC_HEADER& ext, int32_t shape, const EXGEOC_SYMBPAT& p, Out& out) {
  if (shape < 1 || shape > 3) return EXGEOC_BAD_PATTERN;
  if (!finite({p.ref_x, p.ref_y, p.angle, p.step, p.row_step, p.row_shift, p.size}) || !(p.step > 0) ||
      !(p.row_step > 0) || p.size < 0)
    return EXGEOC_BAD_PATTERN;
  const double ux = std::cos(p.angle), uy = std::sin(p.angle);
  const double vx = -uy, vy = ux;
  const double reach = ext.r + p.size;  // a symbol partly inside still counts
  const double cu = (ext.cx - p.ref_x) * ux + (ext.cy - p.ref_y) * uy;
  const double cv = (ext.cx - p.ref_x) * vx + (ext.cy - p.ref_y) * vy;
  const double jfirst = std::ceil((cv - reach) / p.row_step), jlast = std::floor((cv + reach) / p.row_step);
  const double per_row = 2 * reach / p.step + 2;
  const double lines_each = shape == 1 ? 2 : shape == 2 ? 4 : 1;
  if (!std::isfinite((jlast - jfirst + 1) * per_row * lines_each) ||
      (jlast - jfirst + 1) * per_row * lines_each > double(EXGEOC_MAX_LINES) * 4)
    return EXGEOC_TOO_MANY;
  const double hs = p.size / 2;
  EXGEOC_LINEPAT base{};
  base.one = 1;
  if (!steps_ok(jfirst, jlast)) return EXGEOC_TOO_MANY;
  for (double j = jfirst; j <= jlast && !out.over; j += 1) {
    const double shift = std::fmod(j * p.row_shift, p.step);
    const double ifirst = std::ceil((cu - reach - shift) / p.step), ilast = std::floor((cu + reach - shift) / p.step);
    if (!steps_ok(ifirst, ilast)) return EXGEOC_TOO_MANY;
    for (double i = ifirst; i <= ilast && !out.over; i += 1) {
      const double a = i * p.step + shift, b = j * p.row_step;
      const double px = p.ref_x + ux * a + vx * b, py = p.ref_y + uy * a + vy * b;
      const double dv = (px - ext.cx) * (px - ext.cx) + (py - ext.cy) * (py - ext.cy);
      if (dv > reach * reach) continue;
      // Corners in the symbol's frame (u along the row, v across).
      auto at = [&](double du, double dw, double& x, double& y) {
        x = px + ux * du + vx * dw;
        y = py + uy * du + vy * dw;
      };
      auto seg = [&](double u1, double w1, double u2, double w2) {
        double x1, y1, x2, y2;
        at(u1, w1, x1, y1);
        at(u2, w2, x2, y2);
        out.add(0, base, x1, y1, x2, y2);
      };
      if (shape == 1) {
        seg(-hs, 0, hs, 0);
        seg(0, -hs, 0, hs);
      } else if (shape == 2) {
        seg(-hs, -hs, hs, -hs);
        seg(hs, -hs, hs, hs);
        seg(hs, hs, -hs, hs);
        seg(-hs, hs, -hs, -hs);
      } else {
        seg(-hs, 0, hs, 0);
      }
    }
  }
  return out.over ? EXGEOC_TOO_MANY : EXGEOC_DONE;
}

}  // namespace

extern "C" {

int32_t EXGEOC_CreateHatch(const EXGEOC_HEADER* header) {
  if (!header) return 0;
  EXGEOC_HEADER h;
  std::memcpy(&h, header, sizeof h);
  if (!finite({h.cx, h.cy, h.r}) || h.r < 0) return 0;
  std::lock_guard<std::mutex> lock(g_mutex);
  do {
    g_last = g_last == INT32_MAX ? 1 : g_last + 1;
  } while (g_hatches.count(g_last));
  g_hatches[g_last].extent = h;
  return g_last;
}

int32_t EXGEOC_SetHatchLinePat(int32_t handle, int32_t n, const EXGEOC_LINEPAT* entries) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_hatches.find(handle);
  if (it == g_hatches.end()) return EXGEOC_NO_HATCH;
  Hatch& h = it->second;
  h.lines.clear();
  h.next = 0;
  if (!entries || n < 1 || n > EXGEOC_MAX_FAMILIES) return EXGEOC_BAD_PATTERN;
  Out out{h.lines};
  for (int32_t i = 0; i < n; ++i) {
    EXGEOC_LINEPAT e;
    std::memcpy(&e, entries + i, sizeof e);
    int32_t st = family_lines(h.extent, i, e, out);
    if (st != EXGEOC_DONE) {
      h.lines.clear();
      return st;
    }
  }
  return EXGEOC_DONE;
}

int32_t EXGEOC_SetHatchSymbPat(int32_t handle, int32_t n, const EXGEOC_SYMBPAT* block) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_hatches.find(handle);
  if (it == g_hatches.end()) return EXGEOC_NO_HATCH;
  Hatch& h = it->second;
  h.lines.clear();
  h.next = 0;
  if (!block) return EXGEOC_BAD_PATTERN;
  EXGEOC_SYMBPAT p;
  std::memcpy(&p, block, sizeof p);
  Out out{h.lines};
  int32_t st = symbol_lines(h.extent, n, p, out);
  if (st != EXGEOC_DONE) h.lines.clear();
  return st;
}

int32_t EXGEOC_RepHatchBreakLine(int32_t handle, int32_t* index, EXGEOC_LINEPAT* line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_hatches.find(handle);
  if (it == g_hatches.end()) return EXGEOC_NO_HATCH;
  Hatch& h = it->second;
  if (h.next >= h.lines.size()) return EXGEOC_NO_MORE;
  const Line& l = h.lines[h.next++];
  if (index) *index = l.index;
  if (line) std::memcpy(line, &l.rec, sizeof l.rec);
  return EXGEOC_DONE;
}

int32_t EXGEOC_DisposeHatch(int32_t handle) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_hatches.erase(handle) ? EXGEOC_DONE : EXGEOC_NO_HATCH;
}

}  // extern "C"
