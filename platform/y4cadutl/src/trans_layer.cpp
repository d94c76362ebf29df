// The elements of a layer moved, copied or deleted through a transform.
#include <cmath>
#include <cstring>
#include <mutex>
#include <numbers>
#include <vector>

#include "element_read.h"
#include "ellipse_map.h"
#include "qcore/record.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace y4cadutl_db;

constexpr int kLayerSetBytes = 125;

struct Matrix {
  double dx = 0, dy = 0, ang = 0, bx = 0, by = 0, sx = 1, sy = 1;
  double c = 1, s = 0;
  bool identity() const { return dx == 0 && dy == 0 && ang == 0 && sx == 1 && sy == 1; }
  // Circles stay circles when x and y scale alike.
  bool keeps_circles() const { return sx == sy; }
  y4cadutl_geom::Affine affine() const {
    y4cadutl_geom::Affine a{c * sx, -s * sy, s * sx, c * sy, 0, 0};
    a.ox = bx + dx - a.m00 * bx - a.m01 * by;
    a.oy = by + dy - a.m10 * bx - a.m11 * by;
    return a;
  }
  void point(double& x, double& y) const {
    const double u = sx * (x - bx), v = sy * (y - by);
    x = bx + dx + c * u - s * v;
    y = by + dy + s * u + c * v;
  }
};

std::mutex g_mu;
Matrix g_matrix;

// The number of the last element of the drawing.
int32_t last_element(const uint8_t* dbcb) {
  Cursor c(dbcb);
  int32_t next = 0;
  DB_EOF(c.b);
  DB_RTN(c.b, &next);
  return next - 1;
}

struct Status {
  int16_t kind = 0, layer = 0;
  bool live = false;
};
Status status_of(uint8_t* dbcb, int32_t id) {
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  uint8_t deleted = 1, written = 0;
  REP_PRM_STATUS(dbcb, id, &length, &deleted, &written, &kind, &layer, &vfno);
  return {kind, layer, deleted == 0 && length > 0};
}

void put_rest(uint8_t* dbcb, const Element& e) {
  if (!e.rest.empty()) DB_PUT(dbcb, e.rest.data(), static_cast<int16_t>(e.rest.size()));
}

// A fill keeps, after its last whole boundary record, a header naming the
// element that lists its holes.
bool fill_with_holes(const Element& e) { return e.rest.size() % kFillPart >= 4; }

// Ellipse data at `at` of a record (seven reals and the direction byte).
constexpr int kEllipseAt = 307;
y4cadutl_geom::Ellipse load_ellipse(const uint8_t* p) {
  y4cadutl_geom::Ellipse el;
  double* f[] = {&el.cx, &el.cy, &el.rx, &el.ry, &el.rot, &el.start, &el.end};
  for (int i = 0; i < 7; ++i) *f[i] = qor::ld_f64(p + 8 * i);
  el.dir = p[56];
  return el;
}

// The element becomes an ellipse (kind 26, its sign kept) holding `el`
// mapped through the matrix; attributes stay where they are, as circles,
// arcs and ellipses carry the same line values.
void store_ellipse(const Matrix& m, Element& e, const y4cadutl_geom::Ellipse& el) {
  const y4cadutl_geom::Ellipse o = y4cadutl_geom::map_ellipse(m.affine(), el);
  uint8_t* p = e.r() + kEllipseAt;
  const double f[] = {o.cx, o.cy, o.rx, o.ry, o.rot, o.start, o.end};
  for (int i = 0; i < 7; ++i) qor::st_f64(p + 8 * i, f[i]);
  p[56] = o.dir;
  e.rec.kind = static_cast<int16_t>(e.rec.kind < 0 ? -26 : 26);
}

// Points, angles and lengths of the element through the matrix; false when
// the library does not know where its geometry lies.
bool transform(const Matrix& m, int kind, Element& e) {
  uint8_t* r = e.r();
  auto pt = [&](uint8_t* p) {
    double x = qor::ld_f64(p), y = qor::ld_f64(p + 8);
    m.point(x, y);
    qor::st_f64(p, x);
    qor::st_f64(p + 8, y);
  };
  auto scale = [&](uint8_t* p) { qor::st_f64(p, qor::ld_f64(p) * m.sx); };
  auto turn = [&](uint8_t* p) { qor::st_f64(p, qor::ld_f64(p) + m.ang); };
  switch (kind) {
    case 1: pt(r + 8); return true;                          // point
    case 9: pt(r + 18); return true;                         // mark: its size is the view's
    case 2: pt(r + 307); pt(r + 323); return true;           // line
    case 3: {                                                 // arc by three points
      double p[6];
      for (int i = 0; i < 6; ++i) p[i] = qor::ld_f64(r + 307 + 8 * i);
      y4cadutl_geom::Ellipse el;
      if (!m.keeps_circles() && y4cadutl_geom::arc3_as_ellipse(p, el)) {
        store_ellipse(m, e, el);
      } else {
        for (int i = 0; i < 3; ++i) pt(r + 307 + 16 * i);
      }
      return true;
    }
    case 4:                                                   // circle
      if (m.keeps_circles()) {
        pt(r + 307);
        qor::st_f64(r + 323, qor::ld_f64(r + 323) * std::fabs(m.sx));
      } else {
        const double rad = qor::ld_f64(r + 323);
        store_ellipse(m, e, {qor::ld_f64(r + 307), qor::ld_f64(r + 315), rad, rad, 0, 0, 2 * std::numbers::pi, 1});
      }
      return true;
    case 30: {                                                // arc by centre, radius and angles
      const double rad = qor::ld_f64(r + 323), a0 = qor::ld_f64(r + 331), a1 = qor::ld_f64(r + 339);
      if (m.keeps_circles()) {
        // a negative scale alike in x and y is a half turn
        const double turn_by = m.ang + (m.sx < 0 ? std::numbers::pi : 0);
        pt(r + 307);
        qor::st_f64(r + 323, rad * std::fabs(m.sx));
        qor::st_f64(r + 331, a0 + turn_by);
        qor::st_f64(r + 339, a1 + turn_by);
      } else {
        store_ellipse(m, e, {qor::ld_f64(r + 307), qor::ld_f64(r + 315), rad, rad, 0, a0, a1, r[347]});
      }
      return true;
    }
    case 26: store_ellipse(m, e, load_ellipse(r + kEllipseAt)); return true;  // ellipse
    case 6:
    case 10:                                                  // polylines: the vertices follow
      for (size_t o = 0; o + 16 <= e.rest.size(); o += 16) pt(e.rest.data() + o);
      return true;
    case 7:
    case 14:                                                  // text: its box, direction and size
      pt(r + 38); pt(r + 54); turn(r + 70); scale(r + 10); return true;
    case 8: pt(r + 38); turn(r + 54); scale(r + 10); return true;  // centred text
    case 11: pt(r + 331); pt(r + 347); return true;          // dimension
    case 12: for (int i = 0; i < 3; ++i) pt(r + 331 + 16 * i); return true;  // arc dimension
    case 25: {                                                // insert: place, angle, scales
      pt(r + 15);
      turn(r + 31);
      scale(r + 39);
      qor::st_f64(r + 47, qor::ld_f64(r + 47) * m.sx);
      return true;
    }
    case 16: {                                                // fill: outline disc and parts
      if (fill_with_holes(e)) return false;
      for (size_t o = 0; o + kFillPart <= e.rest.size(); o += kFillPart) {
        uint8_t* q = e.rest.data() + o;
        const int16_t pk = qor::ld_i16(q);
        const int n = pk == 2 ? 2 : pk == 3 ? 3 : pk == 4 || pk == 6 ? 1 : 0;
        for (int i = 0; i < n; ++i) pt(q + 2 + 16 * i);
        if (pk == 4) scale(q + 18);
      }
      return true;
    }
    default: return false;
  }
}

// Kinds never copied: their data name other elements.
bool copyable(int16_t stored_kind, int kind, bool other_drawing, const Element& e) {
  if (std::abs(stored_kind) >= kMemberKind) return false;
  switch (kind) {
    case 0: case 13: case 28: case 29: return false;
    case 16: return !fill_with_holes(e);
    case 25: return !other_drawing;
    default: return true;
  }
}

}  // namespace

extern "C" {

void CADUTLSETMATRIX(uint8_t*, double dx, double dy, double ang, double bx, double by, double sx, double sy) {
  std::lock_guard lk(g_mu);
  g_matrix = Matrix{dx, dy, ang, bx, by, sx, sy, std::cos(ang), std::sin(ang)};
}

int32_t CADUTLTRANSBYLAYER(uint8_t* dbcb, int32_t kind, int32_t layer, uint8_t* dst, int32_t dst_layer) {
  if (kind < kCadutlMove || kind > kCadutlCopyOther) return -1;
  if (layer < 0 || layer > 32767 || dst_layer < 0 || dst_layer > 32767) return -1;
  if (!is_open(dbcb) || (kind != kCadutlMove && !is_open(dst))) return -1;
  Matrix m;
  {
    std::lock_guard lk(g_mu);
    m = g_matrix;
  }
  const bool identity = m.identity();
  // Copies are appended behind the last element: the walk stops before them.
  const int32_t last = last_element(dbcb);
  int32_t written = 0;
  for (int32_t id = 1; id <= last; ++id) {
    Cursor c(dbcb);
    const Status st = status_of(c.b, id);
    if (!st.live || st.layer != layer) continue;
    const int k = base_kind(st.kind);
    Element e;
    if (!read_element(dbcb, id, e)) continue;
    if (kind == kCadutlMove) {
      if (std::abs(st.kind) >= kMemberKind || k == 0 || k == 13 || k == 28) continue;
      if (!identity && !transform(m, k, e)) continue;
      if (identity && dst_layer == layer) continue;
      e.rec.layno = static_cast<int16_t>(dst_layer);
      Cursor w(dbcb);
      DB_SEEK(w.b, id);
      DB_WRITE_EX2(w.b, &e.rec);
      put_rest(w.b, e);
      DB_SKP(w.b);
    } else {
      if (!copyable(st.kind, k, kind == kCadutlCopyOther, e)) continue;
      if (!identity && !transform(m, k, e)) continue;
      e.rec.layno = static_cast<int16_t>(dst_layer);
      DB_EOF(dst);
      DB_WRITE_EX2(dst, &e.rec);
      put_rest(dst, e);
      DB_EOF(dst);  // the element ends; the next one goes behind it
    }
    ++written;
  }
  return written;
}

int32_t CADUTLDELETEBYLAYERSET(uint8_t* dbcb, const uint8_t* layset125) {
  if (!is_open(dbcb) || layset125 == nullptr) return -1;
  auto in_set = [&](int16_t l) { return l >= 0 && l < kLayerSetBytes * 8 && (layset125[l / 8] >> (l % 8)) & 1; };
  const int32_t last = last_element(dbcb);
  int32_t deleted = 0;
  for (int32_t id = 1; id <= last; ++id) {
    Cursor c(dbcb);
    const Status st = status_of(c.b, id);
    if (!st.live || !in_set(st.layer)) continue;
    if (DB_IDDEL(c.b, id) == 0) ++deleted;
  }
  return deleted;
}

}  // extern "C"
