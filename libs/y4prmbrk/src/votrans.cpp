// VOTRANS: placement transforms of the breakdown and element reading
// through them.
#include "votrans.h"

#include <cmath>

#include "internal.h"
#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace y4prmbrk {

namespace {

// Keeps a module-wide stack of placement levels and one composite of them, and carries points,
// lengths, angles, text frames and element records through that composite. Pushing or popping a
// level rebuilds the composite from the whole stack, so a reading depends on the last VO_TRANSINIT
// or VO_TRANSTERM, and the two must be paired. VO_TRANSPRMREP reads an element's head and fixed
// data; VO_TRANSPRMREPUNLNG then goes on from the cursor position it leaves, one repeated part per
// call.
constexpr double kTwoPi = 6.283185307179587;
constexpr double kTol = 0.00001;

// Maps a point by x' = m11*x + m12*y + tx and y' = m21*x + m22*y + ty. The rotation is kept beside
// the matrix as a plain angle, and the defaults are the identity.
struct Level {
  double angle = 0;
  bool nonuniform = false;
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, tx = 0, ty = 0;
};

Level g_level[kTransDepthMax + 1];  // 1 .. depth
int g_depth = 0;
// Stale at depth 0, since remake_form returns early there; its readers test g_depth first.
Level g_comp;

// Starts with the innermost level and multiplies each outer one on from the left, so a point
// passes through the inner placement first. With an outer level of scale 2 at (10, 0) and an inner
// one of scale 1 at (1, 0), tx becomes 2*1 + 10 = 12.
void remake_form() {
  if (g_depth == 0) return;
  Level c = g_level[g_depth];
  for (int k = g_depth - 1; k >= 1; --k) {
    const Level& l = g_level[k];
    Level n;
    n.angle = c.angle + l.angle;
    // One level with unequal scales marks the composite, even if another level evens them out.
    n.nonuniform = c.nonuniform || l.nonuniform;
    n.m11 = l.m11 * c.m11 + l.m12 * c.m21;
    n.m12 = l.m11 * c.m12 + l.m12 * c.m22;
    n.m21 = l.m21 * c.m11 + l.m22 * c.m21;
    n.m22 = l.m21 * c.m12 + l.m22 * c.m22;
    n.tx = l.m11 * c.tx + l.m12 * c.ty + l.tx;
    n.ty = l.m21 * c.tx + l.m22 * c.ty + l.ty;
    c = n;
  }
  g_comp = c;
}

void tpoint(uint8_t* rec, int at) {
  double x = qor::ld_f64(rec + at), y = qor::ld_f64(rec + at + 8);
  VO_TRANSCOORD(x, y);
  qor::st_f64(rec + at, x);
  qor::st_f64(rec + at + 8, y);
}
void tlength(uint8_t* rec, int at) {
  double l = qor::ld_f64(rec + at);
  VO_TRANSLENGTH(l);
  qor::st_f64(rec + at, l);
}
void tangle(uint8_t* rec, int at) {
  double a = qor::ld_f64(rec + at);
  VO_TRANSANGLE(a);
  qor::st_f64(rec + at, a);
}

}  // namespace

bool VO_TRANSINIT(double tx, double ty, double angle, double sx, double sy) {
  if (g_depth >= kTransDepthMax) return false;
  Level& l = g_level[++g_depth];
  l.angle = angle;
  l.nonuniform = std::fabs(sx - sy) >= kTol;
  // Scaling comes first, then rotation: the columns are the rotated axes times sx and sy.
  l.m11 = std::cos(angle) * sx;
  l.m12 = -std::sin(angle) * sy;
  l.m21 = std::sin(angle) * sx;
  l.m22 = std::cos(angle) * sy;
  l.tx = tx;
  l.ty = ty;
  remake_form();
  return true;
}

void VO_TRANSTERM() {
  if (g_depth > 0) --g_depth;
  remake_form();
}

int VO_TRANS_DEPTH() { return g_depth; }

int16_t VO_TRANSMODE() {
  if (g_depth == 0) return 0;
  return g_comp.nonuniform ? 2 : 1;
}

void VO_TRANSFORM(double m[6]) {
  Level id;
  const Level& c = g_depth == 0 ? id : g_comp;
  m[0] = c.m11;
  m[1] = c.m12;
  m[2] = c.m21;
  m[3] = c.m22;
  m[4] = c.tx;
  m[5] = c.ty;
}

void VO_TRANSCOORD(double& x, double& y) {
  if (g_depth == 0) return;
  // Both results are computed before either argument is overwritten, as the second still needs the
  // old x.
  double nx = g_comp.m11 * x + g_comp.m12 * y + g_comp.tx;
  double ny = g_comp.m21 * x + g_comp.m22 * y + g_comp.ty;
  x = nx;
  y = ny;
}

// Measures the image of a vector of this length along the local x axis. With one level of scales 2
// and 3, a length of 5 becomes 10 and the y scale has no part.
void VO_TRANSLENGTH(double& length) {
  if (g_depth == 0) return;
  length = std::hypot(g_comp.m11 * length, g_comp.m21 * length);
}

void VO_TRANSANGLE(double& angle) {
  if (g_depth == 0) return;
  angle += g_comp.angle;
  // Infinity would never leave the reduction loops, so non-finite angles return as they are.
  if (!std::isfinite(angle)) return;
  while (angle < 0) angle += kTwoPi;
  while (angle >= kTwoPi) angle -= kTwoPi;
}

void VO_TRANSFILLBOUND(uint8_t* rec) {
  switch (qor::ld_i16(rec)) {
    case 2: tpoint(rec, 2); tpoint(rec, 18); break;
    case 3: tpoint(rec, 2); tpoint(rec, 18); tpoint(rec, 34); break;
    case 4: tpoint(rec, 2); tlength(rec, 18); break;
    default: break;
  }
}

// Moves both points by h along the left normal of P1 to P2: (0, 0)-(10, 0) with h 2 gives (0,
// 2)-(10, 2). Coincident points have no normal, so the results equal the inputs.
void SYMB_RECT_GENERATE(double x1, double y1, double x2, double y2, double h, double& qx1, double& qy1,
                        double& qx2, double& qy2) {
  double d = std::hypot(x2 - x1, y2 - y1);
  double nx = 0, ny = 0;
  if (d > 0) {
    nx = -(y2 - y1) / d;
    ny = (x2 - x1) / d;
  }
  qx1 = x1 + h * nx;
  qy1 = y1 + h * ny;
  qx2 = x2 + h * nx;
  qy2 = y2 + h * ny;
}

// Gives q in the frame with its origin at p0 and its u axis toward p1; v is positive on the left.
// Coincident points fall back to the x axis and length 0.
void M_HENKAN(double x0, double y0, double x1, double y1, double qx, double qy, double& length, double& u,
              double& v) {
  length = std::hypot(x1 - x0, y1 - y0);
  double c = length > 0 ? (x1 - x0) / length : 1, s = length > 0 ? (y1 - y0) / length : 0;
  u = (qx - x0) * c + (qy - y0) * s;
  v = -(qx - x0) * s + (qy - y0) * c;
}

void VO_TRANSSYMB(uint8_t origin, double angle, double& x1, double& y1, double& x2, double& y2, double& height,
                  double& ratio) {
  // Equal scales keep the frame's shape, so the width ratio stays.
  if (VO_TRANSMODE() == 1) {
    VO_TRANSCOORD(x1, y1);
    VO_TRANSCOORD(x2, y2);
    VO_TRANSLENGTH(height);
    return;
  }
  bool vertical = std::fabs(std::fabs(angle) - kTwoPi / 4) <= kTol;
  double len = std::hypot(x2 - x1, y2 - y1);
  double h = vertical ? height * ratio : height;
  double qx1, qy1, qx2, qy2;
  SYMB_RECT_GENERATE(x1, y1, x2, y2, h, qx1, qy1, qx2, qy2);
  VO_TRANSCOORD(x1, y1);
  VO_TRANSCOORD(x2, y2);
  VO_TRANSCOORD(qx1, qy1);
  VO_TRANSCOORD(qx2, qy2);
  double len2 = 0, u = 0, v = 0;
  // Unequal scales can make the frame lean; v is the far side's perpendicular distance from the
  // transformed base line.
  M_HENKAN(x1, y1, x2, y2, qx1, qy1, len2, u, v);
  // A degenerate or mirrored frame (v negative) gets height 0 and ratio 1, which also keeps zero
  // divisors from the steps below. The points stay transformed.
  if (len <= kTol || h <= kTol || len2 <= kTol || v <= kTol) {
    height = 0;
    ratio = 1;
    return;
  }
  if (vertical) {
    static const uint8_t turn[9] = {2, 5, 8, 1, 4, 7, 0, 3, 6};
    // Origins above 8 would index past the table; they match neither branch below.
    if (origin <= 8) origin = turn[origin];
  }
  // Left normal of Q2 -> Q1.
  double d = std::hypot(qx1 - qx2, qy1 - qy2);
  double nx = d > 0 ? -(qy1 - qy2) / d : 0, ny = d > 0 ? (qx1 - qx2) / d : 0;
  // Makes a leaning frame upright: origins 6 to 8 hold the far side in place, 3 to 5 the middle
  // line, and the others the base points.
  if (origin >= 3 && origin <= 5) {
    double hx = (qx1 - x1) / 2, hy = (qy1 - y1) / 2;
    x1 = qx1 - hx + (v / 2) * nx;
    y1 = qy1 - hy + (v / 2) * ny;
    x2 = qx2 - hx + (v / 2) * nx;
    y2 = qy2 - hy + (v / 2) * ny;
  } else if (origin >= 6 && origin <= 8) {
    x1 = qx1 + v * nx;
    y1 = qy1 + v * ny;
    x2 = qx2 + v * nx;
    y2 = qy2 + v * ny;
  }
  if (vertical) {
    height = height * len2 / len;
    ratio = v / height;
  } else {
    height = v;
    // Scales 2 and 3 on a base of 10 with height 2 and ratio 1 give len2 20 and v 6, so the ratio
    // is (20/6)/(10/2), about 0.667; the character width 6*0.667 is the old 2 doubled.
    ratio = ratio * (len2 / v) / (len / h);
  }
}

bool VO_TRANSPRMREP(uint8_t* dbcb, int32_t number, uint8_t* rec) {
  qor::st_i16(rec, 0);
  DB_SEEK(dbcb, number);
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) != 0) return false;
  uint8_t head[8] = {};
  DB_GET(dbcb, head, 8);
  std::memcpy(rec, head, 8);
  int16_t mode = VO_TRANSMODE();
  // Kinds tested with `uni` need equal scales to keep their form. In mode 2 they come back
  // untransformed with a true answer, so the caller has to check the mode.
  bool any = mode > 0, uni = mode == 1;
  // Kinds that differ by 50 share a layout and the sign is ignored: 57 and -7 both read as 7.
  int k = qor::ld_i16(head) % 50;
  if (k < 0) k = -k;
  auto get = [&](int n) { if (n > 0) DB_GET(dbcb, rec + 8, int16_t(n)); };
  switch (k) {
    case 1: case 9: get(16); if (any) tpoint(rec, 8); break;
    case 2: get(32); if (any) { tpoint(rec, 8); tpoint(rec, 24); } break;
    case 3: get(48); if (uni) { tpoint(rec, 8); tpoint(rec, 24); tpoint(rec, 40); } break;
    case 4: get(24); if (uni) { tpoint(rec, 8); tlength(rec, 24); } break;
    case 5: get(26); if (any) { tpoint(rec, 10); tlength(rec, 26); } break;
    case 6: case 10: case 16: get(2); break;
    // Stops before offset 48 and stores 0 there. For kind 7 the text length is thus the first
    // thing the next VO_TRANSPRMREPUNLNG call reads. The fixed data stays untransformed.
    case 7: case 14: get(40); qor::st_i16(rec + 48, 0); break;
    case 8: get(26); if (any) tpoint(rec, 8); break;
    case 11: get(34); if (any) { tpoint(rec, 10); tpoint(rec, 26); } break;
    case 12: get(50); if (uni) { tpoint(rec, 10); tpoint(rec, 26); tpoint(rec, 42); } break;
    case 17: break;
    case 18:
      get(104);
      if (any) {
        tlength(rec, 8); tpoint(rec, 16); tlength(rec, 32); tlength(rec, 40);
        tpoint(rec, 48); tlength(rec, 64); tlength(rec, 72);
      }
      break;
    case 19: get(26); if (any) tpoint(rec, 8); break;
    case 25: get(47); break;
    case 26: get(57); if (uni) { tpoint(rec, 8); tlength(rec, 24); tlength(rec, 32); tangle(rec, 40); } break;
    case 27: get(9); break;
    case 28: get(32); break;
    case 29: get(22); break;
    case 30: get(41); if (uni) { tpoint(rec, 8); tlength(rec, 24); tangle(rec, 32); tangle(rec, 40); } break;
    case 31: get(43); if (uni) { tpoint(rec, 10); tlength(rec, 26); tangle(rec, 34); tangle(rec, 42); } break;
    default: qor::st_i16(rec, 0); break;
  }
  return qor::ld_i16(rec) != 0;
}

int prm_chunk_size(int16_t kind) {
  int k = kind % 50;
  if (k < 0) k = -k;
  switch (k) {
    case 6: case 10: case 27: return 16;
    // Just the int16 length; the text bytes behind it are checked once n is known.
    case 7: case 8: return 2;
    case 13: case 28: case 29: return 4;
    case 16: return 50;
    case 17: return 32;
    default: return 0;
  }
}

bool VO_TRANSPRMREPUNLNG(uint8_t* dbcb, int16_t kind, uint8_t* chunk) {
  int size = prm_chunk_size(kind);
  if (size == 0) return false;
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  if (rest < size) return false;
  DB_GET(dbcb, chunk, int16_t(size));
  int k = kind % 50;
  if (k < 0) k = -k;
  bool any = VO_TRANSMODE() > 0;
  switch (k) {
    case 6: case 10: case 27: if (any) tpoint(chunk, 0); break;
    case 17: if (any) { tpoint(chunk, 0); tangle(chunk, 16); } break;
    case 16: if (any) VO_TRANSFILLBOUND(chunk); break;
    case 7: case 8: {
      int16_t n = qor::ld_i16(chunk);
      // `rest` was taken before the length was read, hence the 2. A refusal here leaves the cursor
      // behind the length.
      if (n < 1 || n > 80 || rest - 2 < n) return false;
      chunk[2] = uint8_t(n);
      DB_GET(dbcb, chunk + 3, n);
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace y4prmbrk
