// The junction-point adjustment steps: observation equations of the routes,
// the packed normal equations and their solution, corrections, residuals
// and standard errors, approximate junction directions.
#include <cmath>

#include "trnetadj/adjust.h"
#include "trnetadj/chols2.h"
#include "trnetadj/henkan.h"
#include "trnetadj/input.h"

namespace trnet {

// Forms one observation equation per route for direction, X or Y, solves the normal equations for
// corrections at the junction points, and derives residuals and the standard error. The point
// table holds the G given points first and the junctions behind them, so unknown i belongs to
// point G + i. CALAPPR comes first; then each component runs through SETUPNEQ0, KANSOKEQ,
// SLVNOREQ, TRANROOT and CALMS in that order. Direction must precede X and Y, because CALDXY reads
// its residuals and corrections from g.
int32_t param_index(int32_t point) {
  return g.pt[point].state == kGiven ? 0 : point - g.G;
}

// ------------------------------------------------------ observations

void CALDA(const NET_ROUTE* route, const ROUTE_STATION* st, double* result) {
  // The direction is reversed after each station because the next angle is measured from the side
  // just travelled: angles of 90° and 180° give 270° after the first and 450°, so 90°, at the end.
  double d = 0.0;
  for (int32_t i = 3; i <= route->m - 1; ++i) d = HANTEN(SEIKIKA(d + st[i].angle));
  *result = SEIKIKA(d + st[route->m].angle);
}

void CALDXY(int32_t r, const ROUTE_STATION* st, double* result, int k) {
  NET_ROUTE& rt = g.rt[r];
  NET_POINT& start = g.pt[rt.start];
  // A single closed route has no direction closure to spread, so its residual and start correction
  // are cleared in the tables themselves.
  if (g.closed_single == 1) {
    rt.v[kDir] = 0.0;
    start.corr[kDir] = 0.0;
  }
  // The direction residual is shared equally among the n angles: +12″ over 6 angles adds 2″ to
  // each.
  const double c = rt.v[kDir] / rt.n;
  double dir = SEIKIKA(start.appr[kDir] + start.corr[kDir]);
  double sum = 0.0;
  for (int32_t i = 3; i <= rt.m - 1; ++i) {
    dir = SEIKIKA(dir + st[i].angle + c);
    sum += st[i].dist * (k == kX ? std::cos(dir) : std::sin(dir));
    dir = HANTEN(dir);
  }
  *result = sum;
}

void COEFF(int32_t r, double value, int k) {
  NET_ROUTE& rt = g.rt[r];
  rt.a = -1.0;
  rt.b = 1.0;
  double l = value - (g.pt[rt.end].appr[k] - g.pt[rt.start].appr[k]);
  // The difference is wrapped into (−π, π]: 359°59′58″ against an approximate 0° must count as
  // −2″, not as almost a full turn.
  if (k == kDir) l = SEIKIKA2(SEIKIKA(l));
  rt.l[k] = l;
  // Weights fall with the number of angles or with the length in kilometres: 4 angles weigh 0.25,
  // a route of 2,000 m weighs 0.5.
  rt.p[k] = k == kDir ? 1.0 / rt.n : 1000.0 / rt.length;
}

void KANSOKEQ(int k, double* rhs, double* matrix, RouteReader read) {
  Stations st{};
  for (int32_t r = 1; r <= g.R; ++r) {
    NET_ROUTE hdr{};
    DIR_SPEC spec{};
    int32_t status = 0;
    read(&hdr, st, &spec, r, &status);
    if (failed()) return;
    double value = 0.0;
    if (k == kDir) {
      CALDA(&g.rt[r], st, &value);
    } else {
      CALDXY(r, st, &value, k);
    }
    COEFF(r, value, k);
    const NET_ROUTE& rt = g.rt[r];
    // Single routes need only l and p in the route table; rhs and matrix stay untouched.
    if (g.calc_kind == kNetwork)
      SETUPNEQ(rt.a, rt.b, rt.l[k], rt.p[k], rt.start, rt.end, rhs, matrix);
  }
}

// ------------------------------------------------- normal equations

void SETUPNEQ0(double* rhs, double* matrix) {
  for (int32_t i = 0; i < kPackedSize; ++i) matrix[i] = 0.0;
  for (int32_t i = 0; i < kMaxParams; ++i) rhs[i] = 0.0;
}

void SETUPNEQ(double a, double b, double l, double p, int32_t start, int32_t end, double* rhs,
              double* matrix) {
  int32_t idx[2] = {param_index(start), param_index(end)};
  double c[2] = {a, b};
  // The packed matrix needs row >= column. Start 3 and end 1 become 1 and 3, the coefficients move
  // along, and the cross term lands at offset 3.
  if (idx[0] > 0 && idx[1] > 0 && idx[1] < idx[0]) {
    std::swap(idx[0], idx[1]);
    std::swap(c[0], c[1]);
  }
  for (int r = 0; r < 2; ++r) {
    for (int s = 0; s <= r; ++s) {
      if (idx[r] <= 0 || idx[s] <= 0) continue;
      // A route that returns to its own junction: both cross products fall
      // on the diagonal (with a = -b they cancel its own terms).
      const double twice = (r != s && idx[r] == idx[s]) ? 2.0 : 1.0;
      matrix[packed_at(idx[r], idx[s])] += twice * p * c[r] * c[s];
    }
  }
  for (int r = 0; r < 2; ++r) {
    if (idx[r] > 0) rhs[idx[r] - 1] += p * c[r] * l;
  }
}

void SLVNOREQ(double* rhs, double* matrix) {
  int32_t code = 0;
  // The corrections replace rhs and the inverse replaces matrix; TRANROOT reads both.
  CHOLS2(g.K, 1, 1e-09, nullptr, &code, rhs, matrix);
  if (code != 0) NETERR("正規方程式が解けません。", 1);
}

void TRANROOT(int k, const double* rhs, const double* matrix) {
  for (int32_t i = 1; i <= g.K; ++i) {
    g.pt[g.G + i].corr[k] = rhs[i - 1];
    g.pt[g.G + i].cof[k] = matrix[packed_at(i, i)];
  }
}

// ------------------------------------------------ residuals, m0

namespace {

double weighted_square(const NET_ROUTE& rt, int k) {
  double v = rt.v[k];
  if (k == kDir) v = SEIKIKA2(SEIKIKA(v));
  return rt.p[k] * v * v;
}

void standard_error(int k) {
  double sum = 0.0;
  for (int32_t r = 1; r <= g.R; ++r) sum += weighted_square(g.rt[r], k);
  // The divisor is the redundancy, one equation per route less one unknown per junction: 5 routes
  // and 2 junctions leave 3.
  g.m0[k] = std::sqrt(sum / (g.R - g.K));
}

}  // namespace

void CALMS(int k) {
  for (int32_t r = 1; r <= g.R; ++r) {
    NET_ROUTE& rt = g.rt[r];
    // Between two given points both corrections are 0, so the residual is just −l.
    double v = rt.b * g.pt[rt.end].corr[k] + rt.a * g.pt[rt.start].corr[k] - rt.l[k];
    if (k == kDir) v = SEIKIKA2(SEIKIKA(v));
    rt.v[k] = v;
  }
  standard_error(k);
}

void CALMS_SP(int k) { standard_error(k); }

// --------------------------------------------- approximate directions

void APPCAL(int32_t* changed, int32_t r, int sense) {
  const NET_ROUTE& rt = g.rt[r];
  int32_t source = rt.start, target = rt.end;
  double d = rt.dirchange;
  // Against the route's sense the change is subtracted: an end direction of 30° and a change of
  // 50° give 340° at the start.
  if (sense == 2) {
    std::swap(source, target);
    d = -d;
  }
  g.pt[target].appr[kDir] = SEIKIKA(g.pt[source].appr[kDir] + d);
  g.pt[target].state = kJunctionDir;
  *changed = 1;
}

void CALAPPR() {
  for (;;) {
    bool left = false;
    int32_t changed = 0;
    for (int32_t r = 1; r <= g.R; ++r) {
      const int32_t s1 = g.pt[g.rt[r].start].state;
      const int32_t s2 = g.pt[g.rt[r].end].state;
      if (s1 < 0 && s2 < 0) {
        left = true;
      } else if (s1 > 0 && s2 < 0) {
        APPCAL(&changed, r, 1);
      } else if (s1 < 0 && s2 > 0) {
        APPCAL(&changed, r, 2);
      }
    }
    if (!left) return;
    // Another sweep is worthwhile only if this one derived a direction; without this test,
    // junctions cut off from any known direction would loop forever.
    if (changed == 0) {
      NETERR("近似方向角が計算できない交点があります。", 1);
      return;
    }
  }
}

}  // namespace trnet
