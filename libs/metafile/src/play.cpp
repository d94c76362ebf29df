// Playing a metafile's shapes into pixels: lines and polylines in black,
// polygons, rectangles and ellipses filled with white and outlined in
// black (the default pen and brush of a device context; pen and brush
// records are among the skipped ones).
#include <algorithm>
#include <cmath>

#include "metafile/player.h"

namespace metafile {

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr double kPi = 3.14159265358979323846;

struct Canvas {
  uint32_t* px;
  int32_t w, h;
  void set(int64_t x, int64_t y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = c;
  }
  // Bresenham between pixel centres (ends rounded); long lines are
  // clipped to a margin around the canvas first.
  void line(double x0, double y0, double x1, double y1) {
    const double lim = 4.0 * (w + h) + 16;
    auto clampv = [&](double v) { return std::clamp(v, -lim, lim); };
    int64_t ax = std::llround(clampv(x0)), ay = std::llround(clampv(y0));
    const int64_t bx = std::llround(clampv(x1)), by = std::llround(clampv(y1));
    const int64_t dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    const int64_t sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
      set(ax, ay, kBlack);
      if (ax == bx && ay == by) break;
      const int64_t e2 = 2 * err;
      if (e2 >= dy) err += dy, ax += sx;
      if (e2 <= dx) err += dx, ay += sy;
    }
  }
  // Even-odd fill of a closed ring, pixel centres inside.
  void fill(const std::vector<std::pair<double, double>>& p, uint32_t c) {
    if (p.size() < 3) return;
    double lo = p[0].second, hi = lo;
    for (auto& q : p) lo = std::min(lo, q.second), hi = std::max(hi, q.second);
    const int64_t y0 = std::max<int64_t>(0, int64_t(std::ceil(lo - 0.5))), y1 = std::min<int64_t>(h - 1, int64_t(std::floor(hi - 0.5)));
    std::vector<double> xs;
    for (int64_t y = y0; y <= y1; ++y) {
      const double cy = double(y) + 0.5;
      xs.clear();
      for (size_t k = 0; k < p.size(); ++k) {
        auto [ax, ay] = p[k];
        auto [bx, by] = p[(k + 1) % p.size()];
        if ((ay <= cy) != (by <= cy)) xs.push_back(ax + (cy - ay) * (bx - ax) / (by - ay));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        const int64_t a = std::max<int64_t>(0, int64_t(std::ceil(xs[k] - 0.5)));
        const int64_t b = std::min<int64_t>(w - 1, int64_t(std::floor(xs[k + 1] - 0.5)));
        for (int64_t x = a; x <= b; ++x) px[size_t(y) * size_t(w) + size_t(x)] = c;
      }
    }
  }
  void ring(const std::vector<std::pair<double, double>>& p) {
    fill(p, kWhite);
    for (size_t k = 0; k < p.size(); ++k) {
      auto [ax, ay] = p[k];
      auto [bx, by] = p[(k + 1) % p.size()];
      line(ax, ay, bx, by);
    }
  }
};

}  // namespace

void play(const Meta& m, uint32_t* px, int32_t w, int32_t h) {
  Canvas cv{px, w, h};
  const double lw = m.lx1 - m.lx0, lh = m.ly1 - m.ly0;
  // Logical (x, y) to canvas pixels: the frame's logical rectangle covers
  // the canvas; the last logical unit ends on the last pixel.
  const double kx = lw != 0 ? (w - 1) / lw : 1, ky = lh != 0 ? (h - 1) / lh : 1;
  auto map = [&](std::pair<double, double> q) {
    return std::pair<double, double>{(q.first - m.lx0) * kx, (q.second - m.ly0) * ky};
  };
  for (const Shape& s : m.shapes) {
    std::vector<std::pair<double, double>> p;
    for (auto q : s.pts) p.push_back(map(q));
    switch (s.kind) {
      case Shape::Line: case Shape::Polyline:
        if (p.size() == 1) cv.line(p[0].first, p[0].second, p[0].first, p[0].second);
        for (size_t k = 1; k < p.size(); ++k) cv.line(p[k - 1].first, p[k - 1].second, p[k].first, p[k].second);
        break;
      case Shape::Polygon: cv.ring(p); break;
      case Shape::Rect:
        cv.ring({p[0], {p[1].first, p[0].second}, p[1], {p[0].first, p[1].second}});
        break;
      case Shape::Ellipse: {
        const double cx = (p[0].first + p[1].first) / 2, cy = (p[0].second + p[1].second) / 2;
        const double rx = std::abs(p[1].first - p[0].first) / 2, ry = std::abs(p[1].second - p[0].second) / 2;
        const int n = int(std::clamp(std::max(rx, ry) * 2, 16.0, 720.0));
        std::vector<std::pair<double, double>> e;
        for (int k = 0; k < n; ++k) {
          const double a = 2 * kPi * k / n;
          e.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
        }
        cv.ring(e);
        break;
      }
    }
  }
}

}  // namespace metafile
