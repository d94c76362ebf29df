// Arrow-head library stand-in: arrow and mark expansion (see develop.h).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "qcore/record.h"
#include "y4shaped/develop.h"

namespace {

struct Fig {
  int16_t kind = 0;
  double v[6] = {};
  bool fill = false;
};

// One head has at most four figures and its separator; a line two heads.
constexpr int kMaxFigs = 1 + 2 * 5;

struct Arrow {
  double angle = 0.261799;
  Fig figs[kMaxFigs];
  int count = 0, cursor = 0;
  void add(int16_t k, std::initializer_list<double> v, bool fill = false) {
    if (count >= kMaxFigs) return;
    Fig& f = figs[count++];
    f = Fig{};
    f.kind = k;
    f.fill = fill;
    int i = 0;
    for (double d : v) f.v[i++] = d;
  }
} g_arrow;

struct Mark {
  Fig figs[8];
  int count = 0, cursor = 0;
  void add(int16_t k, std::initializer_list<double> v) {
    if (count >= 8) return;
    Fig& f = figs[count++];
    f = Fig{};
    f.kind = k;
    int i = 0;
    for (double d : v) f.v[i++] = d;
  }
} g_mark;

bool filled_kind(int k) { return k == 13 || k == 14 || k == 15; }

// The figures of one head at tip (tx, ty) whose body lies along (ux, uy)
// from the tip for a positive kind, against it for a negative one.
void head(double tx, double ty, double ux, double uy, int kind, double size) {
  const int k = std::abs(kind);
  const bool fill = filled_kind(k);
  const double l = std::fabs(size);
  const int start = g_arrow.count;
  auto line = [&](double ax, double ay, double bx, double by) { g_arrow.add(2, {ax, ay, bx, by}); };
  if (k == 2 || k == 9 || k == 12 || k == 15) {
    g_arrow.add(4, {tx, ty, l / 2});
    if (k == 9) g_arrow.add(4, {tx, ty, l / 4});
  } else if (ux == 0 && uy == 0) {
    return;  // no direction: only the circle kinds have a figure
  } else {
    const double nx = uy, ny = -ux, w = l * std::tan(g_arrow.angle);
    const bool pos = kind > 0;
    const double qx = pos ? tx + l * ux : tx - l * ux, qy = pos ? ty + l * uy : ty - l * uy;
    const double wx = nx * w, wy = ny * w;
    switch (k) {
      case 1:
        if (pos) line(qx - wx, qy - wy, tx, ty);
        else line(qx + wx, qy + wy, tx, ty);
        break;
      case 3:
        line(qx - wx, qy - wy, tx, ty);
        line(qx + wx, qy + wy, tx, ty);
        break;
      case 4: case 10: case 14:
        line(qx - wx, qy - wy, tx, ty);
        line(tx, ty, qx + wx, qy + wy);
        line(qx + wx, qy + wy, qx - wx, qy - wy);
        break;
      case 5: line(qx - wx, qy - wy, tx, ty); break;
      case 6:
        line(qx - wx, qy - wy, tx, ty);
        line(qx, qy, qx - wx, qy - wy);
        break;
      case 7: {
        const double px = pos ? tx : tx - l * ux, py = pos ? ty : ty - l * uy;
        line(px - wx, py - wy, px, py);
        line(px - wx, py - wy, px + l * ux - wx, py + l * uy - wy);
        line(px + l * ux - wx, py + l * uy - wy, px + l * ux, py + l * uy);
        break;
      }
      case 8: case 11: case 13: {
        const double px = k == 8 ? (pos ? tx : tx - l * ux) : tx - l / 2 * ux;
        const double py = k == 8 ? (pos ? ty : ty - l * uy) : ty - l / 2 * uy;
        const double ex = px + l * ux, ey = py + l * uy;
        line(px - wx, py - wy, px + wx, py + wy);
        line(px + wx, py + wy, ex + wx, ey + wy);
        line(ex + wx, ey + wy, ex - wx, ey - wy);
        line(ex - wx, ey - wy, px - wx, py - wy);
        break;
      }
      case 16: {
        const double h = l / 2, c1x = tx - h * ux, c1y = ty - h * uy, c2x = tx + h * ux, c2y = ty + h * uy;
        const double dx = (ux + nx) / std::sqrt(2.0), dy = (uy + ny) / std::sqrt(2.0);
        g_arrow.add(3, {c1x + h * nx, c1y + h * ny, c1x + h * dx, c1y + h * dy, tx, ty});
        g_arrow.add(3, {tx, ty, c2x - h * dx, c2y - h * dy, c2x - h * nx, c2y - h * ny});
        break;
      }
      case 17: {
        const double h = l / 2;
        line(tx - h * ux + h * nx, ty - h * uy + h * ny, tx + h * ux - h * nx, ty + h * uy - h * ny);
        break;
      }
      default: break;
    }
  }
  if (g_arrow.count == start) return;  // a head with no figures gets no separator
  if (fill) g_arrow.figs[start].fill = true;
  g_arrow.add(0, {}, fill);
}

void store(uint8_t* out, const Fig& f, int size, int reals) {
  std::memset(out, 0, size_t(size));
  qor::st_i16(out, f.kind);
  for (int i = 0; i < reals; ++i) qor::st_f64(out + 2 + 8 * i, f.v[i]);
}

}  // namespace

extern "C" void ARROW_DEVP_HIGH(double angle) {
  g_arrow.angle = std::isfinite(angle) && angle > 0 && angle <= 1.5 ? angle : 0.261799;
}

extern "C" void ARROW_DEVP_DEF_EX(int32_t position, int32_t kind, double size, double x1, double y1, double x2,
                                  double y2, bool* isfill) {
  g_arrow.count = g_arrow.cursor = 0;
  if (isfill) *isfill = filled_kind(std::abs(kind));
  if (!std::isfinite(x1 + y1 + x2 + y2 + size)) return;
  g_arrow.add(2, {x1, y1, x2, y2});
  const int p = std::abs(position);
  const int k = position < 0 ? -kind : kind;
  const double len = std::hypot(x2 - x1, y2 - y1);
  const double ux = len > 0 ? (x2 - x1) / len : 0, uy = len > 0 ? (y2 - y1) / len : 0;
  if (p == 1 || p == 3) head(x1, y1, ux, uy, k, size);
  if (p == 2 || p == 3) head(x2, y2, -ux, -uy, k, size);
}

extern "C" void ARROW_DEVP_RTN_EX(uint8_t* prim, bool* dofill, bool* more) {
  if (g_arrow.cursor >= g_arrow.count) {
    *more = false;
    *dofill = false;
    return;
  }
  const Fig& f = g_arrow.figs[g_arrow.cursor++];
  store(prim, f, kArrowFigSize, 6);
  *dofill = f.fill;
  *more = true;
}

extern "C" void MARK_DEVP_DEF(int32_t mkno, double size, double x, double y) {
  g_mark.count = g_mark.cursor = 0;
  if (mkno < 1 || mkno > 15 || !std::isfinite(size + x + y)) return;
  const double h = std::fabs(size) / 2, d = h / std::sqrt(2.0);
  auto line = [](double ax, double ay, double bx, double by) { g_mark.add(2, {ax, ay, bx, by}); };
  switch (mkno) {
    case 1: g_mark.add(1, {x, y}); break;
    case 2:
      line(x - h, y, x + h, y);
      line(x, y - h, x, y + h);
      break;
    case 3:
      line(x - d, y - d, x + d, y + d);
      line(x - d, y + d, x + d, y - d);
      break;
    case 4: case 7: g_mark.add(4, {x, y, h}); break;
    case 5: case 8:
      line(x - h, y - h, x + h, y - h);
      line(x + h, y - h, x + h, y + h);
      line(x + h, y + h, x - h, y + h);
      line(x - h, y + h, x - h, y - h);
      break;
    case 6: case 9: {
      const double s = h * std::sqrt(3.0) / 2;
      line(x, y + h, x - s, y - h / 2);
      line(x - s, y - h / 2, x + s, y - h / 2);
      line(x + s, y - h / 2, x, y + h);
      break;
    }
    default:
      g_mark.add(4, {x, y, h});
      line(x - h, y, x + h, y);
      line(x, y - h, x, y + h);
      break;
  }
}

extern "C" void MARK_DEVP_RTN(uint8_t* fig, bool* more) {
  if (g_mark.cursor >= g_mark.count) {
    *more = false;
    return;
  }
  store(fig, g_mark.figs[g_mark.cursor++], kMarkFigSize, 4);
  *more = true;
}
