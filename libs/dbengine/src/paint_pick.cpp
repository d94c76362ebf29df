// Picking of paint figures by their area (422, 423): the fills (kind 16)
// and the fills bounded by a set (kind 29) whose area holds a point,
// decided by an even-odd count of crossings of the boundary.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine.h"
#include "pick.h"
#include "y4excurv/y4excurv.h"

namespace dbeng {

namespace {

constexpr int32_t kPartLen = 50;
constexpr size_t kMaxParts = 400;
constexpr double kFar = 999999.9;
constexpr int32_t kBlockHead = 40;
constexpr int32_t kEllipseSteps = 64;

// The boundary kept for the area test: segments, or first the circle that
// bounds the whole fill. At most 400 parts; the rest are dropped.
struct Part {
  bool circle;
  double v[4];
};
struct Parts {
  std::vector<Part> p;
  bool full() const { return p.size() >= kMaxParts; }
  void segment(double x1, double y1, double x2, double y2) {
    if (!full()) p.push_back({false, {x1, y1, x2, y2}});
  }
  void circle(double cx, double cy, double r) {
    if (!full()) p.push_back({true, {cx, cy, r, 0}});
  }
  void arc(const double* v) {  // start, through, end: two segments
    segment(v[0], v[1], v[2], v[3]);
    segment(v[2], v[3], v[4], v[5]);
  }
};

PickShape disc(double cx, double cy, double r) {
  PickShape s;
  s.code = kShapeDisc;
  s.v[0] = cx;
  s.v[1] = cy;
  s.v[2] = r;
  return s;
}

double real(const std::vector<uint8_t>& d, int32_t off) { return qor::ld_f64(d.data() + off); }
bool has(const std::vector<uint8_t>& d, int32_t off, int32_t n) {
  return off >= 0 && int64_t(off) + n <= int64_t(d.size());
}

// Whether the point of a point region lies inside the kept boundary.
bool area_inside(const Engine& eng, const PickRegion& r, const Parts& parts) {
  if (parts.p.empty()) return false;
  const Part& f = parts.p.front();
  if (f.circle) return eng.pick_shape_hit(r, disc(f.v[0], f.v[1], f.v[2]));
  std::vector<double> xs;
  for (const Part& s : parts.p) {
    if (s.circle) continue;
    const double p[8] = {s.v[0], s.v[1], s.v[2], s.v[3], -kFar, r.y0, kFar, r.y0};
    double x, y, t1, t2;
    if (line_cross_line(p, x, y, t1, t2) && t1 >= 0 && t1 <= 1) xs.push_back(x);
  }
  if (xs.size() % 2 != 0) return false;
  std::sort(xs.begin(), xs.end());
  for (size_t i = 0; i + 1 < xs.size(); i += 2) {
    if (r.x0 >= xs[i] && r.x0 <= xs[i + 1]) return true;
  }
  return false;
}

}  // namespace

// The element's record (its whole length); false for an entry that is
// deleted or holds no data.
bool Engine::paint_record(int32_t id, Entry& e, std::vector<uint8_t>& rec) {
  prm_entry_get(id, e);
  if (e.page == 0 || (e.deleted & 1) || e.len < 8) return false;
  rec.assign(e.len, 0);
  int32_t p = e.page, o = e.off;
  area_read(p, o, e.len, rec.data(), 3);
  return true;
}

// A fill's layer and bounding circle (the 50-byte part at `at`): shown,
// and the circle meets the point region as a disc.
bool Engine::paint_bounds_hit(const PickRegion& r, const std::vector<uint8_t>& rec, int32_t at) {
  if (!has(rec, at, kPartLen) || !laydisp_shown(qor::ld_i16(rec.data() + 2))) return false;
  if (qor::ld_i16(rec.data() + at) != 4) return false;
  return pick_shape_hit(r, disc(real(rec, at + 2), real(rec, at + 10), real(rec, at + 18)));
}

int32_t Engine::paint_pick(int32_t start, double x, double y, double radius) {
  if (!exmode_.paint_show) return -1;
  const PickRegion r = pick_point_region(x, y, radius);
  if (!pick_region_ok(r)) return -1;
  const int32_t last = prm_last_id();
  Entry e{};
  std::vector<uint8_t> rec, member;
  for (int32_t id = std::max(id_conv(start, 1), 0) + 1; id <= last; ++id) {
    if (id % 128 == 0 || !paint_record(id, e, rec)) continue;
    const int16_t kind = qor::ld_i16(rec.data());
    Parts parts;
    if (kind == 16) {
      if (!paint_bounds_hit(r, rec, 10)) continue;
      bool border = false;
      for (int32_t at = 60; at + kPartLen <= int32_t(rec.size()) && !parts.full() && !border; at += kPartLen) {
        const int16_t pk = qor::ld_i16(rec.data() + at);
        PickShape s;
        s.code = pk;
        const int n = pk == 2 ? 4 : pk == 3 ? 6 : pk == 4 ? 3 : 0;
        if (n == 0) continue;
        for (int i = 0; i < n; ++i) s.v[i] = real(rec, at + 2 + 8 * i);
        if (pick_shape_hit(r, s)) border = true;
        else if (pk == 2) parts.segment(s.v[0], s.v[1], s.v[2], s.v[3]);
        else if (pk == 3) parts.arc(s.v);
        else if (parts.p.empty()) parts.circle(s.v[0], s.v[1], s.v[2]);
      }
      if (border || area_inside(*this, r, parts)) return id_conv(id, 2);
    } else if (kind == 29) {
      if (!has(rec, 26, 4) || !paint_bounds_hit(r, rec, 30)) continue;
      const int32_t set = qor::ld_i32(rec.data() + 26);
      if (set == 0 || set == INT32_MIN) continue;
      paint_block_parts(std::abs(set), [&](int pk, const double* v, int n) {
        if (pk == 4) parts.circle(v[0], v[1], v[2]);
        else for (int i = 0; i + 3 < n; i += 2) parts.segment(v[i], v[i + 1], v[i + 2], v[i + 3]);
        return !parts.full();
      });
      if (area_inside(*this, r, parts)) return id_conv(id, 2);
    }
  }
  return -1;
}

// The members of a boundary block as chains of points (a three-point arc
// is the chain start, through point, end) or a circle (kind 4, centre and
// radius), handed to `take` until it answers false.
void Engine::paint_block_parts(int32_t set, const std::function<bool(int, const double*, int)>& take) {
  const int32_t bid = id_conv(set, 1);
  Entry e{};
  std::vector<uint8_t> block, m;
  if (bid < 1 || bid > prm_last_id() || bid % 128 == 0 || !paint_record(bid, e, block)) return;
  if (qor::ld_i16(block.data()) != 28) return;
  std::vector<double> v;
  for (int32_t at = kBlockHead; at + 4 <= int32_t(block.size()); at += 4) {
    const int32_t mid = id_conv(qor::ld_i32(block.data() + at), 1);
    if (mid < 1 || mid > prm_last_id() || mid % 128 == 0 || !paint_record(mid, e, m)) continue;
    const int kind = qor::ld_i16(m.data()) - 50;
    v.clear();
    auto pts = [&](int32_t from, int count) {
      for (int i = 0; i < 2 * count && has(m, from + 8 * i, 8); ++i) v.push_back(real(m, from + 8 * i));
    };
    int pk = 2;
    switch (kind) {
      case 2: pts(8, 2); break;
      case 3: pts(8, 3); break;
      case 4: pts(8, 2); if (has(m, 24, 8)) v.push_back(real(m, 24)); pk = 4; break;
      case 6: pts(10, (int32_t(m.size()) - 10) / 16); break;
      case 27: {
        // after the 9-byte head: the first point, then three points a span
        const int32_t first = 8 + 9;
        if (!has(m, first, 16)) break;
        double ctrl[8] = {real(m, first), real(m, first + 8)};
        v.push_back(ctrl[0]);
        v.push_back(ctrl[1]);
        for (int32_t s = first + 16; has(m, s, 48); s += 48) {
          for (int i = 0; i < 6; ++i) ctrl[2 + i] = real(m, s + 8 * i);
          double mx = 0, my = 0;
          SGM_BEZIER_POINT(ctrl, 0.5, &mx, &my);
          v.insert(v.end(), {mx, my, ctrl[6], ctrl[7]});
          ctrl[0] = ctrl[6];
          ctrl[1] = ctrl[7];
        }
        break;
      }
      case 26: {
        if (!has(m, 8, 57)) break;
        double q[7];
        for (int i = 0; i < 7; ++i) q[i] = real(m, 8 + 8 * i);
        int32_t count = 0;
        SGM_ANALYZE_START();
        SGM_ANALYZE_ELLIPSE(q[0], q[1], q[2], q[3], q[4], q[5], q[6], (m[64] & 1) != 0, kEllipseSteps, &count);
        for (int32_t i = 1; i <= count; ++i) {
          double x = 0, y = 0;
          if (!SGM_GET_POINT(i, &x, &y)) break;
          v.insert(v.end(), {x, y});
        }
        SGM_ANALYZE_END();
        break;
      }
      default: continue;
    }
    if ((pk == 4 && v.size() < 3) || (pk == 2 && v.size() < 4)) continue;
    if (!take(pk, v.data(), int(v.size()))) return;
  }
}

int32_t Engine::paint_next(int32_t start) {
  if (!exmode_.paint_show) return -1;
  const int32_t last = prm_last_id();
  for (int32_t id = std::max(id_conv(start, 1), 0) + 1; id <= last; ++id) {
    if (id % 128 == 0) continue;
    Entry e{};
    prm_entry_get(id, e);
    if (e.page != 0 && !(e.deleted & 1) && e.kind == 16) return id_conv(id, 2);
  }
  return -1;
}

void Engine::paint_command(int16_t code, uint8_t* block) {
  const int32_t start = qor::ld_i32(block + 286);
  const int32_t found = code == 422 ? paint_pick(start, qor::ld_f64(block + 294),
                                                 qor::ld_f64(block + 302), qor::ld_f64(block + 310))
                                    : paint_next(start);
  qor::st_i32(block + 290, found);
}

}  // namespace dbeng
