// The distance reduction of the angle-observation books and the
// registration of their results in the angle and distance tables.
#include <cmath>

#include "angobs_tables.h"
#include "fieldbook/angobs.h"
#include "fieldbook/registration.h"
#include "y4appkit/enames.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"

namespace angobs {

namespace {

// Reduces the measured slope distances of one instrument point and registers its angles and
// distances in two tables. TOUROKU walks the leading first-column records, calls reduce_distance
// for each target and writes the results under the point names. The tables are shared static
// blocks that MAKE hands to STT_TRV_DATA before the computation and to END_TRV_DATA after it, so
// TOUROKU has to run between those two calls.
constexpr double kPi = 3.1415926535897936;
constexpr double kMeasured = 0.00001;

double rounded(int item, double v) {
  const Conditions& c = book().cond;
  MAR_RTN(c.digits[item], c.method[item], &v);
  return v;
}
double angle_rounded(int item, double a) {
  const Conditions& c = book().cond;
  ANG_MAR(c.digits[item], c.method[item], &a);
  return a;
}
using fieldbook::number_of;
using fieldbook::packed;

}  // namespace

RDB_TABLE_BLOCK& distance_table() {
  static RDB_TABLE_BLOCK block{};
  return block;
}
RDB_TABLE_BLOCK& angle_table() {
  static RDB_TABLE_BLOCK block{};
  return block;
}

// Two names are equal when their numbers agree; any difference in the text part is ignored.
bool ENTITY_NAME_SAME(const uint8_t* a, const uint8_t* b) { return number_of(a) == number_of(b); }
bool SIJUN_NO_ZERO(const uint8_t* name) { return number_of(name) == 0; }

DistanceReduction reduce_distance(int32_t i) {
  const Book& b = book();
  const SightResult& e = b.results[i];
  DistanceReduction r;
  r.elevation_angle = angle_rounded(2, b.cond.zenith ? kPi / 2.0 - e.vertical : e.vertical);
  r.slope = rounded(3, e.distance);
  const double hi = rounded(4, b.header.instrument_height);
  const double h0 = rounded(5, b.header.elevation);
  r.horizontal = rounded(3, std::cos(r.elevation_angle) * r.slope);
  // Height at the far end of the sight line: rise, station elevation and instrument height. The
  // target height does not enter.
  const double hs = rounded(5, r.slope * std::sin(r.elevation_angle) + h0 + hi);
  r.slope_correction = rounded(3, r.horizontal - r.slope);
  // Same as horizontal / (kEarthRadius + hs), the sine of the angle at the earth's centre. The
  // next line takes its arcsine through atan, which needs |t| below 1.
  const double t = (r.horizontal / kEarthRadius) / (1.0 + hs / kEarthRadius);
  const double theta = std::atan(t / std::sqrt(1.0 - t * t));
  r.projection_correction = rounded(3, kEarthRadius * theta - r.horizontal);
  r.spherical = rounded(3, r.horizontal + r.projection_correction);
  const double scale = b.header.scale;
  // A scale of 0 counts as not given: plane then equals spherical and the correction is 0. With
  // spherical 100.000, scale 0.9999 and three digits, plane is 99.990 and the correction -0.010.
  r.plane = rounded(3, scale != 0.0 ? r.spherical * scale : r.spherical);
  r.scale_correction = rounded(3, r.plane - r.spherical);
  return r;
}

void TOUROKU() {
  Book& b = book();
  ObsHeader& h = b.header;
  for (int32_t i = 1; i <= b.n && i <= kBlock; ++i) {
    ObsRecord& rec = b.rec(i);
    // The walk ends at the first record of another column or without a name, so first-column
    // records must stand in front.
    if (rec.column != 0 || rec.target[0] == 0) break;
    const SightResult& e = b.results[i];
    double v = e.vertical;
    if (b.cond.zenith) v = angle_rounded(2, v);
    const DistanceReduction d = reduce_distance(i);
    double dp = d.spherical;
    const double hp = packed(e.horizontal), vp = packed(v);
    bool distance = false;
    // Tested before the zero-number check, so a backsight numbered 0 still gets its distance
    // registered.
    if (ENTITY_NAME_SAME(rec.target, h.backsight)) {
      distance = true;
    } else if (SIJUN_NO_ZERO(rec.target)) {
      continue;
    } else {
      RDB_HORI_PUT(&angle_table(), h.instrument, h.backsight, rec.target, hp);
      distance = dp > kMeasured && e.distance > kMeasured;
    }
    if (!distance) continue;
    double th = rec.target_height, ih = h.instrument_height;
    KETAOCHI_PREVENT(&th);
    KETAOCHI_PREVENT(&ih);
    rec.target_height = th;
    h.instrument_height = ih;
    double rv = 0, rs = 0, spare = 0, rih = 0, rth = 0, rel = 0, rsph = 0, rplane = 0, rscale = 0;
    // Starts as missing, so a reverse record counts as found when the call sets this to 0.
    int32_t missing = 1;
    RDB_KYORI_GET_2P(&distance_table(), rec.target, h.instrument, &rv, &rs, &spare, &rih, &rth,
                     &rel, &rsph, &rplane, &rscale, &missing);
    const bool reverse = missing == 0;
    if (reverse) {
      // Both directions end with one spherical distance. With dp 120.345 and 120.350 stored, both
      // become 120.345; with dp 0, both become 120.350.
      if (dp != 0.0) rsph = dp;
      else dp = rsph;
    }
    RDB_KYORI_PUT(&distance_table(), h.instrument, rec.target, vp, e.distance, ih, th,
                  h.elevation, dp, h.scale);
    if (reverse)
      RDB_KYORI_PUT(&distance_table(), rec.target, h.instrument, rv, rs, rih, rth, rel, rsph,
                    rscale);
  }
}

}  // namespace angobs
