// Frame modes, mode-aware trigonometry and the transform records of the
// plane geometry.
//
// Mode 1 is the standard frame (angles turn from +X towards +Y); 0 and 2 are
// mirrored frames (towards -Y); 3 is a polar pair (distance, angle). The
// current mode is the top of a small process-wide stack.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

namespace y4appkit {
namespace {

constexpr int kMaxLevel = 10;

uint8_t g_level = 0;
uint8_t g_modes[kMaxLevel + 1] = {};
uint8_t g_kind[16] = {};  // kind by source mode * 4 + target mode; zeros until FASTMTRX

uint8_t kind_of(uint8_t src, uint8_t dst) {
  if (src > 3 || dst > 3) return 0;
  return g_kind[src * 4 + dst];
}

// The transform record as plain values (the record itself is packed).
struct Mtrx {
  uint8_t src, dst;
  double ox, oy, ang;
  uint8_t kind;
  double m11, m12, m21, m22;
};

Mtrx load(const MTRX_REC* r) {
  return {r->src_mode, r->dst_mode, r->org_x, r->org_y, r->ang, r->kind,
          r->m11,      r->m12,      r->m21,   r->m22};
}

void store(MTRX_REC* r, const Mtrx& m) {
  r->src_mode = m.src;
  r->dst_mode = m.dst;
  r->org_x = m.ox;
  r->org_y = m.oy;
  r->ang = m.ang;
  r->kind = m.kind;
  r->m11 = m.m11;
  r->m12 = m.m12;
  r->m21 = m.m21;
  r->m22 = m.m22;
}

void vector(const Mtrx& m, double& a, double& b) {
  switch (m.kind) {
    case 1: {
      const double na = m.m11 * a + m.m12 * b;
      const double nb = m.m21 * a + m.m22 * b;
      a = na;
      b = nb;
      break;
    }
    case 2: {
      PUSH_CRD(m.src);
      const double na = std::sqrt(a * a + b * b);
      const double nb = m.ang - ATAN2(a, b);
      POP_CRD();
      a = na;
      b = nb;
      break;
    }
    case 3: {
      PUSH_CRD(m.dst);
      const double t = ANG_ADD(-m.ang, b);
      const double na = COS2(t) * a;
      const double nb = SIN2(t) * a;
      POP_CRD();
      a = na;
      b = nb;
      break;
    }
    case 4: b = ANG_ADD(-m.ang, b); break;
    default: break;
  }
}

// Inverse of a record. A linear map without inverse (determinant 0) has
// none to give: the record becomes "no transform" instead of one full of
// infinities.
void inverse(Mtrx& m) {
  if (m.kind == 0) return;
  vector(m, m.ox, m.oy);
  if (m.dst != 3) {
    m.ox = -m.ox;
    m.oy = -m.oy;
  } else {
    m.oy = kTwoPi - m.oy;
  }
  m.ang = kTwoPi - m.ang;
  const uint8_t s = m.src;
  m.src = m.dst;
  m.dst = s;
  m.kind = kind_of(m.src, m.dst);
  if (m.kind == 1) {
    const double det = m.m11 * m.m22 - m.m12 * m.m21;
    if (det == 0 || !std::isfinite(det)) {
      m.kind = 0;
      return;
    }
    const double o11 = m.m11;
    m.m11 = m.m22 / det;
    m.m22 = o11 / det;
    m.m12 = -m.m12 / det;
    m.m21 = -m.m21 / det;
  }
}

}  // namespace

uint8_t current_mode() { return g_modes[g_level]; }
uint8_t current_level() { return g_level; }

void map_back(const MTRX_REC& rec, double& x, double& y) {
  MTRX_REC inv = rec;
  CHG_INVERSE(&inv);
  CHG_COORD(&inv, &x, &y);
}

}  // namespace y4appkit

using namespace y4appkit;

extern "C" {

void FASTMTRX(void) {
  g_level = 0;
  g_modes[0] = 1;
  for (int s = 0; s < 4; ++s)
    for (int d = 0; d < 4; ++d)
      g_kind[s * 4 + d] = static_cast<uint8_t>((s == 3 ? 3 : 1) + (d == 3 ? 1 : 0));
}

void MTRX_INIT(void) {
  g_level = 0;
  g_modes[0] = 0;
}

void PUSH_CRD(uint8_t mode) {
  if (g_level >= kMaxLevel) return;
  ++g_level;
  g_modes[g_level] = mode;
}

void POP_CRD(void) {
  if (g_level > 0) --g_level;
}

double ANG_ADD(double a, double b) {
  if (a < 0) a = a + kTwoPi;
  if (b < 0) b = b + kTwoPi;
  double s = a + b;
  if (s >= kTwoPi) s = s - kTwoPi;
  return s;
}

double SIN2(double angle) { return current_mode() == 1 ? std::sin(angle) : std::sin(-angle); }
double COS2(double angle) { return current_mode() == 1 ? std::cos(angle) : std::cos(-angle); }

double ATAN2(double dx, double dy) {
  double t;
  if (dx == 0) {
    t = dy > 0 ? kHalfPi : kThreeHalfPi;
  } else {
    t = std::atan(dy / dx);
    if (dx < 0)
      t = t + kPi;
    else if (dy < 0)
      t = t + kTwoPi;
  }
  if (current_mode() != 1) t = kTwoPi - t;
  return t;
}

// Vector of the given length from point 1 towards point 2. For equal points
// (or a distance too small to divide by) the vector is (0, 0).
void VECPOINT(double* x1, double* y1, double* x2, double* y2, double* length, double* dx,
              double* dy, uint8_t* same) {
  *same = (*x1 == *x2 && *y1 == *y2) ? 1 : 0;
  const double ex = *x2 - *x1, ey = *y2 - *y1;
  const double l = std::sqrt(ex * ex + ey * ey);
  if (l == 0) {
    *dx = 0;
    *dy = 0;
    return;
  }
  *dx = ex * (*length / l);
  *dy = ey * (*length / l);
}

// Builds a transform record. A scale of 0 in a used place makes no map that
// can be applied or inverted: the record then gets kind 0 (no transform).
void CHG_MATRIX(uint8_t src_mode, uint8_t dst_mode, uint8_t direction, double ox, double oy,
                double angle, uint8_t scale_kind, double s1, double s2, MTRX_REC* rec) {
  Mtrx m{};
  m.ox = ox;
  m.oy = oy;
  m.ang = angle;
  if (direction == 1) {
    m.src = dst_mode;
    m.dst = src_mode;
    s1 = 1.0 / s1;
    s2 = 1.0 / s2;
    if (scale_kind == 0)
      scale_kind = 1;
    else if (scale_kind == 1)
      scale_kind = 0;
  } else {
    m.src = src_mode;
    m.dst = dst_mode;
  }
  m.kind = kind_of(m.src, m.dst);
  if (m.kind == 1) {
    PUSH_CRD(m.src);
    const double s = SIN2(angle);
    const double c = COS2(angle);
    POP_CRD();
    m.m11 = c;
    m.m12 = s;
    if ((m.src == 1) != (m.dst == 1)) {
      m.m21 = s;
      m.m22 = -c;
    } else {
      m.m21 = -s;
      m.m22 = c;
    }
    const bool scaled = scale_kind == 0 || scale_kind == 1;
    const bool usable = std::isfinite(s1) && std::isfinite(s2) && s1 != 0 && s2 != 0;
    if (scaled && !usable) {
      m.kind = 0;
    } else if (scale_kind == 0) {
      m.m11 = m.m11 / s1;
      m.m21 = m.m21 / s1;
      m.m12 = m.m12 / s2;
      m.m22 = m.m22 / s2;
    } else if (scale_kind == 1) {
      m.m11 = m.m11 / s1;
      m.m12 = m.m12 / s1;
      m.m21 = m.m21 / s2;
      m.m22 = m.m22 / s2;
    }
  }
  if (direction == 1) inverse(m);
  store(rec, m);
}

void CHG_VECTOR(MTRX_REC* rec, double* a, double* b) {
  const Mtrx m = load(rec);
  vector(m, *a, *b);
}

void CHG_COORD(MTRX_REC* rec, double* x, double* y) {
  const Mtrx m = load(rec);
  if (m.kind == 0) return;
  double rx, ry;
  if (m.src != 3)
    VECTOR_ADD(0, *x, *y, -m.ox, -m.oy, &rx, &ry);
  else
    VECTOR_ADD(3, *x, *y, m.ox, kTwoPi - m.oy, &rx, &ry);
  vector(m, rx, ry);
  *x = rx;
  *y = ry;
}

double CHG_ANGLE(const MTRX_REC* rec, const double* angle) {
  const Mtrx m = load(rec);
  if (m.kind == 0) return *angle;
  if (m.src == 3) return ANG_ADD(*angle, m.ang);
  PUSH_CRD(m.src);
  double c = COS2(*angle);
  double s = SIN2(*angle);
  vector(m, c, s);
  POP_CRD();
  PUSH_CRD(m.dst);
  const double r = ATAN2(c, s);
  POP_CRD();
  return r;
}

void CHG_INVERSE(MTRX_REC* rec) {
  Mtrx m = load(rec);
  inverse(m);
  store(rec, m);
}

void CHG_MALT(const MTRX_REC* first, MTRX_REC* second) {
  const Mtrx f = load(first);
  Mtrx s = load(second);
  if (f.kind == 0) return;
  if (s.kind == 0) {
    store(second, f);
    return;
  }
  if (f.dst != s.src) return;
  const double ang = ANG_ADD(f.ang, s.ang);
  Mtrx inv = f;
  inverse(inv);
  double ox = s.ox, oy = s.oy;
  vector(inv, ox, oy);
  double nx, ny;
  VECTOR_ADD(f.src, f.ox, f.oy, ox, oy, &nx, &ny);
  s.ox = nx;
  s.oy = ny;
  s.ang = ang;
  if (f.kind == 1 && s.kind == 1) {
    const double a11 = s.m11 * f.m11 + s.m12 * f.m21;
    const double a12 = s.m11 * f.m12 + s.m12 * f.m22;
    const double a21 = s.m21 * f.m11 + s.m22 * f.m21;
    const double a22 = s.m21 * f.m12 + s.m22 * f.m22;
    s.m11 = a11;
    s.m12 = a12;
    s.m21 = a21;
    s.m22 = a22;
  }
  s.src = f.src;
  s.kind = kind_of(s.src, s.dst);
  store(second, s);
}

void VECTOR_ADD(uint8_t kind, double x, double y, double dx, double dy, double* rx, double* ry) {
  if (kind != 3) {
    *rx = x + dx;
    *ry = y + dy;
    return;
  }
  const double u = std::cos(y) * x + std::cos(dy) * dx;
  const double v = std::sin(y) * x + std::sin(dy) * dx;
  PUSH_CRD(1);
  *rx = std::sqrt(u * u + v * v);
  *ry = ATAN2(u, v);
  POP_CRD();
}

}  // extern "C"
