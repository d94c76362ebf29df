// The route-accuracy records after the adjustment: closures of direction
// and position against the tolerances of the survey kind and class.
#include <cmath>

#include "trnetadj/adjust.h"
#include "trnetadj/sheetio.h"
#include "survcalc/route_accuracy.h"
#include "survcalc/tolerance.h"
#include "y4appkit/enames.h"
#include "y4appkit/survey.h"

namespace trnet {

// Turns the residuals left in the route table into closures, sets them against limits from the
// tolerance table and stores one record per route. The adjustment must be finished first, since v,
// n and the route length are read from g. write_route_accuracy drives the work: tolerance_row
// picks the row, route_closure computes, and fill_accuracy_record copies the result into the
// record.
int32_t tolerance_row(int32_t kind, int32_t cls, double length) {
  if (kind == 2 && length >= 500.0) return 10 + cls;
  return kind * 10 + cls;
}

RouteClosure route_closure(int32_t r, const int32_t* t, int32_t digits) {
  const NET_ROUTE& rt = g.rt[r];
  RouteClosure c{};
  // The residual is the correction to the observation, so the closure has the opposite sign; the
  // factor turns radians into seconds.
  c.dir_closure = -rt.v[kDir] * 206264.806247;
  MAR_RTN(0, 1, &c.dir_closure);
  // With t[0] = 10, t[1] = 20 and 9 angles the limit is 10 + 20 * 3 = 70 seconds.
  c.dir_limit = t[0] + t[1] * std::sqrt(double(rt.n));
  MAR_RTN(0, 2, &c.dir_limit);
  c.pos_closure = std::sqrt(rt.v[kX] * rt.v[kX] + rt.v[kY] * rt.v[kY]);
  MAR_RTN(digits, 1, &c.pos_closure);
  // The table values are thousandths of a metre: 100 and 50 over 400 m give 0.1 + 0.05 * 20 = 1.1
  // m.
  c.pos_limit = t[2] / 1000.0 + (t[3] / 1000.0) * std::sqrt(rt.length);
  MAR_RTN(digits, 2, &c.pos_limit);
  return c;
}

void fill_accuracy_record(int32_t r, int32_t key, int32_t order, int32_t extra,
                          const RouteClosure& c, LOS_REC* rec) {
  const NET_ROUTE& rt = g.rt[r];
  const int32_t n = rt.n;
  // Angles counted at the start and at the arrival: one fewer at each end
  // when the closing angle was observed.
  const int32_t n1 = rt.m - n == 2 ? n - 1 : n;
  const int32_t n2 = rt.m - n == 2 ? n - 2 : n - 1;
  rec->route = key;
  rec->accuracy_class = 0;
  rec->direction_closure = c.dir_closure;
  rec->direction_limit = c.dir_limit;
  rec->position_closure = c.pos_closure;
  rec->position_limit = c.pos_limit;
  rec->route_length = rt.length;
  rec->closure = 0;
  rec->order = order;
  rec->shortest_side = rt.shortest;
  rec->stations = 0;
  rec->start_point = g.pt[rt.start].number;
  rec->backsight_point = 0;
  // Two counts share one real, the second as thousandths: m = 11 and n = 9 give n1 = 8 and 9.008.
  rec->start_direction = n + n1 / 1000.0;
  rec->arrival_point = g.pt[rt.end].number;
  rec->connection_point = 0;
  rec->arrival_direction = n2 + (r == 1 ? extra : 0) / 1000.0;
}

void write_route_accuracy(int32_t extra) {
  uint8_t kind = 0, cls = 0, third = 0;
  get_item(41, 1, &kind, 1);
  get_item(42, 1, &cls, 1);
  get_item(43, 1, &third, 1);
  // Three digits in the order kind, third, class: 2, 1 and 3 make 213.
  const int32_t order = kind * 100 + third * 10 + cls;
  const int32_t digits = FUDOU_SYORI() ? 3 : g.coord_digits;
  for (int32_t r = 1; r <= g.R; ++r) {
    int32_t t[10] = {}, result = 0;
    SEIGEN_GET(tolerance_row(kind, cls, g.rt[r].length), t, &result);
    const RouteClosure c = route_closure(r, t, digits);

    uint8_t name[41] = {};
    get_item(13, r, name, 41);
    int32_t key = 0;
    GET_NO_FM_ENAME(name, &key);

    LOS_STT();
    LOS_REC rec{};  // heights stay those of a stored record, else 0
    int32_t st = 0;
    // Read before filling, so that fields not assigned below survive the rewrite; the status that
    // counts is the one LOS_PUT sets.
    LOS_GET(key, &rec, &st);
    fill_accuracy_record(r, key, order, extra, c, &rec);
    LOS_PUT(key, &rec, &st);
    LOS_END();
    if (st != 0) {
      NETERR(kAccuracyNotWritten, 1);
      return;
    }
  }
}

bool route_accuracy_writable() {
  const bool open = LOS_CAN_WRITE();
  if (!open) NETERR(kAccuracyNotWritten, 1);
  return open;
}

}  // namespace trnet
