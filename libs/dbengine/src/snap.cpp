// The point snap (410 with the nearest-point fallback, 420 without): a
// pointed position moves to an end point or vertex near it, else to the
// crossing of two elements near it, else (410) to the nearest defining
// point of the first element near it.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine.h"
#include "pick.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng {

namespace {

constexpr int kSkltnOff = kCbOff + int(offsetof(PrmCb, skltn_acs));
constexpr int32_t kFlagRasterSnap = 0x4000;  // base-system flag: the raster snap in force

// One element near the position: a segment (line, base line of a string,
// one segment of a polyline) or a circle (a circle, the circle of an arc).
struct Near {
  int32_t id;
  int kind;      // the element's kind
  bool circle;
  double v[4];     // segment x1, y1, x2, y2; circle cx, cy, R
  double ends[4];  // an arc's start and end point
};

bool within(double x, double y, double px, double py, double r2) {
  const double dx = x - px, dy = y - py;
  return dx * dx + dy * dy <= r2;
}

// Crossing points of two collected elements, in order.
int crossings(const Near& a, const Near& b, double out[4]) {
  if (!a.circle && !b.circle) {
    const double p[8] = {a.v[0], a.v[1], a.v[2], a.v[3], b.v[0], b.v[1], b.v[2], b.v[3]};
    double x, y, t1, t2;
    if (!line_cross_line(p, x, y, t1, t2) || !(t1 > 0 && t1 < 1 && t2 > 0 && t2 < 1)) return 0;
    out[0] = x;
    out[1] = y;
    return 1;
  }
  if (a.circle && b.circle) {
    const double dx = b.v[0] - a.v[0], dy = b.v[1] - a.v[1];
    const double d = std::sqrt(dx * dx + dy * dy);
    const double r1 = a.v[2], r2 = b.v[2];
    if (!(d > kPickEps) || d > r1 + r2 || d < std::fabs(r1 - r2)) return 0;
    const double along = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h2 = r1 * r1 - along * along;
    const double h = h2 > 0 ? std::sqrt(h2) : 0;
    const double mx = a.v[0] + along * dx / d, my = a.v[1] + along * dy / d;
    out[0] = mx - h * dy / d;
    out[1] = my + h * dx / d;
    out[2] = mx + h * dy / d;
    out[3] = my - h * dx / d;
    return 2;
  }
  const Near& s = a.circle ? b : a;
  const Near& c = a.circle ? a : b;
  const double dx = s.v[2] - s.v[0], dy = s.v[3] - s.v[1];
  const double fx = s.v[0] - c.v[0], fy = s.v[1] - c.v[1];
  const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - c.v[2] * c.v[2];
  const double disc = qb * qb - 4 * qa * qc;
  if (!(qa > 0) || disc < 0) return 0;
  const double root = std::sqrt(disc);
  int n = 0;
  for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
    if (t < 0 || t > 1) continue;
    out[2 * n] = s.v[0] + t * dx;
    out[2 * n + 1] = s.v[1] + t * dy;
    ++n;
  }
  return n;
}

}  // namespace

// The defining points of an element offered by the first phase (after its
// 8-byte header): end points of lines, arcs and dimensions, vertices of
// polylines and contours.
static void snap_points(const uint8_t* rec, int32_t len, std::vector<double>& pts) {
  auto at = [&](int32_t off) {
    if (off + 16 > len) return;
    pts.push_back(qor::ld_f64(rec + off));
    pts.push_back(qor::ld_f64(rec + off + 8));
  };
  switch (qor::ld_i16(rec)) {
    case 1: case 9: at(8); break;
    case 2: at(8); at(24); break;
    case 3: at(8); at(40); break;
    case 11: at(10); at(26); break;
    case 12: at(10); at(42); break;
    case 6: case 10: case 15: {
      const int32_t first = qor::ld_i16(rec) == 15 ? 28 : 10;
      for (int32_t o = first; o + 16 <= len; o += 16) at(o);
      break;
    }
    case 17:
      for (int32_t o = 8; o + 32 <= len; o += 32) at(o);
      break;
    case 18: at(104); at(120); break;
    default: break;
  }
}

// A point found on a raster image moved onto the first vector element of
// the view near it: a segment's end within the radius, else the foot of
// the perpendicular on its line; the nearest point of a circle (an arc
// counting as its whole circle).
void Engine::snap_raster_refine(uint8_t* dbcb, double& px, double& py, double radius) {
  const PickRegion r = pick_point_region(px, py, radius);
  if (!pick_region_ok(r)) return;
  std::vector<uint8_t> rec;
  pick_scan_start(true, 1, prm_last_id());
  int32_t id = 0;
  Entry e{};
  auto segment = [&](const double* s) {
    const double dx = s[2] - s[0], dy = s[3] - s[1], l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return false;
    const double t = ((px - s[0]) * dx + (py - s[1]) * dy) / l2;
    if (t < 0 || t > 1) return false;
    if (std::fabs((px - s[0]) * dy - (py - s[1]) * dx) / std::sqrt(l2) > radius) return false;
    const double r2 = radius * radius;
    auto d2 = [&](double qx, double qy) { return (qx - px) * (qx - px) + (qy - py) * (qy - py); };
    if (d2(s[0], s[1]) < r2) {
      px = s[0], py = s[1];
    } else if (d2(s[2], s[3]) < r2) {
      px = s[2], py = s[3];
    } else {
      px = s[0] + t * dx;
      py = s[1] + t * dy;
    }
    return true;
  };
  auto circle = [&](double cx, double cy, double R) {
    const double dx = px - cx, dy = py - cy, d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0)) return;
    px = cx + dx / d * R;
    py = cy + dy / d * R;
  };
  while (pick_scan_next(dbcb, id, e)) {
    if (e.len < 8) continue;
    rec.assign(e.len, 0);
    int32_t p = e.page, o = e.off;
    area_read(p, o, e.len, rec.data(), 3);
    const int kind = qor::ld_i16(rec.data());
    auto real = [&](int32_t off) { return qor::ld_f64(rec.data() + off); };
    if ((kind == 2 || kind == 7) && e.len >= 40) {
      const double s[4] = {real(8), real(16), real(24), real(32)};
      if (segment(s)) return;
    } else if (kind == 6) {
      for (int32_t o2 = 10; o2 + 32 <= e.len; o2 += 16) {
        const double s[4] = {real(o2), real(o2 + 8), real(o2 + 16), real(o2 + 24)};
        if (segment(s)) return;
      }
    } else if (kind == 3 && e.len >= 56) {
      PickShape sh;
      sh.code = kShapeArc3;
      for (int i = 0; i < 6; ++i) sh.v[i] = real(8 + 8 * i);
      if (pick_shape_hit(r, sh)) {
        double cx, cy, R;
        circle_through_3(sh.v, cx, cy, R);
        circle(cx, cy, R);
        return;
      }
    } else if (kind == 4 && e.len >= 32) {
      PickShape sh;
      sh.code = kShapeCircle;
      for (int i = 0; i < 3; ++i) sh.v[i] = real(8 + 8 * i);
      if (pick_shape_hit(r, sh)) {
        circle(sh.v[0], sh.v[1], sh.v[2]);
        return;
      }
    }
  }
}

void Engine::pick_snap(uint8_t* block, bool nearest) {
  const double x = qor::ld_f64(block + 286), y = qor::ld_f64(block + 294), radius = qor::ld_f64(block + 302);
  const PickRegion r = pick_point_region(x, y, radius);
  const double r2 = radius * radius;
  // The caller's skeleton switch is on for the snap's scans only.
  uint8_t dbcb[kDbcbSize];
  std::memcpy(dbcb, block + kDbcbOff, kDbcbSize);
  dbcb[kSkltnOff] = 1;

  // Raster first while the raster snap is in force: a point on a raster
  // image, refined against the vector element near it.
  const bool raster_first = exmode_.fill_pick && (SFLGTEST() & kFlagRasterSnap) != 0;
  if (raster_first) {
    double rx = x, ry = y;
    if (raster_pick(rx, ry, radius)) {
      snap_raster_refine(dbcb, rx, ry, radius);
      qor::st_i32(block + 310, -1);
      qor::st_f64(block + 314, rx);
      qor::st_f64(block + 322, ry);
      return;
    }
  }

  int32_t found = -1;
  double fx = x, fy = y;
  std::vector<uint8_t> rec;
  auto read = [&](const Entry& e) {
    rec.assign(e.len, 0);
    int32_t p = e.page, o = e.off;
    area_read(p, o, e.len, rec.data(), 3);
  };
  const int32_t last = prm_last_id();

  // Phase 1: defining points.
  if (pick_region_ok(r)) {
    pick_scan_start(true, 1, last);
    int32_t id = 0;
    Entry e{};
    std::vector<double> pts;
    while (found < 0 && pick_scan_next(dbcb, id, e)) {
      if (e.len < 8) continue;
      read(e);
      pts.clear();
      snap_points(rec.data(), e.len, pts);
      for (size_t i = 0; i + 1 < pts.size(); i += 2) {
        if (within(pts[i], pts[i + 1], x, y, r2)) {
          found = id;
          fx = pts[i];
          fy = pts[i + 1];
          break;
        }
      }
    }
  }

  // Phase 2: crossings of the elements near the position with the first.
  std::vector<Near> near;
  if (found < 0 && pick_region_ok(r)) {
    pick_scan_start(true, 1, last);
    int32_t id = 0;
    Entry e{};
    auto segment_near = [&](const double* s) {
      PickShape sh;
      sh.code = kShapeSegment;
      for (int i = 0; i < 4; ++i) sh.v[i] = s[i];
      return pick_shape_hit(r, sh);
    };
    while (found < 0 && pick_scan_next(dbcb, id, e)) {
      if (e.len < 8) continue;
      read(e);
      const int kind = qor::ld_i16(rec.data());
      const int32_t len = e.len;
      auto real = [&](int32_t off) { return qor::ld_f64(rec.data() + off); };
      std::vector<Near> got;
      if ((kind == 2 || kind == 7) && len >= 40) {
        Near n{id, kind, false, {real(8), real(16), real(24), real(32)}, {}};
        if (segment_near(n.v)) got.push_back(n);
      } else if (kind == 6) {
        for (int32_t o = 10; o + 32 <= len; o += 16) {
          Near n{id, kind, false, {real(o), real(o + 8), real(o + 16), real(o + 24)}, {}};
          if (segment_near(n.v)) got.push_back(n);
        }
      } else if (kind == 3 && len >= 56) {
        PickShape sh;
        sh.code = kShapeArc3;
        for (int i = 0; i < 6; ++i) sh.v[i] = real(8 + 8 * i);
        if (pick_shape_hit(r, sh)) {
          Near n{id, kind, true, {}, {sh.v[0], sh.v[1], sh.v[4], sh.v[5]}};
          circle_through_3(sh.v, n.v[0], n.v[1], n.v[2]);
          got.push_back(n);
        }
      } else if (kind == 4 && len >= 32) {
        Near n{id, kind, true, {real(8), real(16), real(24)}, {}};
        PickShape sh;
        sh.code = kShapeCircle;
        for (int i = 0; i < 3; ++i) sh.v[i] = n.v[i];
        if (pick_shape_hit(r, sh)) got.push_back(n);
      }
      for (const Near& n : got) {
        if (!near.empty()) {
          double pts[4];
          const int c = crossings(near.front(), n, pts);
          for (int i = 0; i < c && found < 0; ++i) {
            if (within(pts[2 * i], pts[2 * i + 1], x, y, r2)) {
              found = n.id;
              fx = pts[2 * i];
              fy = pts[2 * i + 1];
            }
          }
        }
        if (found >= 0) break;
        near.push_back(n);
      }
    }
  }

  // Phase 3 (410): the nearest defining point of the first element near.
  if (found < 0 && nearest && !near.empty()) {
    const Near& n = near.front();
    auto d2 = [&](double px, double py) { return (px - x) * (px - x) + (py - y) * (py - y); };
    const bool centre = exmode_.centre_pick;
    if (!n.circle) {
      const double ds = d2(n.v[0], n.v[1]), de = d2(n.v[2], n.v[3]);
      if (ds < de) fx = n.v[0], fy = n.v[1];
      else fx = n.v[2], fy = n.v[3];
      if (centre) {
        const double mx = (n.v[0] + n.v[2]) / 2, my = (n.v[1] + n.v[3]) / 2;
        const double dm = d2(mx, my);
        if (dm <= ds && dm <= de) fx = mx, fy = my;
      }
    } else if (n.kind == 3) {
      const double* a = n.ends;
      if (d2(a[0], a[1]) < d2(a[2], a[3])) fx = a[0], fy = a[1];
      else fx = a[2], fy = a[3];
    } else if (!centre) {
      fx = n.v[0], fy = n.v[1];
    } else {
      const double dx = x - n.v[0], dy = y - n.v[1], R = n.v[2];
      if (std::fabs(dx) > std::fabs(dy)) fx = n.v[0] + (dx > 0 ? R : -R), fy = n.v[1];
      else fx = n.v[0], fy = n.v[1] + (dy > 0 ? R : -R);
    }
    found = n.id;
  }

  if (found < 0 && !raster_first && exmode_.fill_pick) raster_pick(fx, fy, radius);
  qor::st_i32(block + 310, found < 0 ? -1 : id_conv(found, 2));
  qor::st_f64(block + 314, fx);
  qor::st_f64(block + 322, fy);
}

}  // namespace dbeng
