// TRVCLOS2: traverse routes (two to five) from known points meeting at one
// junction point. The junction direction is the mean of the carried
// directions weighted by 1 / number of angles, the junction coordinates
// the mean of the carried coordinates weighted by 1 / route length; every
// route's closure is judged against the tolerances of its class.
#include <cmath>
#include <cstdint>

#include "survcalc/title.h"
#include "trvclos/trvclos.h"
#include "y4appkit/sheet_db.h"

namespace {

using trv::Route;
using trv::Run;

constexpr int32_t kMaxRoutes = 5;

int32_t cal_main_ctl_syori(Run& run) {
  if (!trv::p70cr01(run, false, &run.cls)) return 1;
  const int32_t count = GET_SDBM_MAXRNO(&run.input, 13);
  if (count < 2 || count > kMaxRoutes) {
    // A single route leaves no redundancy (its mean square errors divide by
    // N - 1 = 0) and the route tables hold five routes.
    trv::input_error("路線数が足りません");
    return 1;
  }
  bool pending = true;
  trv::Point junction;
  run.routes.assign(size_t(count), Route{});
  for (int32_t r = 1; r <= count; ++r) {
    Route& route = run.routes[size_t(r - 1)];
    route.ends_at_junction = r == 1;
    const int32_t st = trv::p71ep01(run, r, &route, &pending, &junction);
    if (st != 0 || !(route.length > 0.00001)) {
      trv::route_error(r == 1 ? 0 : r);
      return 1;
    }
  }
  for (Route& route : run.routes) route.junction = junction;

  // Direction of the junction.
  std::vector<Route>& rs = run.routes;
  rs[0].arriving = trv::reversed(rs[0].arriving);
  for (size_t i = 1; i < rs.size(); ++i) trv::hosei0a(rs[0].arriving, &rs[i].arriving);
  double sum_ws = 0, sum_wn = 0, sum_wna = 0;
  for (Route& route : rs) {
    trv::round_angle(run, &route.arriving);
    sum_ws += 1 / route.length;
    sum_wn += 1.0 / route.angles;
    sum_wna += route.arriving / route.angles;
  }
  double alpha = sum_wna / sum_wn;
  trv::round_angle(run, &alpha);
  for (Route& route : rs) {
    route.closure = route.arriving - alpha;
    trv::round_angle(run, &route.closure);
    route.per_angle = route.closure / route.angles;
  }

  // Coordinates of the junction.
  double sx = 0, sy = 0;
  for (Route& route : rs) {
    trv::kouten_zahyou_cal(run, &route, true);
    trv::round_coord(run, &route.x);
    trv::round_coord(run, &route.y);
    sx += route.x / route.length;
    sy += route.y / route.length;
  }
  junction.x = sx / sum_ws;
  junction.y = sy / sum_ws;
  trv::round_coord(run, &junction.x);
  trv::round_coord(run, &junction.y);
  trv::write_point(run, junction, false);
  double wd = 0, wx = 0, wy = 0;
  for (Route& route : rs) {
    route.junction = junction;
    route.dx = route.x - junction.x;
    route.dy = route.y - junction.y;
    trv::round_coord(run, &route.dx);
    trv::round_coord(run, &route.dy);
    wd += route.closure * route.closure / route.angles;
    wx += route.dx * route.dx / route.length;
    wy += route.dy * route.dy / route.length;
  }
  const double n1 = double(rs.size() - 1);
  const double errors[3] = {std::sqrt(wd / (sum_wn * n1)), std::sqrt(wx / (sum_ws * n1)),
                            std::sqrt(wy / (sum_ws * n1))};

  PRNTTITL(&run.input, run.class_item, 1, errors);
  return trv::list_and_record(run);
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  trv::cal_ap3(first, second, result, 41, false, cal_main_ctl_syori);
}

extern "C" void PGM_END() { trv::pgm_end(); }
