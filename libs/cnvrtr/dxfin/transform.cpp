/*
 * Holds three independent process-wide transforms, for the drawing, the insert and the object
 * axes, and applies them to values in place. No function here chains one transform into another,
 * so the caller sets each state first and applies them in the right order. Most lengths and angles
 * are found by transforming sample points and measuring the result. A state stays in force until
 * it is set again or, for the object axes, switched off.
 */
#include "dxfin/transform.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin {
namespace {

struct Drawing {
  int32_t mode = 0;
  int16_t layno = 0;
  double scale = 1.0, dx = 0.0, dy = 0.0;
};
struct Insert {
  double bx = 0, by = 0, bz = 0, ix = 0, iy = 0, iz = 0, sx = 1, sy = 1, sz = 1, rot = 0;
};
struct Object {
  double ax[3] = {0, 0, 0}, ay[3] = {0, 0, 0}, n[3] = {0, 0, 0};
  bool on = false;
};

Drawing g_draw;
Insert g_ins;
Object g_ocs;

constexpr double kOcsZero = 1e-5;
constexpr double kArbitraryAxis = 1.0 / 64.0;

void cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

void unit(double v[3]) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len > kOcsZero) {
    for (int i = 0; i < 3; ++i) v[i] /= len;
  }
}

}  // namespace

// `layno` matters in mode 1 only, but `scale` matters in both modes, because COORD_TRANS_SCALE_GET
// returns it whatever the mode is.
void COORD_TRANS_SET(int32_t mode, int16_t layno, double scale, double dx, double dy) {
  g_draw = Drawing{mode, layno, scale, dx, dy};
}

void COORD_TRANS_POINT(uint8_t* dbcb, double& x, double& y) {
  if (g_draw.mode == 1) {
    double X = x, Y = y;
    TRNEP(dbcb, g_draw.layno, x, y, &X, &Y);
    x = X;
    y = Y;
  } else {
    // The offset is in DXF units and is added before scaling: x 10 with dx 5 and scale 2 gives 30,
    // not 25.
    x = (x + g_draw.dx) * g_draw.scale;
    y = (y + g_draw.dy) * g_draw.scale;
  }
}

void COORD_TRANS_LENGTH(uint8_t* dbcb, double& len) {
  if (g_draw.mode == 1) {
    double x0 = 0, y0 = 0, x1 = len, y1 = 0;
    COORD_TRANS_POINT(dbcb, x0, y0);
    COORD_TRANS_POINT(dbcb, x1, y1);
    len = std::hypot(x1 - x0, y1 - y0);
  } else {
    len *= g_draw.scale;
  }
}

void COORD_TRANS_ANGLE(uint8_t* dbcb, double& ang) {
  double x0 = 0, y0 = 0, x1 = std::cos(ang), y1 = std::sin(ang);
  COORD_TRANS_POINT(dbcb, x0, y0);
  COORD_TRANS_POINT(dbcb, x1, y1);
  cnvgeom::GM_LANG(x0, y0, x1, y1, ang);
}

double COORD_TRANS_SCALE_GET() { return g_draw.scale; }

void INSERT_TRANS_SET(double bx, double by, double bz, double ix, double iy, double iz, double sx, double sy,
                      double sz, double rot) {
  g_ins = Insert{bx, by, bz, ix, iy, iz, sx, sy, sz, rot};
}

// Scales about the base point, moves to the insertion point, then rotates about that point. With
// base 1, insertion 10 and scale 2, x 3 becomes 14 before the rotation; z is not rotated.
void INSERT_TRANS_POINT3(double& x, double& y, double& z) {
  x = g_ins.ix + (x - g_ins.bx) * g_ins.sx;
  y = g_ins.iy + (y - g_ins.by) * g_ins.sy;
  z = g_ins.iz + (z - g_ins.bz) * g_ins.sz;
  cnvgeom::GM_PLOT(g_ins.ix, g_ins.iy, x, y, g_ins.rot);
}

void INSERT_TRANS_POINT(double& x, double& y) {
  double z = 0.0;
  INSERT_TRANS_POINT3(x, y, z);
}

// Measures along the block's x axis, so only sx counts: length 3 with sx -2 and sy 5 gives 6.
void INSERT_TRANS_LENGTH(double& len) {
  double x0 = 0, y0 = 0, x1 = len, y1 = 0;
  INSERT_TRANS_POINT(x0, y0);
  INSERT_TRANS_POINT(x1, y1);
  len = std::hypot(x1 - x0, y1 - y0);
}

void INSERT_TRANS_ANGLE(double& ang) {
  const double pi = cnvgeom::kGeoPi;
  double a = ang / 180.0 * pi;
  const double c = std::cos(a), s = std::sin(a);
  const double cr = std::cos(g_ins.rot), sr = std::sin(g_ins.rot);
  const double dx = g_ins.sx * (c * cr - s * sr);
  const double dy = g_ins.sy * (c * sr + s * cr);
  a = cnvgeom::GM_ATN2(dy, dx);
  // The scales were applied after the rotation, so a mirror has also reversed the rotation; adding
  // it twice restores it. With sx -1, sy 1, rotation 30 and angle 10, the mirrored 40 is 140, and
  // 60 more gives 200, which is 180 - 10 + 30.
  if (g_ins.sx * g_ins.sy < 0) a += 2.0 * g_ins.rot;
  // Keeps the loops below short for a huge angle; a value that is not finite skips them, as an
  // infinite one would never leave.
  if (std::isfinite(a) && std::fabs(a) > 4.0 * pi) a = std::fmod(a, 2.0 * pi);  // a rotation of many turns
  if (std::isfinite(a)) {
    while (a > 2.0 * pi) a -= 2.0 * pi;
    while (a < 0.0) a += 2.0 * pi;
  }
  ang = a / pi * 180.0;
}

void OCS_TRANS_INIT() { g_ocs = Object{}; }

void OCS_TRANS_OFF() { g_ocs.on = false; }

void OCS_TRANS_SET(double nx, double ny, double nz) {
  if (std::fabs(nx) < kOcsZero && std::fabs(ny) < kOcsZero && std::fabs(nz) < kOcsZero) return;
  const double n[3] = {nx, ny, nz};
  static constexpr double wy[3] = {0, 1, 0}, wz[3] = {0, 0, 1};
  double ax[3], ay[3];
  // Near the z axis, wz and n are almost parallel and their cross product nearly vanishes, so wy
  // is used instead. For n (0, 0, -1) this gives ax (-1, 0, 0) and ay (0, 1, 0), so point (3, 4)
  // maps to (-3, 4).
  if (std::fabs(nx) < kArbitraryAxis && std::fabs(ny) < kArbitraryAxis) {
    cross(wy, n, ax);
  } else {
    cross(wz, n, ax);
  }
  cross(n, ax, ay);
  unit(ax);
  unit(ay);
  for (int i = 0; i < 3; ++i) {
    g_ocs.ax[i] = ax[i];
    g_ocs.ay[i] = ay[i];
    // The normal is stored as given, without scaling to length 1, so its length multiplies z in
    // OCS_TO_WCS.
    g_ocs.n[i] = n[i];
  }
  g_ocs.on = true;
}

void OCS_TO_WCS(double& x, double& y, double z) {
  if (!g_ocs.on) return;
  const double wx = g_ocs.ax[0] * x + g_ocs.ay[0] * y + g_ocs.n[0] * z;
  const double wy = g_ocs.ax[1] * x + g_ocs.ay[1] * y + g_ocs.n[1] * z;
  x = wx;
  y = wy;
}

bool OCS_TRANS_ON() { return g_ocs.on; }

void OCS_MATRIX_GET(double m[9]) {
  for (int i = 0; i < 3; ++i) {
    m[i] = g_ocs.ax[i];
    m[3 + i] = g_ocs.ay[i];
    m[6 + i] = g_ocs.n[i];
  }
}

}  // namespace cnvrtr::dxfin
