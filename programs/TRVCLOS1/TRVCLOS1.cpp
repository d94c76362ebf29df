// TRVCLOS1: five traverse routes with two junction points A and B. Routes
// 1 and 2 end at A, routes 3 and 4 at B, route 5 runs from A to B carried
// on from route 1. Directions, then coordinates are adjusted with three
// conditions; the mean square errors of both junctions are printed and
// written back to the input sheet.
#include <cmath>
#include <cstdint>

#include "hosei.h"
#include "survcalc/constants.h"
#include "survcalc/title.h"
#include "trvclos/trvclos.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace {

using trv::Route;
using trv::Run;

// Adjusts five routes in two passes, directions first and coordinates second, because the
// coordinates are computed from routes that already carry their direction closures. Both passes
// use P73EP04 and subtract its corrections; the closures left over go to HENSA_CAL for the errors
// of A and B. The shared Run carries the routes from reading to listing, and the route order is
// fixed: index 0 and 2 define the junctions, index 4 builds on index 0.
void put_item(const Run& run, int16_t item, const void* value, int16_t bytes) {
  int32_t st = 0;
  PUT_SDBM_DATA(&run.input, item, 1, value, bytes, false, &st);
}

// m holds direction, x and y for A in 0 to 2 and for B in 3 to 5; the direction is in radians and
// is stored as whole seconds.
void write_back(const Run& run, const double* m) {
  const int16_t items[2][3] = {{35, 36, 37}, {38, 39, 40}};
  for (int j = 0; j < 2; ++j) {
    double sec = m[3 * j] * survcalc::kRhoSeconds;
    MAR_RTN(0, 1, &sec);
    // The cast cuts off decimals, so the rounding has to come first.
    const int32_t whole = int32_t(sec);
    double mx = m[3 * j + 1], my = m[3 * j + 2];
    MAR_RTN(3, 1, &mx);
    MAR_RTN(3, 1, &my);
    put_item(run, items[j][0], &whole, 4);
    put_item(run, items[j][1], &mx, 8);
    put_item(run, items[j][2], &my, 8);
    if (j == 0) {
      const double zero = 0.0;
      put_item(run, 42, &zero, 8);
    }
  }
}

int32_t cal_main_ctl_syori(Run& run) {
  if (!trv::p70cr01(run, false, &run.cls)) return 1;
  if (GET_SDBM_MAXRNO(&run.input, 13) != 5) {
    trv::input_error("路線数が足りません");
    return 1;
  }
  bool pending = true;
  trv::Point a, b, unused;
  run.routes.assign(5, Route{});
  std::vector<Route>& rs = run.routes;
  for (int32_t r = 1; r <= 5; ++r) {
    Route& route = rs[size_t(r - 1)];
    // Routes 1 and 3 deliver the points A and B; what the other routes read goes into a spare
    // point and cannot overwrite them.
    route.ends_at_junction = r == 1 || r == 3;
    trv::Point* j = r == 1 ? &a : r == 3 ? &b : &unused;
    const int32_t st = trv::p71ep01(run, r, &route, &pending, j);
    // Written as a negated comparison so that a NaN length is refused too; the lengths are
    // divisors later on.
    if (st != 0 || !(route.length > 0.00001)) {
      trv::route_error(r);
      return 1;
    }
  }

  // Directions.
  double al[5], n[5], v[5];
  rs[0].arriving = trv::reversed(rs[0].arriving);
  rs[2].arriving = trv::reversed(rs[2].arriving);
  // Needs route 1's direction after its reversal above.
  rs[4].arriving += rs[0].arriving;  // route 5 carries route 1's direction on
  RAD_NORM(&rs[4].arriving);
  trv::hosei0a(rs[0].arriving, &rs[1].arriving);
  trv::hosei0a(rs[2].arriving, &rs[3].arriving);
  trv::hosei0a(rs[2].arriving, &rs[4].arriving);
  for (int k = 0; k < 5; ++k) {
    trv::round_angle(run, &rs[size_t(k)].arriving);
    al[k] = rs[size_t(k)].arriving;
    n[k] = rs[size_t(k)].angles;
  }
  trvclos1::P73EP04(1, n, al, v);
  // Observations and corrections are both rounded before subtracting, so the adjusted directions
  // follow from the rounded figures.
  for (double& c : v) trv::round_angle(run, &c);
  double alpha_a = al[0] - v[0], alpha_b = al[2] - v[2];
  const double alpha5 = al[4] - v[0];
  RAD_NORM(&alpha_a);
  RAD_NORM(&alpha_b);
  // Route 5 is left out: its closure is measured from the adjusted direction at A to the one at B.
  for (int k = 0; k < 4; ++k) rs[size_t(k)].closure = v[k];
  double d5 = alpha5 - alpha_b;
  // Brings the difference to the short way round: 0.00001 less (2 pi - 0.00001) becomes 0.00002,
  // not nearly -2 pi.
  if (d5 > survcalc::kPi) d5 -= survcalc::kTwoPi;
  if (d5 < -survcalc::kPi) d5 += survcalc::kTwoPi;
  rs[4].closure = d5;
  rs[4].start_direction = alpha_a;
  for (Route& route : rs) route.per_angle = route.closure / route.angles;

  // Coordinates.
  double xs[5], ys[5], ss[5], vx[5], vy[5];
  for (int k = 0; k < 5; ++k) {
    Route& route = rs[size_t(k)];
    // Route 5 starts from the unadjusted end of route 1, which the first turn of this loop has
    // computed; the third condition of the adjustment expects that.
    if (k == 4) {
      route.start.x = rs[0].x;
      route.start.y = rs[0].y;
    }
    trv::kouten_zahyou_cal(run, &route, false);
    xs[k] = route.x;
    ys[k] = route.y;
    ss[k] = route.length;
  }
  trvclos1::P73EP04(2, ss, xs, vx);
  trvclos1::P73EP04(2, ss, ys, vy);
  for (double* p : {vx, vy, xs, ys})
    for (int k = 0; k < 5; ++k) trv::round_coord(run, &p[k]);
  a.x = xs[0] - vx[0];
  a.y = ys[0] - vy[0];
  trv::round_coord(run, &a.x);
  trv::round_coord(run, &a.y);
  trv::write_point(run, a, true);
  b.x = xs[2] - vx[2];
  b.y = ys[2] - vy[2];
  trv::round_coord(run, &b.x);
  trv::round_coord(run, &b.y);
  trv::write_point(run, b, true);
  // Route 5 is compared as a difference from A to B, which takes the unadjusted start at xs[0] out
  // again.
  const double dx[5] = {xs[0] - a.x, xs[1] - a.x, xs[2] - b.x, xs[3] - b.x,
                        (xs[4] - xs[0]) - (b.x - a.x)};
  const double dy[5] = {ys[0] - a.y, ys[1] - a.y, ys[2] - b.y, ys[3] - b.y,
                        (ys[4] - ys[0]) - (b.y - a.y)};
  double d[5];
  for (int k = 0; k < 5; ++k) {
    Route& route = rs[size_t(k)];
    route.dx = dx[k];
    route.dy = dy[k];
    route.junction = k < 2 ? a : b;
    d[k] = route.closure;
  }
  // Only now may the start move to the adjusted A, as the coordinates above relied on the
  // unadjusted one.
  rs[4].start.x = a.x;
  rs[4].start.y = a.y;

  double m[6];
  // The outputs alternate between A and B, so the indices are crossed to give the layout that
  // write_back reads.
  trvclos1::HENSA_CAL(d, dx, dy, ss, &m[0], &m[3], &m[1], &m[4], &m[2], &m[5]);
  write_back(run, m);

  PRNTTITL(&run.input, run.class_item, 2, m);
  return trv::list_and_record(run);
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  trv::cal_ap3(first, second, result, 44, true, cal_main_ctl_syori);
}

extern "C" void PGM_END() { trv::pgm_end(); }
