// Boundary segments: lines, arcs and clothoids.
#include "sima/segments.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "sima/geometry.h"
#include "y4appkit/figures.h"
#include "y4appkit/records.h"
#include "y4fdbman/y4fdbman.h"

namespace sima {

namespace {
// Stores a side between two coordinate records as a line, arc or clothoid, reusing a record that
// already joins the same points. A negative segment number means the stored record runs against
// the requested direction, and radii, ends and sides are turned to match it. SLINE_MAKE finds an
// arc's centre by crossing two circles and choosing a side; QLINE_MAKE leaves the sign of the
// clothoid parameter to KLOS_PARA_CALC.
constexpr double kZero = 1e-5;
int32_t mag(int32_t v) { return v < 0 ? -v : v; }
}  // namespace

int32_t find_segment(uint8_t* fdb, int32_t p, int32_t q, bool arcs) {
  p = mag(p);
  q = mag(q);
  int32_t line = 0;
  for (FDB_SRCSLN_COD(fdb, 0, p, &line); line != 0; FDB_SRCSLN_COD(fdb, line, p, &line)) {
    SLN_REC r{};
    FDB_SLNREP(fdb, line, &r);
    // Without arcs only kind 0 qualifies; with arcs a straight line does too, and SLINE_MAKE can
    // turn it into an arc.
    if (FDB_RTN(fdb) != 0 || r.kind > (arcs ? 1 : 0)) continue;
    if (mag(r.p1) == p && mag(r.p2) == q) return line;
    if (mag(r.p1) == q && mag(r.p2) == p) return -line;
  }
  return 0;
}

// Turns the point into axes with origin x0, y0: u runs along theta and v across it, so the sign of
// v tells the side.
void ZROT(double theta, double x0, double y0, double x, double y, double& u, double& v) {
  u = (x - x0) * std::cos(theta) + (y - y0) * std::sin(theta);
  v = -(x - x0) * std::sin(theta) + (y - y0) * std::cos(theta);
}

void LINE_LR_CHOICE(const COD_REC& p, const COD_REC& q, int side, double& x2, double& y2,
                    double x1, double y1) {
  double theta = ATAN0(q.x - p.x, q.y - p.y);
  double u1, v1, u2, v2;
  ZROT(theta, p.x, p.y, x1, y1, u1, v1);
  ZROT(theta, p.x, p.y, x2, y2, u2, v2);
  // For p (0,0), q (6,0) and candidates (3,4) and (3,-4), v is 4 and -4: side 0 takes (3,4), any
  // other side (3,-4).
  bool take_first = side == 0 ? v1 > v2 : v1 < v2;
  if (take_first) {
    x2 = x1;
    y2 = y1;
  }
}

void SLINE_MAKE(uint8_t* fdb, bool radius_definition, int32_t p, int32_t q, bool arc,
                const ShapeEntry& shape, int32_t& segment) {
  // A straight side (a triangle's, or a side without an arc) never takes an
  // arc between the same points: that arc stays the boundary it is.
  int32_t found = find_segment(fdb, p, q, arc);
  SLN_REC rec{};
  if (found != 0) {
    FDB_SLNREP(fdb, mag(found), &rec);
    if (FDB_RTN(fdb) != 0) found = 0;
  }
  if (found == 0) {
    rec = SLN_REC{};
    rec.p1 = p;
    rec.p2 = q;
  }
  double r = 0;
  int32_t centre = 0;
  if (arc) {
    r = -shape.radius;
    // Taken before kind is reset below, so that an existing arc has its centre coordinate changed
    // in place instead of gaining another.
    centre = rec.kind == 0 ? 0 : mag(rec.p3);
  }
  // The side counts as straight until a centre is found; a failed read or a chord longer than the
  // diameter leaves it so.
  rec.kind = 0;
  if (arc && std::fabs(r) > kZero) {
    int32_t a = p, b = q;
    // Swapping the ends mirrors left and right, and the changed sign of r flips the side chosen
    // below, so the centre stays on the same side of the ground.
    if (found < 0) {
      r = -r;
      std::swap(a, b);
    }
    COD_REC ca{}, cb{};
    FDB_CODREP(fdb, a, &ca);
    bool read = FDB_RTN(fdb) == 0;
    FDB_CODREP(fdb, b, &cb);
    read = read && FDB_RTN(fdb) == 0;
    int count = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (read && CRCCROSS(ca.x, ca.y, std::fabs(r), cb.x, cb.y, std::fabs(r), count, x1, y1, x2,
                         y2)) {
      if (count == 2) {
        int side = r > kZero ? (shape.side == 0 ? 0 : 1) : (shape.side == 0 ? 1 : 0);
        LINE_LR_CHOICE(ca, cb, side, x2, y2, x1, y1);
      } else {
        // One crossing (the chord is the diameter): it is the centre.
        x2 = x1;
        y2 = y1;
      }
      COD_REC c{};
      c.x = x2;
      c.y = y2;
      if (centre == 0)
        FDB_CODADD(fdb, &centre, &c);
      else
        FDB_CODCHG(fdb, centre, &c);
      // The sign of p3 carries the sign of r; readers of the centre number take its magnitude.
      rec.p3 = r < 0 ? -centre : centre;
      rec.kind = 1;
    }
  }
  if (rec.kind == 0) rec.p3 = 0;
  if (found != 0) {
    FDB_SLNCHG(fdb, mag(found), &rec);
    segment = found;
  } else {
    FDB_SLNADD(fdb, &segment, &rec);
  }
  if (radius_definition && rec.kind == 1) FDB_ARCRDEF(fdb, mag(segment), r);
}

int KLOS_PARA_CALC(double& a, double start_radius, double end_radius) {
  a = std::fabs(a);
  // Radii below kZero count as zero. The parameter turns negative when the end radius is zero or
  // exceeds a nonzero start radius: 50 to 0 and 50 to 100 give -1, 0 to 50 gives 1.
  if (std::fabs(end_radius) < kZero ||
      (std::fabs(start_radius) > kZero && std::fabs(end_radius) > kZero &&
       std::fabs(end_radius) > std::fabs(start_radius)))
    a = -a;
  return a < 0 ? -1 : 1;
}

void QLINE_MAKE(uint8_t* fdb, int32_t p, int32_t q, const ShapeEntry& shape, int32_t& segment) {
  int32_t found = 0;
  FDB_SRCQLN_2CD(fdb, p, q, &found);
  QLN_REC rec{};
  if (found != 0) {
    FDB_QLNREP(fdb, found, &rec);
    if (FDB_RTN(fdb) != 0)
      found = 0;
    else if (mag(rec.p1) == mag(q) && mag(rec.p2) == mag(p))
      found = -found;
  }
  if (found == 0) {
    rec = QLN_REC{};
    rec.kind = 1;
    rec.p1 = p;
    rec.p2 = q;
  }
  rec.A = std::fabs(shape.a);
  rec.w1 = 0;
  rec.w2 = 0;
  // Radii 100 and 0 are stored as -100 and 0 going forward, but as 0 and 100 on a reversed record,
  // whose parameter then gets the opposite sign.
  if (found < 0) {
    rec.r1 = shape.r2;
    rec.r2 = shape.r1;
  } else {
    rec.r1 = -shape.r1;
    rec.r2 = -shape.r2;
  }
  double a = rec.A;
  KLOS_PARA_CALC(a, rec.r1, rec.r2);
  rec.A = a;
  if (found != 0) {
    FDB_QLNCHG(fdb, mag(found), &rec);
    segment = found;
  } else {
    FDB_QLNADD(fdb, &segment, &rec);
  }
}

}  // namespace sima
