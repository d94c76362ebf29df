// Leg observations of the levelling routes: the forward and reverse
// records of the distance table, the reciprocal angle and its correction
// for unequal instrument and target heights, eccentric offsets through the
// pair table of the observation search, and the distance from coordinates
// when both ends have them.
#include <cmath>
#include <cstring>

#include "lvnetadj/lvnetadj.h"
#include "trnetadj/serch_al.h"
#include "trnetadj/sheetio.h"
#include "survcalc/zones.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/survey.h"

namespace lvnet {

namespace {

// One distance-table record: vertical angle, slope and horizontal distance,
// instrument and target heights (rounded). Found when the status is 0.
struct Obs {
  double angle = 0, slope = 0, horizontal = 0, inst = 0, target = 0;
  int32_t status = 1;
};

Obs lookup(const uint8_t* instrument, const uint8_t* sighted) {
  double rec[8] = {};
  Obs o;
  RKIJUN_LNG_SERCH(instrument, sighted, lv.vertical_form, rec, &o.status);
  if (o.status != 0) return o;
  o.slope = rec[0];
  o.angle = rec[1];
  o.inst = rec[2];
  o.target = rec[3];
  o.horizontal = rec[5];
  MAR_RTN(lv.ih_digits, lv.ih_method, &o.inst);
  MAR_RTN(lv.ih_digits, lv.ih_method, &o.target);
  return o;
}

// The other name of an eccentric pair.
void partner(const uint8_t* name, uint8_t* other) {
  uint8_t main_name[41] = {}, ecc[41] = {};
  int32_t code = 0;
  trnet::TAISYOU_CHK(name, main_name, ecc, &code);
  const bool is_main = std::memcmp(name, main_name, size_t(name[0]) + 1) == 0;
  std::memcpy(other, is_main ? ecc : main_name, 41);
}

}  // namespace

bool HOSEI_CAL(double sf, double sr, double af, double ar, double i_f, double i_r, double t_f,
               double t_r, double* c) {
  *c = 0.0;
  if (sf == 0.0 && sr == 0.0) return true;
  const double x = sf != 0.0 ? std::cos(ar) * ((i_f - t_f) + (i_r - t_r)) / sf
                             : std::cos(af) * ((i_r - t_r) + (i_f - t_f)) / sr;
  // The arc sine has no value from here on; the route is stopped instead.
  if (!(std::fabs(x) < 1.0)) return false;
  double v = std::atan(x / std::sqrt(1.0 - x * x));
  KAKU_MAR(&v);
  *c = sf == 0.0 ? -v : v;
  return true;
}

void KAKU_MAR(double* angle) {
  double a = *angle;
  RAD_DEG(&a);
  DEG_DMS(&a);
  a += a >= 0.0 ? 0.001 : -0.001;
  MAR_RTN(g.angle_digits, g.angle_method, &a);
  DMS_DEG(&a);
  DEG_RAD(&a);
  *angle = a;
}

void LNG_SERCH_KOU(const uint8_t* back, const uint8_t* fore, double* dist, double* angle,
                   double* inst, double* target, int32_t* status, bool* bad_angle) {
  *dist = 0.0;
  *bad_angle = false;
  double dh_b = 0, dh_f = 0;
  trnet::HENSIN_DH_SET(back, &dh_b);
  trnet::HENSIN_DH_SET(fore, &dh_f);
  uint8_t m1[41], e1[41], m2[41], e2[41];
  int32_t cb = 0, cf = 0;
  trnet::TAISYOU_CHK(back, m1, e1, &cb);
  trnet::TAISYOU_CHK(fore, m2, e2, &cf);
  double xb = 0, yb = 0, zb = 0, xf = 0, yf = 0, zf = 0;
  bool kb = false, kf = false;
  trnet::XYZ_SET(back, &xb, &yb, &zb, &kb);
  trnet::XYZ_SET(fore, &xf, &yf, &zf, &kf);

  Obs f, r;
  if (cb == 2 || cf == 2) {
    // One direction only, under the partner name of the pair.
    uint8_t other[41];
    if (cf == 2) {
      partner(fore, other);
      f = lookup(back, other);
      f.target += dh_f;
    } else {
      partner(back, other);
      f = lookup(other, fore);
      f.target += dh_b;
    }
    *status = f.status;
  } else {
    f = lookup(back, fore);
    r = lookup(fore, back);
    // Offsets of eccentric stations to the heights measured at them.
    if (cf == 1 || cf == 4) {
      f.target += dh_f;
      r.inst += dh_f;
    }
    if (cb == 1 || cb == 4) {
      f.inst += dh_b;
      r.target += dh_b;
    }
    *status = r.status;
  }
  *dist = f.horizontal;
  *angle = f.angle;
  *inst = f.inst;
  *target = f.target;
  if (f.status == 0 && r.status == 0) {
    double c = 0.0;
    if (!HOSEI_CAL(f.slope, r.slope, f.angle, r.angle, f.inst, r.inst, f.target, r.target, &c))
      *bad_angle = true;
    *angle = (f.angle - (r.angle + c)) / 2.0;
    // IHFS_CHECK.
    if (f.slope == 0.0 && r.slope != 0.0) {
      *inst = r.target;
      *target = r.inst;
    }
  } else if (r.status == 0) {
    *angle = r.angle;
  }
  KAKU_MAR(angle);

  const bool plain = (cb == 0 && cf == 0) || cb == 2 || cf == 2;
  if (plain && kb && kf) {
    double len = 0.0;
    if (trnet::FUDOU_SYORI()) {
      double d = 0.0;
      KYUMEN_ST(trnet::zone_of_conditions(), xb, yb, xf, yf, &len, &d);
    } else {
      double d = 0.0;
      LARECSUB(&xb, &yb, &xf, &yf, &len, &d);
      if (g.real9 != 0.0) len /= g.real9;
    }
    *dist = len;
  }
}

bool TRVOBSH(const uint8_t* back, const uint8_t* fore, LV_ENTRY* leg) {
  int32_t status = 1;
  bool bad = false;
  LNG_SERCH_KOU(back, fore, &leg->dist, &leg->angle, &leg->inst, &leg->target, &status, &bad);
  if (status != 0 && status != 1) leg->dist = leg->angle = leg->inst = leg->target = 0.0;
  return !bad;
}

}  // namespace lvnet
