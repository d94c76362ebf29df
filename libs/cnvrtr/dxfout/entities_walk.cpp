// The per-kind rules of the element walk: which writer an element goes to
// and how its vertices are read (line kinds, polylines, leaders forwards or
// backwards, contours as ellipses, splines or polylines, whole cubic pieces
// of Bezier curves).
#include <cmath>
#include <vector>

#include "core/pointbuf.h"
#include "dxfout/entities.h"
#include "dxfout/figbuf.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfout {

namespace {

// Sends an element of the walk to the writer for its kind and, for kinds with vertices, reads
// these at the database cursor. write_entity picks the branch; polyline, leader, contour and
// bezier then make a start call with the point count, one call per point and an end call, which is
// why points are gathered before anything is written. At AC1009 leaders and contours go out as
// polylines, above it as leaders and as ellipses or splines. A true result means the kind was
// handled here, not that something was written: a polyline of one point writes nothing and still
// gives true.
struct Pt {
  double x, y;
};

// The (x, y) vertices of the element at the cursor, all of them, in a
// buffer whose room is kept from element to element (valid until the next
// element's read).
const std::vector<Pt>& read_points(uint8_t* dbcb) {
  static std::vector<Pt> v;
  v.clear();
  double x = 0, y = 0;
  while (DB_COORD_READ(dbcb, &x, &y) == 0) v.push_back({x, y});
  return v;
}

std::vector<conta_point_rec> read_contour(uint8_t* dbcb) {
  std::vector<conta_point_rec> v;
  DBCAL_CONTA_POINT p{};
  while (DB_CONTA_POINT_READ(dbcb, &p) == 0) v.push_back({p.x, p.y, p.dang, p.params, p.parame});
  return v;
}

void polyline(uint8_t* dbcb, const poly_rec& r, int32_t& rtn) {
  const std::vector<Pt>& v = read_points(dbcb);
  // Tested before the start call, so a single point does not leave a polyline begun in the file.
  if (v.size() < 2) return;
  PKD_POLY_PUTS(dbcb, r, int32_t(v.size()), rtn);
  for (const Pt& p : v) PKD_POLY_PUTM(dbcb, r, p.x, p.y, rtn);
  PKD_POLY_PUTE(dbcb, r, rtn);
}

void leader(uint8_t* dbcb, const dragline_rec& r, int32_t& rtn) {
  const std::vector<Pt>& v = read_points(dbcb);
  if (v.size() < 2) return;
  // Kind 10 is the one that gets a page; with another kind the buffer would take no point and n
  // would be 0.
  FIGBUF_HANDLE buf = FIGBUF_ALLOC(10);
  for (const Pt& p : v) FIGBUF_ADDPOINT(buf, p.x, p.y);
  const int32_t n = FIGBUF_GETCOUNT(buf);
  PKD_PCLINE_PUTS(dbcb, r, n, rtn);
  for (int32_t i = 1; i <= n; ++i) {
    double x = 0, y = 0;
    // A LEADER has its arrowhead at the first vertex, so arwp 2 turns the order round: with n = 3
    // the loop reads points 3, 2, 1.
    FIGBUF_GETPOINT(buf, r.arwp == 2 ? n - i + 1 : i, x, y);
    PKD_PCLINE_PUTM(dbcb, r, x, y, rtn);
  }
  PKD_PCLINE_PUTE(dbcb, r.penno, rtn);
  FIGBUF_DISPOSE(buf);
}

// Above AC1009 the raw points are first tried as an ellipse, and only if that fails are the
// buffered points written as a spline. The one early return stands before CONTA_POINT_BUFFER_INIT,
// so a buffer that was begun is also finished.
void contour(uint8_t* dbcb, const conta_rec& r, int32_t& rtn) {
  const std::vector<conta_point_rec> v = read_contour(dbcb);
  if (v.size() < 2) return;
  CONTA_POINT_BUFFER_INIT();
  for (const conta_point_rec& p : v) CONTA_POINT_BUFFER_PUT_ONLY(p);
  if (GETDXFVERSION() > kAC1009) {
    double cx = 0, cy = 0, dx = 0, dy = 0, hiritu = 0;
    if (DAEN_CHECK(v.data(), int32_t(v.size()), cx, cy, dx, dy, hiritu)) {
      PKD_DAEN_PUT(dbcb, r, cx, cy, dx, dy, hiritu, rtn);
    } else {
      const int32_t n = CONTA_POINT_BUFFER_COUNT();
      std::vector<conta_point_rec> kept;
      for (int32_t i = 1; i <= n; ++i) {
        conta_point_rec p{};
        // Only entries the buffer gives out are kept, and the start call below gets the size of
        // `kept`, so the announced count matches the points written.
        if (CONTA_POINT_BUFFER_GET_ONLY(i, &p)) kept.push_back(p);
      }
      if (!kept.empty()) {
        PKD_CONTA_PUTS(dbcb, r, int32_t(kept.size()), kept.front().dang, kept.back().dang, rtn);
        for (const conta_point_rec& p : kept) PKD_CONTA_PUTM(dbcb, r, p.x, p.y, rtn);
        PKD_CONTA_PUTE(dbcb, r, kept.data(), int32_t(kept.size()), rtn);
      }
    }
  } else {
    POINT_BUFFER_INIT();
    for (const conta_point_rec& p : v) CONTA_POINT_BUFFER_PUT(p);
    const poly_rec p = polyline_of(r);
    // Asked only after the loop has filled POINT_BUFFER: the polyline consists of what stands
    // there, which need not be as many points as `v` has.
    const int32_t n = POINT_BUFFER_MAX();
    PKD_POLY_PUTS(dbcb, p, n, rtn);
    for (int32_t i = 1; i <= n; ++i) {
      coord_rec c{};
      POINT_BUFFER_GET(i, &c);
      PKD_POLY_PUTM(dbcb, p, c.x, c.y, rtn);
    }
    PKD_POLY_PUTE(dbcb, p, rtn);
  }
  CONTA_POINT_BUFFER_FINISH();
}

void bezier(uint8_t* dbcb, const bezier_rec& r, int32_t& rtn) {
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  // Whole cubic pieces only; fewer than one piece makes no curve.
  int32_t n = int32_t(uint16_t(rest)) / 16;
  // A vertex is two doubles, 16 bytes. The cast to uint16_t keeps a large rest from turning
  // negative: a stored -25536 is 40000 bytes, so 2500 points.
  if (n < 4) return;
  // Neighbouring pieces share an end point, so k pieces take 3k + 1 points. With n = 9, 8 / 3 is 2
  // and n becomes 7: two pieces, the last two points dropped.
  n = (n - 1) / 3 * 3 + 1;
  // This writer is handed the cursor and the count but no points, so the branch stands before
  // read_points moves the cursor.
  if (GETDXFVERSION() == kAC1009) {
    PKD_BEZIERPOLY_PUT(dbcb, r, n, rtn);
    return;
  }
  const std::vector<Pt>& v = read_points(dbcb);
  // n comes from the record length and v from the reads; if the reads stop early, the loop below
  // would index past the end of v.
  if (int32_t(v.size()) < n) return;
  PKD_BEZIER_PUTS(dbcb, r, n, rtn);
  for (int32_t i = 0; i < n; ++i) PKD_BEZIER_PUTM(dbcb, r, v[size_t(i)].x, v[size_t(i)].y, rtn);
  PKD_BEZIER_PUTE(dbcb, rtn);
}

// The tolerance is an absolute distance and does not grow with the size of the figure.
bool same_point(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1) <= 0.00001; }

}  // namespace

// Takes a closed contour of 17 points for an ellipse if the last point repeats the first and the
// opposite points i and i + 8 have a common midpoint. Points 0, 4, 8 and 12 are used as the ends
// of the axes. Gives the centre, the vector from it to an end of the longer axis, and the ratio of
// the axes; on false the outputs are untouched.
bool DAEN_CHECK(const conta_point_rec* v, int32_t count, double& cx, double& cy, double& dx, double& dy,
                double& hiritu) {
  if (count != 17) return false;
  if (!same_point(v[0].x, v[0].y, v[16].x, v[16].y)) return false;
  double mx = (v[0].x + v[8].x) / 2, my = (v[0].y + v[8].y) / 2;
  for (int i = 1; i < 8; ++i) {
    const double x = (v[i].x + v[i + 8].x) / 2, y = (v[i].y + v[i + 8].y) / 2;
    if (!same_point(x, y, mx, my)) return false;
    mx = x;
    my = y;
  }
  cx = (v[0].x + v[8].x) / 2;
  cy = (v[0].y + v[8].y) / 2;
  double len1 = std::hypot(v[8].x - v[0].x, v[8].y - v[0].y);
  double len2 = std::hypot(v[12].x - v[4].x, v[12].y - v[4].y);
  const conta_point_rec* axis = &v[0];
  // The ratio must not exceed 1, so the longer axis has to be the major one. With v[0] and v[8] 8
  // apart and v[4] and v[12] 12 apart, the lengths are swapped, the axis runs to v[4] and the
  // ratio is 8 / 12, about 0.67.
  if (len1 < len2) {
    std::swap(len1, len2);
    axis = &v[4];
  }
  dx = axis->x - cx;
  dy = axis->y - cy;
  // Points that all lie in one spot would divide by zero; they give ratio 0.
  hiritu = len1 <= 0.00001 ? 0.0 : len2 / len1;
  return true;
}

bool write_entity(uint8_t* dbcb, const shape& w, int32_t& rtn) {
  switch (w.prm_kind) {
    case PKD_Point: PKD_POINT_PUT(dbcb, w.point, rtn); return true;
    case PKD_Line:
      // A line symbol without a line type of the conditions is drawn out by
      // the line-symbol writer, not here.
      if (w.line.ltype.lno < 0 && !LINEKINDJOKENOK(w.line.ltype.lno)) return false;
      PKD_LINE_PUT(dbcb, w.line, rtn);
      return true;
    case PKD_Arch: PKD_ARC_PUT(dbcb, w.arc, rtn); return true;
    case PKD_Circle: PKD_CIRCLE_PUT(dbcb, w.circle, rtn); return true;
    case PKD_POLY: polyline(dbcb, w.poly, rtn); return true;
    case PKD_PCLine:
      // AC1009 has no LEADER entity. The polyline takes the vertices in the order read, without
      // the turning round that leader() does.
      if (GETDXFVERSION() == kAC1009) {
        polyline(dbcb, polyline_of(w.dragline), rtn);
      } else {
        leader(dbcb, w.dragline, rtn);
      }
      return true;
    case PKD_CONTA: contour(dbcb, w.conta, rtn); return true;
    case PKD_ELLIPSE: PKD_ELLIPSE_PUT_EX(dbcb, w.ellipse, rtn); return true;
    case PKD_BEZIER: bezier(dbcb, w.bezier, rtn); return true;
    default: return false;
  }
}

}  // namespace cnvrtr::dxfout
