// The stations of one route after the adjustment: the direction closure
// spread over the angles, the position closure over the sides (compass
// rule). Outside fixed mode every intermediate value is rounded by the
// calculation conditions, so the printed figures add up exactly.
#include <cmath>
#include <cstring>

#include "trnetadj/adjust.h"
#include "trnetadj/henkan.h"
#include "trnetadj/sheetio.h"
#include "survcalc/constants.h"
#include "survcalc/zones.h"
#include "y4appkit/survey.h"

namespace trnet {

// Computes the directions, coordinates and inverse sides of one route into arrays whose index 2 is
// the start point; the stations from 3 up to station_count build on the one before. CLCROOT clears
// both arrays, then calls CALANG, CALXY and CALST; this order must stay, because CALXY reads the
// directions and CALST the coordinates left in res. The misclosures come from g.rt[r].v, which
// CALANG and CALXY may overwrite. With closed_single set the last station is dropped: m = 7 gives
// 6.
int32_t station_count(int32_t r) { return g.closed_single == 1 ? g.rt[r].m - 1 : g.rt[r].m; }

void CALANG(int32_t r, const ROUTE_STATION* st, STATION_RESULT* res, STATION_CORR* corrs) {
  NET_ROUTE& rt = g.rt[r];
  NET_POINT& start = g.pt[rt.start];
  if (g.closed_single == 1) {
    // A closed single route takes no direction correction; both values are cleared in g itself, so
    // later readers see 0 as well.
    rt.v[kDir] = 0.0;
    start.corr[kDir] = 0.0;
  }
  const int32_t m = station_count(r);
  const int32_t n = rt.n;
  if (FUDOU_SYORI()) {
    const double c = rt.v[kDir] / n;
    double d = SEIKIKA(start.appr[kDir] + start.corr[kDir]);
    res[2].dir = d;
    for (int32_t i = 3; i <= m; ++i) {
      const double dir = SEIKIKA(d + st[i].angle + c);
      res[i].dir = dir;
      d = HANTEN(dir);
    }
    return;
  }
  const int32_t digits = g.angle_digits;
  const uint8_t method = g.angle_method;
  double V = rt.v[kDir];
  ANG_MAR(digits, method, &V);
  double d = start.appr[kDir] + start.corr[kDir];
  ANG_MAR(digits, method, &d);
  d = SEIKIKA(d);
  res[2].dir = d;
  // Cumulative correction up to station i in whole seconds.
  auto cumulative = [&](int32_t i) {
    // Rounding the running total and applying its differences keeps the corrections in step with
    // the total. If ANG_MAR changes nothing, V of 5 seconds over n = 4 gives the totals 1.25, 2.5,
    // 3.75 and 5, rounded 1, 3, 4 and 5, hence corrections of 1, 2, 1 and 1.
    double q = (i - 2) * V / n;
    ANG_MAR(digits, method, &q);
    // Rounding to hundredths first lifts a value such as 2.4999999 to 2.5, which then becomes 3
    // and not 2.
    q = std::round(q * survcalc::kRhoSeconds * 100.0) * 0.01;
    return std::round(q);
  };
  double P = 0.0;
  for (int32_t i = 3; i <= m; ++i) {
    double angle = st[i].angle;
    ANG_MAR(digits, method, &angle);
    ANG_MAR(digits, method, &d);
    const double Q = cumulative(i);
    const double seconds = Q - P;
    corrs[i].ang = seconds;
    double applied = seconds / survcalc::kRhoSeconds;
    ANG_MAR(digits, method, &applied);
    const double dir = SEIKIKA(d + angle + applied);
    res[i].dir = dir;
    d = HANTEN(dir);
    P = Q;
  }
}

void CALXY(int32_t r, const ROUTE_STATION* st, STATION_RESULT* res, STATION_CORR* corrs) {
  NET_ROUTE& rt = g.rt[r];
  const NET_POINT& start = g.pt[rt.start];
  const NET_POINT& end = g.pt[rt.end];
  const int32_t m = station_count(r);
  double x0 = start.appr[kX] + start.corr[kX];
  double y0 = start.appr[kY] + start.corr[kY];
  if (FUDOU_SYORI()) {
    const double dx = rt.v[kX], dy = rt.v[kY], S = rt.length;
    res[2].x = x0;
    res[2].y = y0;
    for (int32_t i = 3; i <= m; ++i) {
      const double s = st[i].dist;
      res[i].x = res[i - 1].x + s * std::cos(res[i].dir) + (s / S) * dx;
      res[i].y = res[i - 1].y + s * std::sin(res[i].dir) + (s / S) * dy;
    }
    return;
  }
  const int32_t cd = g.coord_digits;
  const uint8_t cm = g.coord_method;
  auto round_coord = [&](double* v) { MAR_RTNA(cd, cm, v, 1); };
  auto round_half_up = [&](double* v) { MAR_RTNA(cd, 1, v, 1); };
  auto side = [&](int32_t i) {
    double s = st[i].dist;
    MAR_RTN(g.dist_digits, g.dist_method, &s);
    return s;
  };
  round_coord(&x0);
  round_coord(&y0);
  double S = rt.length;
  MAR_RTN(g.dist_digits, g.dist_method, &S);

  // First pass: the misclosure of the rounded traverse.
  double x = x0, y = y0;
  for (int32_t i = 3; i <= m; ++i) {
    const double s = side(i);
    x += s * std::cos(res[i].dir);
    y += s * std::sin(res[i].dir);
    round_coord(&x);
    round_coord(&y);
  }
  double dx = end.appr[kX] + end.corr[kX] - x;
  double dy = end.appr[kY] + end.corr[kY] - y;
  round_half_up(&dx);
  round_half_up(&dy);
  // The residuals in g give way to the misclosure of the rounded traverse, the figure from which
  // the station corrections below are made.
  rt.v[kX] = dx;
  rt.v[kY] = dy;

  // Second pass: the misclosure spread by the cumulative side.
  const double factor = std::pow(10.0, cd);
  res[2].x = x0;
  res[2].y = y0;
  double sum = 0.0, prev_x = 0.0, prev_y = 0.0;
  for (int32_t i = 3; i <= m; ++i) {
    const double s = side(i);
    sum += s;
    // Same scheme as for the angles: dx = 0.010 at three decimals over three equal sides gives the
    // totals 0.003, 0.007 and 0.010, hence steps of 0.003, 0.004 and 0.003.
    double cx = (sum / S) * dx, cy = (sum / S) * dy;
    round_half_up(&cx);
    round_half_up(&cy);
    const double ax = cx - prev_x, ay = cy - prev_y;
    // Kept as a count of the last decimal: 0.004 with cd = 3 is stored as 4.
    corrs[i].x = std::round(ax * factor);
    corrs[i].y = std::round(ay * factor);
    double xi = res[i - 1].x + s * std::cos(res[i].dir) + ax;
    double yi = res[i - 1].y + s * std::sin(res[i].dir) + ay;
    round_coord(&xi);
    round_coord(&yi);
    res[i].x = xi;
    res[i].y = yi;
    prev_x = cx;
    prev_y = cy;
  }
}

void CALST(int32_t r, STATION_RESULT* res) {
  const int32_t m = station_count(r);
  const bool fixed = FUDOU_SYORI();
  const int32_t zone = fixed ? zone_of_conditions() : 0;
  for (int32_t i = 3; i <= m; ++i) {
    double x1 = res[i - 1].x, y1 = res[i - 1].y, x2 = res[i].x, y2 = res[i].y;
    double len = 0.0, dir = 0.0;
    if (fixed) {
      KYUMEN_ST(zone, x1, y1, x2, y2, &len, &dir);
    } else {
      LARECSUB(&x1, &y1, &x2, &y2, &len, &dir);
    }
    res[i].side = len;
    res[i].side_dir = dir;
  }
}

void CLCROOT(int32_t r, const ROUTE_STATION* st, STATION_RESULT* res, STATION_CORR* corrs) {
  // The sizes are those of the whole array types, so both pointers must lead to full arrays.
  // Clearing keeps a shorter route from inheriting stations of the previous one and leaves corrs
  // at 0 in fixed mode, which writes none.
  std::memset(static_cast<void*>(res), 0, sizeof(StationResults));
  std::memset(static_cast<void*>(corrs), 0, sizeof(StationCorrs));
  CALANG(r, st, res, corrs);
  CALXY(r, st, res, corrs);
  CALST(r, res);
}

}  // namespace trnet
