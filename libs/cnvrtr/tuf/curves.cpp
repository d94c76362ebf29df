// Ellipses and Bezier curves as polylines: divided into points by the
// curve library and written as a polyline block.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "cnvgeom/cnvgeom.h"
#include "qcore/record.h"
#include "tuf/figure_parts.h"
#include "tuf/format.h"
#include "y4dbcal/y4dbcal.h"
#include "y4excurv/y4excurv.h"

namespace cnvrtr::tuf {

namespace {

constexpr double kStep = 0.2;       // length of one division step
constexpr int32_t kMaxPoints = 900;  // points of one curve at most

// ROUND(v) held to lo .. hi (a value that is no number counts as lo).
int32_t round_count(double v, int32_t lo, int32_t hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return std::clamp(static_cast<int32_t>(std::lround(v)), lo, hi);
}

std::vector<Pt> fetch(int32_t count) {
  std::vector<Pt> out;
  for (int32_t i = 1; i <= count; ++i) {
    double x = 0, y = 0;
    if (!SGM_GET_POINT(i, &x, &y)) break;
    out.push_back({x, y});
  }
  return out;
}

}  // namespace

std::vector<Pt> ellipse_points(double cx, double cy, double rx, double ry, double rot, double start, double end,
                               bool ccw, int32_t points) {
  int32_t count = 0;
  SGM_ANALYZE_START();
  SGM_ANALYZE_ELLIPSE(cx, cy, rx, ry, rot, start, end, ccw, std::max(points - 1, 1), &count);
  std::vector<Pt> out = count > 1 ? fetch(count) : std::vector<Pt>{};
  SGM_ANALYZE_END();
  return out;
}

std::vector<Pt> bezier_points(const double ctrl[8], int32_t points) {
  int32_t count = 0;
  SGM_ANALYZE_START();
  SGM_ANALYZE_BEZIER(ctrl, 0.0, 1.0, std::max(points - 1, 1), &count);
  std::vector<Pt> out = fetch(count);
  SGM_ANALYZE_END();
  return out;
}

void write_ellipse(const uint8_t* head) {
  using qor::ld_f64;
  const double cx = ld_f64(head + 8), cy = ld_f64(head + 16), rx = ld_f64(head + 24), ry = ld_f64(head + 32);
  const double rot = ld_f64(head + 40), start = ld_f64(head + 48), end = ld_f64(head + 56);
  const bool ccw = head[64] != 0;
  double extent = ccw ? end - start : start - end;
  if (!std::isfinite(extent)) return;
  // Whole turns off (fmod is exact, as repeated subtraction of 2 pi would
  // be, but ends for any angle).
  if (extent > cnvgeom::kGeoTwoPi) extent = std::fmod(extent, cnvgeom::kGeoTwoPi);
  if (extent < 0) extent = std::fmod(extent, cnvgeom::kGeoTwoPi) + cnvgeom::kGeoTwoPi;
  const int32_t n = round_count(std::max(rx, ry) * extent / kStep, 2, kMaxPoints);
  const std::vector<Pt> pts = ellipse_points(cx, cy, rx, ry, rot, start, end, ccw, n);
  if (pts.size() < 2) return;
  DATA_WRITE_POLY_START();
  for (const Pt& p : pts) DATA_WRITE_POLY_MIDDLE(p.x, p.y);
  DATA_WRITE_POLY_END();
}

void write_bezier(uint8_t* dbcb) {
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  if (rest < 64) return;
  const int32_t limit = round_count(double(kMaxPoints) / (double(rest) / 48.0), 2, kMaxPoints);
  double ctrl[8] = {};
  if (DB_GET(dbcb, ctrl, 64) != 0) return;
  DATA_WRITE_POLY_START();
  for (;;) {
    const double len = std::hypot(ctrl[2] - ctrl[0], ctrl[3] - ctrl[1]) +
                       std::hypot(ctrl[4] - ctrl[2], ctrl[5] - ctrl[3]) +
                       std::hypot(ctrl[6] - ctrl[4], ctrl[7] - ctrl[5]);
    const int32_t n = round_count(len / kStep, 2, limit);
    for (const Pt& p : bezier_points(ctrl, n)) DATA_WRITE_POLY_MIDDLE(p.x, p.y);
    ctrl[0] = ctrl[6];
    ctrl[1] = ctrl[7];
    if (DB_GET(dbcb, ctrl + 2, 48) != 0) break;
  }
  DATA_WRITE_POLY_END();
}

}  // namespace cnvrtr::tuf
