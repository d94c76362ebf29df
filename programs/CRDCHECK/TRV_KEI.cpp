// Traverse computation of the coordinate check (module TRV_KEI): the
// approximate start direction's correction, the directions and coordinates
// of the route points, the closures and their tolerances, the points into
// the reference-point table and the route-accuracy record.
#include <cmath>

#include "crdcheck.h"
#include "qcore/text.h"
#include "survcalc/route_accuracy.h"
#include "survcalc/tolerance.h"
#include "survchk/angles.h"
#include "survchk/ten2.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/survey.h"

namespace crdcheck {

namespace {

int32_t number_of(const std::string& name) {
  int32_t n = 0;
  GET_NO_FM_ENAME(qor::PStr(name).raw(), &n);
  return n;
}

// Heights in the record survive because the old record is read before r is cleared; if that read
// fails they become 0. The remaining fields are rebuilt from this run. A failed write only shows a
// message, so the caller's result does not reflect it.
void PUT_RDB_SEIDO(const RouteHeader& h, const ClosureRecord& c, double sum_s) {
  const int32_t route = number_of(h.route);
  LOS_STT();
  LOS_REC r{};
  int32_t st = 0;
  LOS_GET(route, &r, &st);
  const double height_closure = st == 0 ? r.height_closure : 0;
  const double height_limit = st == 0 ? r.height_limit : 0;
  r = LOS_REC{};
  r.route = route;
  r.accuracy_class = 0;
  r.direction_closure = survchk::HENKAN2(c.direction);
  r.direction_limit = survchk::HENKAN2(c.direction_limit);
  r.position_closure = c.position;
  r.position_limit = c.position_limit;
  r.route_length = sum_s;
  r.closure = 0;
  r.height_closure = height_closure;
  r.height_limit = height_limit;
  // Class 11 gives 361, while class 10 and below give plain 350.
  r.order = h.class_code > 10 ? 350 + h.class_code : 350;
  r.shortest_side = 0;
  r.stations = h.n + 2;
  r.start_point = number_of(h.start);
  r.backsight_point = number_of(h.back);
  r.start_direction = 0;
  r.arrival_point = number_of(h.closing);
  r.connection_point = number_of(h.attach);
  r.arrival_direction = 0;
  LOS_PUT(route, &r, &st);
  LOS_END();
  if (st != 0) APERROR(1, qor::PStr(kAccuracyNotWritten).raw());
}

}  // namespace

// Compares the numbers behind the names, so two spellings with the same number count as one point.
bool CHK_SAME_PNTENM(const std::string& a, const std::string& b) {
  return number_of(a) == number_of(b);
}

bool TRV_KEISAN(DirectionRecord* direction, int32_t mode, ClosureRecord* closure, Route* route,
                const survchk::HensinTable& hensin) {
  const RouteHeader& h = route->head;
  auto& coords = route->coords;
  auto& obs = route->obs;
  const int32_t n = h.n;
  const bool closing_fields = !without_closing_fields(h);
  bool kept = survchk::STT_RKIJUN_TEN() == 0;
  const Conditions rd = JYOKEN_SETW();
  FASTMTRX();
  const double pi = survchk::HENKAN(180.0), two_pi = survchk::HENKAN(360.0);
  // Folds by one turn at most, which is enough for a direction within 0 to 360° plus an angle
  // minus 180°.
  auto normal = [&](double t) {
    if (t >= two_pi) t -= two_pi;
    if (t < 0) t += two_pi;
    return t;
  };
  auto round_angle = [&](double t) {
    ANG_MAR(rd.angle_digits, rd.angle_method, &t);
    return t;
  };
  auto round_coord = [&](double v) {
    MAR_RTNA(rd.coord_digits, rd.coord_method, &v, rd.coord_flag);
    return v;
  };
  double sum_s = 0;
  const double t0 = h.start_direction;
  *direction = DirectionRecord{{0, 0, 0, t0, 0, 0}};

  // Without a back-sight the start direction is only approximate. A trial traverse runs to the
  // closing point, and the route is then turned by the difference between the known and the
  // computed direction from the start.
  if (no_backsight(h)) {
    // The added pi cancels the one subtracted in the first step, so the first leg starts from t0
    // itself.
    double t = t0 + pi, x = coords[0].x, y = coords[0].y;
    for (int32_t i = 0; i <= n; ++i) {
      t = normal(t + obs[size_t(i)].angle - pi);
      x = round_coord(x + obs[size_t(i + 1)].distance * std::cos(t));
      y = round_coord(y + obs[size_t(i + 1)].distance * std::sin(t));
    }
    double sx = coords[0].x, sy = coords[0].y, kx = coords[size_t(n + 2)].x,
           ky = coords[size_t(n + 2)].y, length = 0, a1 = 0, a2 = 0;
    LARECSUB(&sx, &sy, &kx, &ky, &length, &a1);
    LARECSUB(&sx, &sy, &x, &y, &length, &a2);
    a1 = round_angle(a1);
    a2 = round_angle(a2);
    // This may be nearly a full turn: a1 = 0°01′ and a2 = 359°59′ give −359°58′. Adding it to t0
    // and folding still yields a turn of +2′.
    const double correction = round_angle(a1 - a2);
    double corrected = t0 + correction;
    RAD_NORM(&corrected);
    *direction = DirectionRecord{{a1, a2, correction, t0, correction, corrected}};
    // Stored as the start angle, the correction enters the traverse below through t0 +
    // obs[0].angle. It stays in the caller's route. Mode 1 keeps the uncorrected direction.
    if (mode != 1) obs[0].angle = correction;
  }

  double t = normal(t0 + obs[0].angle);
  coords[1].direction = round_angle(t);
  double x = coords[0].x, y = coords[0].y;
  const bool no_closing_dir = no_closing_direction(h) && closing_fields;
  const int32_t route_no = number_of(h.route);
  // Each leg uses the rounded direction set one step earlier, while t, x and y stay unrounded so
  // that rounding does not build up. The last step stores the arrival direction in entry n + 2,
  // whose x and y hold the known closing point.
  for (int32_t i = 1; i <= n + 1; ++i) {
    if (!(i == n + 1 && no_closing_dir)) {
      t = normal(t + obs[size_t(i)].angle - pi);
      coords[size_t(i + 1)].direction = round_angle(t);
    }
    x += obs[size_t(i)].distance * std::cos(coords[size_t(i)].direction);
    y += obs[size_t(i)].distance * std::sin(coords[size_t(i)].direction);
    coords[size_t(i)].x = round_coord(x);
    coords[size_t(i)].y = round_coord(y);
    const survchk::HensinLookup l = hensin.HENSIN_CHK(route->names[size_t(i)]);
    const qor::PStr true_point(l.true_point);
    survchk::Ten2Values v;
    int32_t owner = 0, st = 0;
    // Loads the stored values first, since only x and y are replaced before writing back.
    survchk::RKIJUN_TEN_SERCH_SUIHEI(true_point.raw(), &v, &owner, &st);
    // The known closing point must not be overwritten by its computed position. Without closing
    // fields, the last two points are left out as well.
    if (!CHK_SAME_PNTENM(l.true_point, h.closing) && !(!closing_fields && i >= n)) {
      v.x = coords[size_t(i)].x;
      v.y = coords[size_t(i)].y;
      if (survchk::RKIJUN_TEN_WRITE_SUIHEI(true_point.raw(), v, 1, route_no) != 0) kept = false;
    }
    sum_s += obs[size_t(i)].distance;
  }

  ClosureRecord c;
  c.dx = round_coord(coords[size_t(n + 1)].x - coords[size_t(n + 2)].x);
  c.dy = round_coord(coords[size_t(n + 1)].y - coords[size_t(n + 2)].y);
  c.position = round_coord(std::sqrt(c.dx * c.dx + c.dy * c.dy));
  const bool closes_direction = !no_backsight(h) && !no_closing_dir;
  if (closes_direction) {
    // Brings the difference to the short way round: 0°00′05″ against 359°59′55″ is −359°59′50″,
    // which becomes +10″.
    double d = coords[size_t(n + 2)].direction - h.closing_direction;
    if (d >= pi) d -= two_pi;
    if (d <= -pi) d += two_pi;
    c.direction = round_angle(d);
  }
  int32_t row[10] = {}, result = 0;
  SEIGEN_GET(h.class_code, row, &result);
  if (closes_direction) {
    const int32_t m = closing_fields ? n + 2 : n + 1;
    // The table holds packed degrees, minutes and seconds, so both terms are converted before the
    // root of the angle count scales them.
    double a = row[0], b = row[1];
    DMS_DEG(&a);
    DMS_DEG(&b);
    double limit = a + b * std::sqrt(double(m));
    DEG_RAD(&limit);
    ANG_MAR(rd.angle_digits, 2, &limit);
    c.direction_limit = limit;
  }
  // Class 10 takes the root of kilometres, the others of metres: 4000 m gives 2 for class 10 and
  // about 63.2 otherwise.
  const double spread = h.class_code == 10 ? std::sqrt(sum_s / 1000) : std::sqrt(sum_s);
  c.position_limit = row[2] / 1000.0 + row[3] / 1000.0 * spread;
  MAR_RTN(rd.distance_digits, 2, &c.position_limit);
  *closure = c;
  if (mode != 1) PUT_RDB_SEIDO(h, c, sum_s);
  survchk::END_RKIJUN_TEN();
  return kept;
}

}  // namespace crdcheck
