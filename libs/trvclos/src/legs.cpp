// The legs of a route to its junction, the route closure and tolerances,
// and the writing of computed points with their surface heights.
#include <cmath>
#include <string>

#include "qcore/text.h"
#include "survcalc/constants.h"
#include "trvclos/trvclos.h"
#include "y4appkit/blocks.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/records.h"
#include "y4appkit/survey.h"
#include "y4wapdll/y4wapdll.h"

namespace trv {

namespace {

// k·δ in whole units of the angle digits, half up (switchable).
double cumulative(const Run& run, int32_t k, double per_angle, int32_t digits) {
  // Rounding the running total instead of each share keeps rounding errors from piling up. The
  // caller applies the difference of two totals: 2.4 seconds per angle at 0 digits gives totals 2,
  // 5, 7 and so steps of 2, 3, 2. The value leaves radians for the rounding because the digits
  // count from the seconds.
  double c = k * per_angle;
  RAD_DEG(&c);
  DEG_DMS(&c);
  MAR_RTNA(digits, 1, &c, run.rules.sw);
  DMS_DEG(&c);
  DEG_RAD(&c);
  return c;
}

void round_trig(const Run& run, double* v) {
  MAR_RTNA(run.rules.trig_digits, run.rules.trig_method, v, run.rules.sw);
}

}  // namespace

// The extra angle enters the tolerance, the list and the accuracy record alike: 4 angles on a
// junction route count as 5 under variant 2.
int32_t counted_angles(const Run& run, const Route& route) {
  return route.angles + (run.variant == 2 && route.ends_at_junction ? 1 : 0);
}

// The loop adds β − π at every set-up, the first included, so φ has to start as the reverse of the
// direction from the start to its backsight.
void kouten_zahyou_cal(const Run& run, Route* r, bool round_each_leg) {
  double phi = reversed(r->start_direction);
  std::string current = point_enm(r->start), back = point_enm(r->back);
  double x = r->start.x, y = r->start.y, c = 0, m = 999999.999;
  int32_t k = 0;
  // A route that does not end at the junction has one more record, used only for its direction, so
  // the loop stops before it.
  const int32_t last = r->ends_at_junction ? r->last_station : r->last_station - 1;
  for (int32_t j = r->first_station; j <= last; ++j) {
    const std::string station = station_name(run, j);
    double beta = 0, s = 0;
    get_ang_kyori(current, back, station, &beta, &s);
    ++k;
    // ANG0ZHY6.
    const double ck = cumulative(run, k, r->per_angle, run.rules.angle_digits);
    phi = phi + beta - survcalc::kPi - (ck - c);
    c = ck;
    // Rounding can lift an angle just below a full turn to the full turn, hence the second
    // normalisation.
    RAD_NORM(&phi);
    round_angle(run, &phi);
    RAD_NORM(&phi);
    double cs = std::cos(phi), sn = std::sin(phi);
    round_trig(run, &cs);
    round_trig(run, &sn);
    double dx = s * cs, dy = s * sn;
    round_coord(run, &dx);
    round_coord(run, &dy);
    x += dx;
    y += dy;
    if (round_each_leg) {
      round_coord(run, &x);
      round_coord(run, &y);
    }
    back = current;
    current = station;
    // A distance of 0 means none was found and must not become the shortest side; with no distance
    // at all 999999.999 stays.
    if (s != 0 && s < m) m = s;
  }
  r->x = x;
  r->y = y;
  r->shortest = m;
}

// Needs the route's dx, dy, length and angle count and the run's class values to be set already.
void sgn0ksn1(const Run& run, Route* r) {
  double e = std::sqrt(r->dx * r->dx + r->dy * r->dy);
  MAR_RTN(run.rules.dist_digits, run.rules.dist_method, &e);
  r->e = e;
  double ratio = r->length > 0.00001 ? r->length / e : 0;
  // Written as a negated comparison so that infinity from a zero e is capped too; 400 m over 0.005
  // m gives 80000.
  if (!(ratio <= 9999999)) ratio = 9999999;  // a zero closure too
  r->ratio = ratio;
  // Fractions are cut off, not rounded: a = 10, b = 15 and 5 angles give 43.54 and so 43 seconds.
  double t = run.cls.a + run.cls.b * std::sqrt(double(counted_angles(run, *r)));
  MAR_RTN(0, 2, &t);
  r->tol_seconds = t;
  double ta = t / 3600;
  DEG_DMS(&ta);
  MAR_RTN(0, 1, &ta);
  DMS_DEG(&ta);
  DEG_RAD(&ta);
  r->tol_angle = ta;
  r->tol_position = run.cls.p + run.cls.q * std::sqrt(r->length);
}

void write_point(Run& run, const Point& p, bool cal_digits) {
  uint8_t edb[1536];
  GET_EBD(edb);
  const std::string part = p.name.substr(0, qor::safe_cut(p.name, 16));
  uint8_t enm[41] = {};
  MAKE_ENM_FM_NUMNAM(1, p.number, qor::PStr(part).raw(), enm);
  int32_t jid = 0, fk = 0, fip = 0, oprc = -1;
  RDA_INF_FM_ENM(edb, 101, enm, &jid, &fk, &fip, &oprc);
  COD_REC rec{};
  // An existing record is read first so that its fields other than x and y survive the write;
  // otherwise a zero record number goes in and the number handed back is tied to the entity.
  if (jid != 0 && fip != 0) {
    int32_t n = fip;
    RD_FDB_PNT(edb, &n, &rec);
  } else {
    fip = 0;
  }
  rec.x = p.x;
  rec.y = p.y;
  WT_FDB_PNT(edb, &fip, &rec);
  WT_INF_EDB(edb, &jid, 101, enm, 1, fip);

  // The status starts as a failure, so without the height work the point takes the deleting branch
  // below.
  int32_t status = 101;
  double height = 0;
  if (run.work) {
    double x = p.x, y = p.y;
    MAR_RTN(run.rules.coord_digits, run.rules.coord_method, &x);
    MAR_RTN(run.rules.coord_digits, run.rules.coord_method, &y);
    WCAL_HIGGEO_XY(x, y, run.rules.zone, &height, &status);
  }
  if (status <= 0) {
    uint8_t method = 1;
    int32_t digits = 3;
    WGEORND_K(&method);
    if (cal_digits)
      WGEO_CAL_RND_L(&digits);
    else
      WGEORND_L(&digits);
    MAR_RTN(digits, method, &height);
    WGEO_DEF(enm, height);
  } else {
    // The old height belongs to the former coordinates and is dropped; the count lets the run
    // report the failure once at its end.
    int32_t st = 0;
    WGEO_DEL(enm, &st);
    ++run.failures;
  }
}

}  // namespace trv
