// Filled areas: HATCH, SOLID and the filled dot.
#include "dxfout/fills.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/cal_srv.h"
#include "dxfout/entities.h"
#include "dxfout/output.h"
#include "qcore/record.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfout {

namespace {

// Writes filled areas in three forms: a HATCH from boundary records, a SOLID from collected
// corners, and a dot as a wide closed polyline. write_fill_entity reads the records at the cursor,
// keeps the edges, and only then runs the HATCH start, edge and end calls, because the edge count
// goes ahead of the edges. The three SOLID calls work through g_solid and g_solid_count, so one
// SOLID must be ended before the next is started. Points and radii pass through the view of the
// fill's layer while coord_transforming holds.
constexpr double kTwoPi = 2 * 3.14159265358979323846;

struct Corner {
  double x = 0, y = 0;
};
// The corners of the SOLID being collected (those of the last one stay
// until they are overwritten).
Corner g_solid[4];
int g_solid_count = 0;

bool r13() { return GETDXFVERSION() > kAC1009; }

void trans(uint8_t* dbcb, const fill_rec& r, double& x, double& y) {
  if (coord_transforming()) COORD_TRANS(dbcb, r.layno, r.vfno, x, y);
}

// The fill's own colour: the paint colour of the pen-colour table.
void fill_attrs(uint8_t* dbcb, const fill_rec& r, int32_t& rtn) {
  LAYNO_PUT(dbcb, r.layno, rtn);
  PENNO_PUT(false, r.inkno, rtn);
  LNO_PUT(r.ltype, rtn);
}

// Value i of an edge record: a two-byte kind comes first, then doubles, so i = 1 reads bytes 10 to
// 17. Six doubles fill the 50 bytes, so i must stay within 0 to 5.
double at(const uint8_t* edge, int i) { return qor::ld_f64(edge + 2 + 8 * i); }

// The arc through three points: centre, radius, angles in 0..2pi.
bool arc_cal(double xs, double ys, double xt, double yt, double xe, double ye, double& xc, double& yc, double& rad,
             double& as, double& ae) {
  xc = xs, yc = ys, rad = 0, as = 0, ae = 0;
  bool ok = false;
  ARC_CENTER(xs, ys, xt, yt, xe, ye, &xc, &yc, &ok);
  if (!ok) return false;
  rad = std::hypot(xs - xc, ys - yc);
  as = ATAN(xs - xc, ys - yc);
  // ATAN takes the x difference first, the other way round from std::atan2. Negative angles are
  // then raised by full turns, so -90 degrees becomes 270.
  ae = ATAN(xe - xc, ye - yc);
  while (as < 0) as += kTwoPi;
  while (ae < 0) ae += kTwoPi;
  return true;
}

}  // namespace

// Must name the same kinds as the switch in PKD_FILL_PUTM; otherwise group 93 would announce a
// different number of edges than follow.
bool fill_edge_written(const uint8_t* edge) {
  const int16_t k = qor::ld_i16(edge);
  return k == 2 || k == 3 || k == 4;
}

void PKD_FILL_PUTS(uint8_t* dbcb, const fill_rec& r, int16_t pcount, int32_t& rtn) {
  PKD_PUT(16, rtn);
  fill_attrs(dbcb, r, rtn);
  put_str(rtn, 100, "AcDbHatch");
  COORD_PUT(10, 20, 0.0, 0.0, rtn);
  // With group 230 this is the extrusion direction (0, 0, 1), so the hatch lies in the xy plane.
  COORD_PUT(210, 220, 0.0, 0.0, rtn);
  put_str(rtn, 230, "1.0");
  put_str(rtn, 2, "SOLID");
  put_int(rtn, 70, 1);
  put_int(rtn, 71, 1);
  // One boundary path follows, and group 93 tells a reader how many edges to take for it, so
  // pcount calls of PKD_FILL_PUTM must come next.
  put_int(rtn, 91, 1);
  put_int(rtn, 92, 1);
  put_int(rtn, 93, pcount);
}

void PKD_FILL_PUTM(uint8_t* dbcb, const fill_rec& r, const uint8_t* edge, int32_t& rtn) {
  switch (qor::ld_i16(edge)) {
    case 2: {
      double xs = at(edge, 0), ys = at(edge, 1), xe = at(edge, 2), ye = at(edge, 3);
      trans(dbcb, r, xs, ys);
      trans(dbcb, r, xe, ye);
      put_int(rtn, 72, 1);
      COORD_PUT(10, 20, xs, ys, rtn);
      COORD_PUT(11, 21, xe, ye, rtn);
      break;
    }
    case 3: {
      double xs = at(edge, 0), ys = at(edge, 1), xt = at(edge, 2), yt = at(edge, 3), xe = at(edge, 4),
             ye = at(edge, 5);
      // The points are moved before the arc is worked out, so centre, radius and sense come from
      // the moved points; a view that mirrors also turns the sense.
      trans(dbcb, r, xs, ys);
      trans(dbcb, r, xt, yt);
      trans(dbcb, r, xe, ye);
      double xc, yc, rad, as, ae;
      // Where the three points give no centre, the edge becomes a straight line from start to end.
      // It is still one edge, so the count in group 93 holds.
      if (!arc_cal(xs, ys, xt, yt, xe, ye, xc, yc, rad, as, ae)) {
        put_int(rtn, 72, 1);
        COORD_PUT(10, 20, xs, ys, rtn);
        COORD_PUT(11, 21, xe, ye, rtn);
        break;
      }
      int sign = TRIANGLE_SIGN(xs, ys, xt, yt, xe, ye) == 1 ? 1 : 0;
      // A clockwise arc from 90 to 0 degrees becomes 270 to 360 here and goes out with 0 in group
      // 73.
      if (sign == 0) {
        // A clockwise edge: the angles as the mirrored arc sees them.
        as = std::fabs(as - kTwoPi);
        ae = std::fabs(ae - kTwoPi);
      }
      while (ae < as) ae += kTwoPi;
      // The end angle has been raised by full turns until it is not below the start: a
      // counter-clockwise arc from 270 to 90 degrees is written as 270 to 450.
      put_int(rtn, 72, 2);
      COORD_PUT(10, 20, xc, yc, rtn);
      put_real(rtn, 40, rad);
      put_real(rtn, 50, RAD_TO_DEG(as));
      put_real(rtn, 51, RAD_TO_DEG(ae));
      put_int(rtn, 73, sign);
      break;
    }
    case 4: {
      double x = at(edge, 0), y = at(edge, 1), rad = at(edge, 2);
      trans(dbcb, r, x, y);
      if (coord_transforming()) LENGTH_TRANS(dbcb, r.layno, r.vfno, rad);
      // A circle goes out as an arc edge over the full turn from 0 to 360 degrees.
      put_int(rtn, 72, 2);
      COORD_PUT(10, 20, x, y, rtn);
      put_real(rtn, 40, rad);
      put_real(rtn, 50, 0.0);
      put_real(rtn, 51, 360.0);
      put_int(rtn, 73, 1);
      break;
    }
    default: break;
  }
}

void PKD_FILL_PUTE(uint8_t*, int32_t& rtn) {
  put_int(rtn, 97, 0);
  put_int(rtn, 75, 0);
  put_int(rtn, 76, 1);
  // Announces one seed point, so the coordinate pair below has to follow.
  put_int(rtn, 98, 1);
  COORD_PUT(10, 20, 0.0, 0.0, rtn);
}

void PKD_FILL_PUTS_SOLID(uint8_t*, int32_t&) { g_solid_count = 0; }

void PKD_FILL_PUTM_SOLID(uint8_t* dbcb, const fill_rec& r, double x, double y, int32_t&) {
  // Tested before the store, so a fifth corner does not run past the end of g_solid.
  if (g_solid_count >= 4) return;
  trans(dbcb, r, x, y);
  g_solid[g_solid_count++] = {x, y};
}

void PKD_FILL_PUTE_SOLID(uint8_t* dbcb, const fill_rec& r, int32_t& rtn) {
  put_str(rtn, 0, "SOLID");
  if (r13()) {
    HANDLENOPUT(rtn);
    put_str(rtn, 100, "AcDbEntity");
  }
  fill_attrs(dbcb, r, rtn);
  if (r13()) put_str(rtn, 100, "AcDbTrace");
  Corner c[4] = {g_solid[0], g_solid[1], g_solid[2], g_solid[3]};
  if (g_solid_count == 3) c[3] = c[2];
  // A SOLID takes its last two corners crosswise. The square (0,0), (1,0), (1,1), (0,1) is written
  // (0,0), (1,0), (0,1), (1,1); in ring order it would be drawn as a bow tie.
  std::swap(c[2], c[3]);
  for (int i = 0; i < 4; ++i) COORD_PUT(10 + i, 20 + i, c[i].x, c[i].y, rtn);
}

// R serves as the line width, and the two vertices lie R / 2 either side of the centre. With R = 4
// about (0, 0) they are (-2, 0) and (2, 0): the line runs on a circle of radius 2 and, being 4
// wide, covers everything from the centre out to 4. Only the centre and R are moved, as the
// vertices are worked out from the moved values.
void PKD_FILL_PUT_DOT(uint8_t* dbcb, const fill_rec& r, double x, double y, double R, int32_t& rtn) {
  trans(dbcb, r, x, y);
  if (coord_transforming()) LENGTH_TRANS(dbcb, r.layno, r.vfno, R);
  PKD_PUT(6, rtn);
  if (GETDXFVERSION() >= kAC1014) {
    fill_attrs(dbcb, r, rtn);
    put_str(rtn, 100, "AcDbPolyline");
    put_int(rtn, 90, 2);
    put_int(rtn, 70, 1);
    put_real(rtn, 43, R);
    for (double vx : {x - R / 2, x + R / 2}) {
      COORD_PUT(10, 20, vx, y, rtn);
      // A bulge of 1 makes the segment a half circle; two of them close the ring.
      put_real(rtn, 42, 1.0);
    }
    return;
  }
  LAYNO_PUT(dbcb, r.layno, rtn);
  CLASSSEPPUT(6, rtn);
  PENNO_PUT(false, r.inkno, rtn);
  LNO_PUT(r.ltype, rtn);
  // Says that VERTEX entities follow; the SEQEND below ends their run.
  put_int(rtn, 66, 1);
  COORD_PUT(10, 20, 0.0, 0.0, rtn);
  put_int(rtn, 70, 1);
  put_real(rtn, 40, R);
  put_real(rtn, 41, R);
  for (double vx : {x - R / 2, x + R / 2}) {
    PKD_PUT(PKD_VERTEX, rtn);
    LAYNO_PUT(dbcb, r.layno, rtn);
    CLASSSEPPUT(PKD_VERTEX, rtn);
    COORD_PUT(10, 20, vx, y, rtn);
    put_real(rtn, 42, 1.0);
  }
  put_str(rtn, 0, "SEQEND");
  HANDLENOPUT(rtn);
  CLASSSEPPUT(0, rtn);
}

bool write_fill_entity(uint8_t* dbcb, const fill_rec& r, int32_t& rtn) {
  // Returns before the first DB_GET, so the cursor has not moved.
  if (GETDXFVERSION() < kAC1014) return false;
  std::vector<uint8_t> edges;
  uint8_t rec[kFillEdgeSize];
  bool first = true;
  int32_t count = 0;
  while (DB_GET(dbcb, rec, kFillEdgeSize) == 0) {
    if (first) {  // the first record is no edge
      first = false;
      continue;
    }
    // Group 93 counts only the edges that are written.
    if (!fill_edge_written(rec)) continue;
    edges.insert(edges.end(), rec, rec + kFillEdgeSize);
    ++count;
  }
  // The count is handed on as int16_t, where 32768 would turn negative. Nothing has been written
  // yet, so a fill with too many edges is left out whole and not cut short.
  if (count == 0 || count > 32767) return false;
  PKD_FILL_PUTS(dbcb, r, int16_t(count), rtn);
  for (int32_t i = 0; i < count; ++i) PKD_FILL_PUTM(dbcb, r, edges.data() + size_t(i) * kFillEdgeSize, rtn);
  PKD_FILL_PUTE(dbcb, rtn);
  return true;
}

}  // namespace cnvrtr::dxfout
