// The dash walker.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "metafile/styled.h"

namespace metafile {

namespace {

// Splits lines, ellipses and arcs into dashes and sends the pieces to an EmfWriter. prepare sets
// the segment lengths and must come first, then move sets the starting point. Curves become
// polylines, and polylines go through walk, which keeps its place in the pattern between edges and
// calls, so dashes run on round corners. Without a usable pattern the lines pass through
// unchanged.
constexpr double kPi = 3.14159265358979323846;

// Pieces one edge may be cut into before it is drawn whole: a pattern
// far finer than its line would only make the metafile huge.
constexpr double kMaxPieces = 100000;

}  // namespace

void Dasher::prepare(const LINEATTR& a, double k) {
  float s[10];
  std::memcpy(s, reinterpret_cast<const char*>(&a) + offsetof(LINEATTR, segs), sizeof s);
  lno_ = a.lno;
  segcnt_ = a.segcnt;
  switch (lno_) {
    case 1: segcnt_ = 2, s[0] = 25, s[1] = 150; break;
    // These cases repeat the first gap, and where there are several dots the first dot, to fill
    // out one period.
    case 3: segcnt_ = 4, s[3] = s[1]; break;
    case 4: segcnt_ = 6, s[3] = s[5] = s[1], s[4] = s[2]; break;
    case 5: segcnt_ = 8, s[3] = s[5] = s[7] = s[1], s[4] = s[6] = s[2]; break;
    default: break;
  }
  for (int j = 0; j < 10; ++j) {
    // Rounded before and after scaling: 2.4 with k = 3 gives 6, not 7. Non-finite lengths count as
    // 0.
    const double v = std::isfinite(s[j]) ? std::abs(double(round_half(s[j]))) : 0;
    seg_[j] = std::abs(double(round_half(v * k)));
  }
  i_ = 0, used_ = 0, pen_ = {};
}

bool Dasher::patterned() const {
  if (segcnt_ < 2 || segcnt_ > 10) return false;
  double period = 0;
  for (int j = 0; j < segcnt_; ++j) period += seg_[j];
  // walk divides by the period and advances by segment lengths, so a zero sum must not reach it.
  return period > 0;
}

void Dasher::move(EmfWriter& w, Point p) {
  w.move_to(p);
  pen_ = p;
}

void Dasher::walk(EmfWriter& w, const Point* pts, size_t n, bool single) {
  // Even segments are dashes and odd ones gaps. used_ is the part of segment i_ already spent;
  // with segments 10 and 5, an edge of 12 leaves 2 of the gap used and the next edge starts with
  // the remaining 3.
  double period = 0;
  for (int j = 0; j < segcnt_; ++j) period += seg_[j];
  std::vector<Point> run;  // the dash being collected
  auto flush = [&] {
    if (run.empty()) return;
    if (single)
      for (Point q : run) w.line_to(q);
    else
      w.polyline_to(run.data(), run.size());
    run.clear();
  };
  for (size_t e = 0; e < n; ++e) {
    const Point q = pts[e];
    if (q == pen_) continue;
    const double dx = double(q.x) - pen_.x, dy = double(q.y) - pen_.y, len = std::hypot(dx, dy);
    if (len / period > kMaxPieces) {  // drawn whole, the pattern starts over
      flush();
      w.line_to(q);
      i_ = 0, used_ = 0, pen_ = q;
      continue;
    }
    double t = 0;
    while (t < len) {
      const double r = seg_[i_] - used_, t2 = t + r;
      if (t2 >= len) {
        used_ += len - t;
        // The dash goes on into the next edge, so the corner is collected and not yet written.
        if (i_ % 2 == 0) run.push_back(q);
        break;
      }
      // Measured from the start of the edge each time, so rounding errors do not add up along it.
      const Point target{round_half(pen_.x + t2 * dx / len), round_half(pen_.y + t2 * dy / len)};
      used_ = 0;
      if (i_ % 2 == 0) {
        run.push_back(target);
        flush();
      } else {
        flush();
        w.move_to(target);
      }
      i_ = (i_ + 1) % segcnt_;
      t = t2;
    }
    // Within a gap the writer's own position can lag behind pen_; the move at the end of the gap
    // brings it up before the next dash.
    pen_ = q;
  }
  flush();
}

void Dasher::line_to(EmfWriter& w, Point p) {
  if (p == pen_) return;
  if (!patterned()) {
    w.line_to(p);
    pen_ = p;
    return;
  }
  walk(w, &p, 1, true);
}

void Dasher::polyline_to(EmfWriter& w, const Point* p, size_t n) {
  if (n == 0) return;
  if (!patterned()) {
    w.polyline_to(p, n);
    pen_ = p[n - 1];
    return;
  }
  walk(w, p, n, false);
}

int32_t Dasher::circle_points(double rx, double ry) {
  // A larger radius of 900 gives 60 chords.
  return std::clamp(round_half(std::max(rx, ry) / 15), 40, 80);
}

void Dasher::ellipse(EmfWriter& w, int32_t l, int32_t t, int32_t r, int32_t b) {
  const int64_t rx = std::abs((int64_t(l) - r) / 2), ry = std::abs((int64_t(t) - b) / 2);
  const int64_t cx = (int64_t(l) + r) / 2, cy = (int64_t(t) + b) / 2;
  const int32_t n = circle_points(double(rx), double(ry));
  // The curve moves the pen, so the old position is put back at the end.
  const Point kept = pen_;
  move(w, {int32_t(cx + rx), int32_t(cy)});
  std::vector<Point> pts;
  for (int32_t k = 1; k <= n; ++k) {
    const double a = k * 2 * kPi / n;
    pts.push_back({round_half(cx + rx * std::cos(a)), round_half(cy + ry * std::sin(a))});
  }
  polyline_to(w, pts.data(), pts.size());
  move(w, kept);
}

void Dasher::arc(EmfWriter& w, int32_t l, int32_t t, int32_t r, int32_t b, Point first, Point second) {
  const double rx = std::abs((double(l) - r) / 2), ry = std::abs((double(t) - b) / 2);
  const double cx = (double(l) + r) / 2, cy = (double(t) + b) / 2;
  const int32_t n = circle_points(rx, ry);
  auto norm = [](double a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
  };
  auto angle = [&](Point p, double none) {
    if (rx < 0.00001 || ry < 0.00001 || (p.x == cx && p.y == cy)) return none;
    // Scaling y by rx / ry yields the angle parameter of the ellipse, not the plain direction to
    // the point.
    return norm(std::atan2((p.y - cy) * rx / ry, p.x - cx));
  };
  const double a0 = norm(-angle(first, 0));
  double a1 = norm(-angle(second, 2 * kPi));
  // norm folds a full turn to 0, so the fallback for a missing end direction is set again here.
  // Real angles are not negative, which makes -1 a clear mark.
  if (angle(second, -1) < 0) a1 = 2 * kPi;
  while (a0 > a1) a1 += 2 * kPi;
  auto at = [&](double a) {
    // Mirrors y about the centre, so growing angles run counter-clockwise on screen.
    return Point{round_half(cx + rx * std::cos(a)), round_half(2 * cy - round_half(cy + ry * std::sin(a)))};
  };
  const Point kept = pen_;
  move(w, at(a0));
  std::vector<Point> pts;
  for (int32_t k = 1; a0 + k * 2 * kPi / n < a1; ++k) pts.push_back(at(a0 + k * 2 * kPi / n));
  // The loop stops short of a1, and the exact end point is added once.
  pts.push_back(at(a1));
  polyline_to(w, pts.data(), pts.size());
  move(w, kept);
}

}  // namespace metafile
