// The view-frame conversions between drawing and entity coordinates.
#include <cmath>
#include <cstring>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"
#include "y4sklacs/y4sklacs.h"

namespace {

constexpr int16_t kModeCurrentFrame = 514;  // mode information: the current view frame

// The transform of one view frame: entity origin, scales, rotation, drawing
// origin (the first seven reals of the view field).
struct Frame {
  double x0 = 0, y0 = 0, sx = 1, sy = 1, r = 0, px = 0, py = 0;
  bool active = false;  // false: values pass unchanged
};

Frame frame_of(uint8_t* dbcb, int32_t frame) {
  Frame f;
  if (!dbcb) return f;
  int16_t n = int16_t(frame);
  if (frame <= 0) {
    uint8_t b[2] = {};
    if (GET_MODE_INF(dbcb, kModeCurrentFrame, b, 2) != 0) return f;
    n = qor::ld_i16(b);
  }
  if (n <= 0) return f;
  uint8_t star = 0;
  DBCAL_VFIELD vf{};
  REP_VFIELD2(dbcb, n, &star, &vf);
  if (vf.number == 0) return f;  // not defined
  double t[7];
  std::memcpy(t, vf.block, sizeof t);
  for (double v : t)
    if (!std::isfinite(v)) return f;
  if (t[2] == 0.0 || t[3] == 0.0) return f;
  f = {t[0], t[1], t[2], t[3], t[4], t[5], t[6], true};
  return f;
}

template <typename T>
void put(T* p, T v) {
  if (p) *p = v;
}

void to_drawing(const Frame& f, double& x, double& y) {
  if (!f.active) return;
  double u = (x - f.x0) * f.sx, v = (y - f.y0) * f.sy;
  double c = std::cos(f.r), s = std::sin(f.r);
  x = u * c - v * s + f.px;
  y = u * s + v * c + f.py;
}

void to_entity(const Frame& f, double& x, double& y) {
  if (!f.active) return;
  double u = x - f.px, v = y - f.py;
  double c = std::cos(f.r), s = std::sin(f.r);
  x = (u * c + v * s) / f.sx + f.x0;
  y = (v * c - u * s) / f.sy + f.y0;
}

// A direction carried through the frame: with equal positive scales the
// rotation is added as it stands (an angle without rotation comes back bit
// for bit); otherwise the unit vector is mapped and its direction taken.
double direction(const Frame& f, double a, bool forward) {
  if (!f.active) return a;
  if (f.sx == f.sy && f.sx > 0) return forward ? a + f.r : a - f.r;
  double c = std::cos(a), s = std::sin(a);
  if (forward) {
    double u = c * f.sx, v = s * f.sy;
    return std::atan2(u * std::sin(f.r) + v * std::cos(f.r), u * std::cos(f.r) - v * std::sin(f.r));
  }
  double u = c * std::cos(f.r) + s * std::sin(f.r), v = s * std::cos(f.r) - c * std::sin(f.r);
  return std::atan2(v / f.sy, u / f.sx);
}

}  // namespace

extern "C" {

void SKL_TRNZ_ETOP(uint8_t* dbcb, uint8_t*, int32_t frame, double x, double y, double* ox, double* oy) {
  to_drawing(frame_of(dbcb, frame), x, y);
  put(ox, x);
  put(oy, y);
}

void SKL_TRNZ_PTOE(uint8_t* dbcb, uint8_t*, int32_t frame, double x, double y, double* ox, double* oy) {
  to_entity(frame_of(dbcb, frame), x, y);
  put(ox, x);
  put(oy, y);
}

void SKL_TRNR_ETOP(uint8_t* dbcb, uint8_t*, int32_t frame, double length, double* out) {
  Frame f = frame_of(dbcb, frame);
  put(out, f.active ? length * std::fabs(f.sx) : length);
}

void SKL_TRNR_PTOE(uint8_t* dbcb, uint8_t*, int32_t frame, double length, double* out) {
  Frame f = frame_of(dbcb, frame);
  put(out, f.active ? length / std::fabs(f.sx) : length);
}

void SKL_TRNA_ETOP(uint8_t* dbcb, uint8_t*, int32_t frame, double angle, double* out) {
  put(out, direction(frame_of(dbcb, frame), angle, true));
}

void SKL_TRNA_PTOE(uint8_t* dbcb, uint8_t*, int32_t frame, double angle, double* out) {
  put(out, direction(frame_of(dbcb, frame), angle, false));
}

void SKL_TRNH_ETOP(uint8_t* dbcb, uint8_t*, int32_t frame, double angle, double* out) {
  Frame f = frame_of(dbcb, frame);
  put(out, f.active ? angle + f.r : angle);
}

void SKL_TRNH_PTOE(uint8_t* dbcb, uint8_t*, int32_t frame, double angle, double* out) {
  Frame f = frame_of(dbcb, frame);
  put(out, f.active ? angle - f.r : angle);
}

void TRAN_ZTO_ENTITY(uint8_t* dbcb, uint8_t*, int32_t frame, double x, double y, double aperture,
                     double* ex, double* ey, double* eaperture) {
  Frame f = frame_of(dbcb, frame);
  to_entity(f, x, y);
  put(ex, x);
  put(ey, y);
  put(eaperture, f.active ? aperture / std::fabs(f.sx) : aperture);
}

}  // extern "C"
