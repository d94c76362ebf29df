// The figures of one drawing element, read through the drawing-database
// interface, and their cut into the piece store.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cutter.h"
#include "qcore/record.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace cutter {

namespace {

// Where a kind's data lie in the expanded element record.
constexpr int kDataAt = 307;         // lines, arcs, circles, clothoids, ellipses, Bezier curves
constexpr int kDimensionAt = 331;    // dimension lines, after their arrow fields

// off counts bytes from the start of the record, not reals: an ellipse's seven reals take 307 to
// 362, which puts its direction byte at 363.
double real_at(const DBCAL_ELEMENT& rec, int off) {
  return qor::ld_f64(reinterpret_cast<const uint8_t*>(&rec) + off);
}

// Copies n reals in record order into the first n slots of f.v, so the slot order of a figure kind
// has to stay the same as the record's order.
void reals(const DBCAL_ELEMENT& rec, int off, int n, Figure& f) {
  for (int i = 0; i < n; ++i) f.v[i] = real_at(rec, off + 8 * i);
}

// The polyline vertices after the element's head, fetched 30 at a time.
class PolyRead {
 public:
  explicit PolyRead(uint8_t* dbcb) : dbcb_(dbcb) {  // POLYREAD_START
    int16_t rest = 0;
    // The rest is counted in bytes and a vertex takes 16 of them, two reals. A rest of 1000 gives
    // 62 vertices, and the odd 8 bytes are ignored; a rest of zero or less gives none.
    DB_REST_RECORD(dbcb_, &rest);
    left_ = rest > 0 ? rest / 16 : 0;
  }
  bool next(double& x, double& y) {  // POLYREAD
    // The buffer is refilled once its vertices are used up, never with more than the 30 it can
    // hold: 62 vertices come as 30, 30 and 2. At the end x and y stay untouched.
    if (at_ == have_) {
      if (left_ == 0) return false;
      have_ = left_ < 30 ? left_ : 30;
      DB_GET(dbcb_, chunk_, static_cast<int16_t>(have_ * 16));
      left_ -= have_;
      at_ = 0;
    }
    x = qor::ld_f64(chunk_ + 16 * at_);
    y = qor::ld_f64(chunk_ + 16 * at_ + 8);
    ++at_;
    return true;
  }

 private:
  uint8_t* dbcb_;
  int left_ = 0, have_ = 0, at_ = 0;
  uint8_t chunk_[30 * 16] = {};
};

// The status of the read is asked for afterwards through DB_RTN; a non-zero one ends the point
// list. x and y change only on success.
bool coord(uint8_t* dbcb, double& x, double& y) {
  double px = 0, py = 0;
  DB_COORD_READ(dbcb, &px, &py);
  int32_t id = 0;
  if (DB_RTN(dbcb, &id) != 0) return false;
  x = px;
  y = py;
  return true;
}

// Same end test as coord, but the read goes straight into p, so p counts only when the result is
// true.
bool conta(uint8_t* dbcb, DBCAL_CONTA_POINT& p) {
  DB_CONTA_POINT_READ(dbcb, &p);
  int32_t id = 0;
  return DB_RTN(dbcb, &id) == 0;
}

// Segments between consecutive points, as lines.
void lines_between(const std::vector<double>& xy, std::vector<Figure>& out) {
  // n points give n - 1 lines: six reals, i = 2 and 4, make two. With no point or a single one
  // nothing is added, and the element then counts as having no figure.
  for (size_t i = 2; i + 1 < xy.size(); i += 2) out.push_back(make_line(xy[i - 2], xy[i - 1], xy[i], xy[i + 1]));
}

// Packs the bits of two floats into one 8-byte slot. The result is no usable number and has to be
// taken apart by bytes again.
double pack_floats(float a, float b) {
  double d = 0;
  std::memcpy(&d, &a, 4);
  std::memcpy(reinterpret_cast<uint8_t*>(&d) + 4, &b, 4);
  return d;
}

// The figures of the element at the cursor (just read into `rec`).
std::vector<Figure> figures_of(uint8_t* dbcb, const DBCAL_ELEMENT& rec) {
  std::vector<Figure> out;
  // The sign of the kind plays no part here. The multi-segment kinds read on from the cursor, so
  // nothing may move it between the reading of the head and this call.
  const int kind = std::abs(rec.kind);
  Figure f{};
  switch (kind) {
    case 2:
      f.figure_kind = kFigLine;
      reals(rec, kDataAt, 4, f);
      out.push_back(f);
      break;
    case 3:
    case 12: {
      f.figure_kind = kFigArc;
      reals(rec, kind == 3 ? kDataAt : kDimensionAt, 6, f);
      double cx, cy;
      bool ok = false;
      // Only ok matters here, the centre is dropped: three points that give no centre make no
      // figure, and the element stays whole.
      ARC_CENTER(f.v[AXS], f.v[AYS], f.v[AXT], f.v[AYT], f.v[AXE], f.v[AYE], &cx, &cy, &ok);
      if (ok) out.push_back(f);
      break;
    }
    case 4:
      f.figure_kind = kFigCircle;
      reals(rec, kDataAt, 3, f);
      out.push_back(f);
      break;
    case 11:
      f.figure_kind = kFigLine;
      reals(rec, kDimensionAt, 4, f);
      out.push_back(f);
      break;
    case 18:
      f.figure_kind = kFigClothoid;
      reals(rec, kDataAt, 13, f);
      out.push_back(f);
      break;
    case 26:
      f.figure_kind = kFigEllipse;
      reals(rec, kDataAt, 7, f);
      f.v[EL_DIR] = reinterpret_cast<const uint8_t*>(&rec)[kDataAt + 56] != 0 ? 1 : 0;
      out.push_back(f);
      break;
    case 6: {
      PolyRead poly(dbcb);
      std::vector<double> xy;
      double x, y;
      while (poly.next(x, y)) xy.insert(xy.end(), {x, y});
      lines_between(xy, out);
      break;
    }
    case 10: {
      std::vector<double> xy;
      double x, y;
      while (coord(dbcb, x, y)) xy.insert(xy.end(), {x, y});
      lines_between(xy, out);
      break;
    }
    case 17: {
      // Each point after the first closes one segment and opens the next through a = b, so
      // consecutive segments share their end values exactly.
      DBCAL_CONTA_POINT a{}, b{};
      if (!conta(dbcb, a)) break;
      while (conta(dbcb, b)) {
        Figure c{};
        c.figure_kind = kFigContour;
        c.v[CT_SX] = a.x, c.v[CT_SY] = a.y, c.v[CT_SA] = a.dang;
        c.v[CT_PRS] = pack_floats(a.params, a.parame);
        c.v[CT_PRE] = pack_floats(b.params, b.parame);
        c.v[CT_EX] = b.x, c.v[CT_EY] = b.y, c.v[CT_EA] = b.dang;
        out.push_back(c);
        a = b;
      }
      break;
    }
    case 27: {
      // The first curve takes four points, each further one three, as it starts at the last point
      // of the curve before. Seven points give two curves; points left over that do not complete a
      // curve are dropped.
      double p[8];
      bool have = true;
      for (int i = 0; i < 4 && have; ++i) have = coord(dbcb, p[2 * i], p[2 * i + 1]);
      while (have) {
        out.push_back(make_bezier(p));
        p[0] = p[6], p[1] = p[7];
        for (int i = 1; i < 4 && have; ++i) have = coord(dbcb, p[2 * i], p[2 * i + 1]);
      }
      break;
    }
    default:  // no figure data
      break;
  }
  return out;
}

}  // namespace

CutOutcome CUT_BUFFER_FIGURE(uint8_t* dbcb, int32_t pid) {
  // Emptied before anything can fail: after an early Whole the store holds no pieces, and
  // CUT_BUFFER_DBPUT writes nothing for a count of zero.
  CUT_FIGURE_INIT();
  if (DB_SEEK(dbcb, pid) != 0) return CutOutcome::Whole;
  DBCAL_ELEMENT rec{};
  if (DB_READ_EX2(dbcb, &rec) != 0) return CutOutcome::Whole;
  const std::vector<Figure> figs = figures_of(dbcb, rec);
  if (figs.empty()) return CutOutcome::Whole;
  return CUT_FIGURES(rec.kind, figs.data(), static_cast<int>(figs.size()));
}

}  // namespace cutter
