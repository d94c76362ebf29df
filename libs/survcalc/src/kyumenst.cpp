// Zone constants and the reduction of a grid line to the ellipsoid.
#include <cmath>

#include "survcalc/constants.h"
#include "survcalc/zones.h"
#include "y4appkit/survey.h"
#include "zone_const.h"

namespace survcalc {

namespace {

// Holds the origins of the 19 plane zones and reduces a plane line to its distance and direction
// on the ellipsoid. zone_origin turns a zone number into the origin in radians and the radius
// there, which reduce_line needs as r0. KYUMEN_ST runs both, with LARECSUB measuring the plane
// line in between; the C entries work with GRS80, while callers of zone_origin choose the
// ellipsoid.
struct Origin {
  int lat_deg, lat_min, lon_deg, lon_min;
};

const Origin kOrigins[19] = {
    {33, 0, 129, 30}, {33, 0, 131, 0},  {36, 0, 132, 10}, {33, 0, 133, 30}, {36, 0, 134, 20},
    {36, 0, 136, 0},  {36, 0, 137, 10}, {36, 0, 138, 30}, {36, 0, 139, 50}, {40, 0, 140, 50},
    {44, 0, 140, 15}, {44, 0, 142, 15}, {44, 0, 144, 15}, {26, 0, 142, 0},  {26, 0, 127, 30},
    {26, 0, 124, 0},  {26, 0, 131, 0},  {20, 0, 136, 0},  {26, 0, 154, 0},
};

// 180 degrees are 10800 minutes: 36 degrees 0 minutes make 2160 * pi / 10800, or 0.2 pi.
double radians(int deg, int min) { return (deg * 60 + min) * kPi / 10800.0; }

double fv(const Ellipsoid& e, double phi) {
  const double c = std::cos(phi);
  return std::sqrt(1.0 + e.e2prime * c * c);
}

}  // namespace

bool zone_origin(int32_t zone, const Ellipsoid& e, double* phi0, double* lambda0, double* r0) {
  *phi0 = *lambda0 = *r0 = 0;
  // A zone out of range leaves all three outputs at 0.
  if (zone < 1 || zone > 19) return false;
  const Origin& o = kOrigins[zone - 1];
  *phi0 = radians(o.lat_deg, o.lat_min);
  *lambda0 = radians(o.lon_deg, o.lon_min);
  // c / V² is the mean radius of curvature at the origin latitude.
  const double v = fv(e, *phi0);
  *r0 = e.c / (v * v);
  return true;
}

// s and t must belong to the line from point 1 to point 2, or the signs of the direction terms are
// wrong. With y1 and y2 both 0 the direction stays t and the distance becomes s / kM0.
void reduce_line(double r0, double x1, double y1, double x2, double y2, double s, double t,
                 double* distance, double* direction) {
  const double tt = r0 * r0 * kM0 * kM0;
  double d = t + (x2 - x1) * (y1 + y2) / (4.0 * tt) - (x2 - x1) * (y2 - y1) / (12.0 * tt);
  // The correction can carry a direction near the end of the circle past it.
  RAD_NORM(&d);
  const double k = kM0 * (1.0 + (y1 * y1 + y1 * y2 + y2 * y2) / (6.0 * tt));
  *direction = d;
  *distance = s / k;
}

}  // namespace survcalc

using namespace survcalc;

extern "C" {

double FV(double phi) { return fv(kGrs80, phi); }

void GENTEN_SET(int32_t zone, double* phi0, double* lambda0, double* r0) {
  zone_origin(zone, kGrs80, phi0, lambda0, r0);
}

bool KYUMEN_ST(int32_t zone, double x1, double y1, double x2, double y2, double* length,
               double* direction) {
  FASTMTRX();
  *length = 0;
  *direction = 0;
  double phi0 = 0, lambda0 = 0, r0 = 0;
  if (!zone_origin(zone, kGrs80, &phi0, &lambda0, &r0)) return false;
  double s = 0, t = 0;
  LARECSUB(&x1, &y1, &x2, &y2, &s, &t);
  // Written as a negation so that a NaN length fails too; the outputs then stay 0.
  if (!(s > 0.00001)) return false;
  reduce_line(r0, x1, y1, x2, y2, s, t, length, direction);
  return true;
}

}  // extern "C"
