// Boundaries and holes of fills drawn from their boundary blocks: the
// members of a block (segments, arcs, circles, elliptic arcs, Bezier
// curves, polylines) become the parts of a fill shape, or are drawn as a
// plain outline in the fill's line style. Arcs that do not continue the
// path are left out.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine.h"
#include "qcore/record.h"
#include "y4excurv/y4excurv.h"

namespace dbeng {

namespace {

constexpr int32_t kBlockHead = 40;       // header and extent of a boundary block
constexpr double kContinuity = 0.1;      // an arc must start this close to the path's end
constexpr int kPartLen = 66;             // the longest part record (a Bezier segment)

enum class PartMode { outline = 0, border = 1, hole = 2 };

// Where the path of the parts accepted so far ends.
struct PathState {
  bool first = true;
  double x = 0, y = 0;
};

// One part of a boundary: its kind and geometry as stored (unplaced).
struct Part {
  int16_t kind = 0;  // 2 segment, 3 arc, 4 circle, 6 polyline point, 26 elliptic arc, 27 Bezier segment
  double v[8] = {};
  uint8_t dir = 1;
};

// Continuity filter: circles always stay (and leave the path as it was);
// arcs and elliptic arcs must start within 0.1 of the path's end in both
// coordinates, unless they are the first part.
bool part_accept(const Part& p, PathState& s) {
  if (p.kind == 4) return true;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  switch (p.kind) {
    case 2: ex = p.v[2]; ey = p.v[3]; break;
    case 6: sx = ex = p.v[0]; sy = ey = p.v[1]; break;
    case 27: ex = p.v[6]; ey = p.v[7]; break;
    case 3: sx = p.v[0]; sy = p.v[1]; ex = p.v[4]; ey = p.v[5]; break;
    case 26:
      SGM_ELLIPSE_POINT(p.v[0], p.v[1], p.v[2], p.v[3], p.v[4], p.v[5], &sx, &sy);
      SGM_ELLIPSE_POINT(p.v[0], p.v[1], p.v[2], p.v[3], p.v[4], p.v[6], &ex, &ey);
      break;
    default: return false;
  }
  const bool arc = p.kind == 3 || p.kind == 26;
  if (!s.first && arc && !(std::fabs(sx - s.x) <= kContinuity && std::fabs(sy - s.y) <= kContinuity)) return false;
  s.first = false;
  s.x = ex;
  s.y = ey;
  return true;
}

// The part record the graphics library's fill shapes take.
void part_record(const Part& p, uint8_t out[kPartLen]) {
  std::memset(out, 0, kPartLen);
  qor::st_i16(out, p.kind);
  int n = 0;
  switch (p.kind) {
    case 2: n = 4; break;
    case 3: n = 6; break;
    case 4: n = 3; break;
    case 6: n = 2; break;
    case 26: n = 7; break;
    case 27: n = 8; break;
    default: break;
  }
  for (int i = 0; i < n; ++i) qor::st_f64(out + 2 + 8 * i, p.v[i]);
  if (p.kind == 26) out[58] = p.dir;
}

}  // namespace

// One part, placed and drawn in the fill's line style (outline mode).
static void outline_part(Engine& e, int16_t layer, int16_t attr, const Part& p) {
  double v[8];
  std::memcpy(v, p.v, sizeof v);
  switch (p.kind) {
    case 2:
      e.vo_trans_point(v[0], v[1]);
      e.vo_trans_point(v[2], v[3]);
      e.vo_line(layer, attr, v[0], v[1], v[2], v[3]);
      break;
    case 3: {
      const PlacedCurve c = e.place_arc3(v);
      if (c.kind == 26) e.vo_ellipse_data(layer, attr, c.v, c.dir);
      else e.vo_arc(layer, attr, c.v);
      break;
    }
    case 4: {
      const PlacedCurve c = e.place_circle(v[0], v[1], v[2]);
      if (c.kind == 26) e.vo_ellipse_data(layer, attr, c.v, c.dir);
      else e.vo_circle(layer, attr, c.v[0], c.v[1], c.v[2]);
      break;
    }
    case 26: e.vo_ellipse_data(layer, attr, v, p.dir); break;
    case 27:
      for (int i = 0; i < 4; ++i) e.vo_trans_point(v[2 * i], v[2 * i + 1]);
      e.vo_bezier(layer, attr, v);
      break;
    case 6:
      e.vo_trans_point(v[0], v[1]);
      e.vo_poly_point(v[0], v[1], true);
      break;
    default: break;
  }
}

// Reads one member of a boundary block and hands its parts on: to the fill
// shape being built (border or hole) or drawn as an outline.
static void fill_part_draw(Engine& e, int16_t layer, int16_t attr, int32_t number, PartMode mode, PathState& path) {
  Engine::Entry m{};
  std::vector<uint8_t> rec;
  if (!e.prm_live_read(Engine::id_conv(number, 1), m, 8, -1, rec)) return;
  int kind = std::abs(int(qor::ld_i16(rec.data())));
  if (kind > 50) kind -= 50;
  const int32_t len = m.len;
  auto has = [&](int32_t at, int32_t n) { return int64_t(at) + n <= len; };
  auto real = [&](int32_t at) { return qor::ld_f64(rec.data() + at); };
  auto emit = [&](const Part& p) {
    if (!part_accept(p, path)) return;
    if (mode == PartMode::outline) return outline_part(e, layer, attr, p);
    uint8_t r[kPartLen];
    part_record(p, r);
    e.vo_fill_shape_part(r);
  };
  Part p;
  switch (kind) {
    case 2:
    case 3:
    case 4: {
      const int n = kind == 2 ? 4 : kind == 3 ? 6 : 3;
      if (!has(8, 8 * n)) return;
      p.kind = int16_t(kind);
      for (int i = 0; i < n; ++i) p.v[i] = real(8 + 8 * i);
      emit(p);
      break;
    }
    case 26:
      if (!has(8, 57)) return;
      p.kind = 26;
      for (int i = 0; i < 7; ++i) p.v[i] = real(8 + 8 * i);
      p.dir = rec[64];
      emit(p);
      break;
    case 27: {
      // after the 9-byte head: the first point, then three points a segment;
      // each segment's last point starts the next
      const int32_t first = 8 + 9;
      if (!has(first, 16)) return;
      double x = real(first), y = real(first + 8);
      p.kind = 27;
      for (int32_t at = first + 16; has(at, 48); at += 48) {
        p.v[0] = x;
        p.v[1] = y;
        for (int i = 0; i < 6; ++i) p.v[2 + i] = real(at + 8 * i);
        emit(p);
        x = p.v[6];
        y = p.v[7];
      }
      break;
    }
    case 6: {
      // the style word, then every point a part of its own; an outline
      // draws them as one polyline
      if (mode == PartMode::outline) e.vo_poly_start(layer, attr);
      p.kind = 6;
      for (int32_t at = 10; has(at, 16); at += 16) {
        p.v[0] = real(at);
        p.v[1] = real(at + 8);
        emit(p);
      }
      if (mode == PartMode::outline) e.vo_poly_end(false);
      break;
    }
    default: break;
  }
}

// The members of a boundary block walked as one path: the border or a hole
// of the fill being drawn, or (outline only) a plain outline.
static void boundary_draw(Engine& e, int16_t layer, int16_t attr, int32_t number, bool hole, bool outline_only) {
  Engine::Entry b{};
  std::vector<uint8_t> rec;
  if (!e.prm_live_read(Engine::id_conv(number, 1), b, 8, -1, rec) || b.kind != 28) return;
  PathState path;
  bool transformed = false;
  if (!outline_only) {
    transformed = e.vo_trans_mode() != 0;
    if (transformed) e.vo_view_mode_set(1);
    e.vo_fill_shape_start();
  }
  const PartMode mode = outline_only ? PartMode::outline : hole ? PartMode::hole : PartMode::border;
  for (int32_t at = kBlockHead; at + 4 <= int32_t(b.len); at += 4)
    fill_part_draw(e, layer, attr, qor::ld_i32(rec.data() + at), mode, path);
  if (!outline_only) {
    e.vo_fill_shape_end(hole);
    if (transformed) e.vo_view_mode_set(0);
  }
}

void Engine::fill_boundary_draw(int32_t, int16_t layer, int16_t attr, int32_t block_number, bool outline_only) {
  boundary_draw(*this, layer, attr, block_number, false, outline_only);
}

void Engine::fill_hole_draw(int32_t, int16_t layer, int16_t attr, int32_t block_number, bool outline_only) {
  boundary_draw(*this, layer, attr, block_number, true, outline_only);
}

}  // namespace dbeng
