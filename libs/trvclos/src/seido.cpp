// The route accuracy record of a computed route.
#include "survcalc/constants.h"
#include "survcalc/route_accuracy.h"
#include "trvclos/trvclos.h"
#include "y4appkit/survey.h"

namespace trv {

bool rosen_seido(const Run& run, const Route& r) {
  const int32_t n = r.angles;
  // Three angle counts for the record, plus a flag for a junction route. With 4 angles they are 4,
  // 3, 2 and 0; on a junction route under variant 2 they are 5, 4, 3 and 1.
  int32_t na = n, nb = n - 1, nc = n - 2, f = 0;
  if (r.ends_at_junction) {
    na = counted_angles(run, r);
    nb = n;
    nc = n - 1;
    f = 1;
  }
  LOS_STT();
  LOS_REC rec{};  // the height fields stay those of a stored record
  int32_t st = 0;
  LOS_GET(r.number, &rec, &st);
  rec.route = r.number;
  rec.accuracy_class = 0;
  double closure = r.closure * survcalc::kRhoSeconds;
  MAR_RTN(0, 1, &closure);
  rec.direction_closure = closure;
  rec.direction_limit = r.tol_seconds;
  rec.position_closure = r.e;
  double limit = r.tol_position;
  // Cut to 3 digits, so the stored limit is never above the computed one.
  MAR_RTN(3, 2, &limit);
  rec.position_limit = limit;
  rec.route_length = r.length;
  rec.closure = 0;
  rec.order = run.cls.code;
  rec.shortest_side = r.shortest;
  rec.stations = 0;
  rec.start_point = r.start.number;
  rec.backsight_point = 0;
  // Two counts share one field: 5 and 4 are stored as 5.004.
  rec.start_direction = na + nb / 1000.0;
  rec.arrival_point = r.junction.number;
  rec.connection_point = 0;
  rec.arrival_direction = nc + f / 1000.0;
  LOS_PUT(r.number, &rec, &st);
  LOS_END();
  // Reflects the write alone; the status of the earlier read is overwritten.
  return st == 0;
}

}  // namespace trv
