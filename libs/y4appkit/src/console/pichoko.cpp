// Direction of a picked line: the straight line near a pick, its end
// points ordered by nearness, and the direction from the near end under
// the rounding conditions.
#include <cmath>

#include "clients/appkit_clients.h"
#include "console/input_internal.h"
#include "survey/survey_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/figures.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/survey.h"
#include "y4sklacs/y4sklacs.h"

namespace y4appkit {

// The coordinates are rounded by the coordinate condition (when it says
// rounding), the direction normalised and rounded in its packed form by the
// angle condition, the distance by the distance condition.
void calc_larecsub(const RoundCond& coord, const RoundCond& angle, const RoundCond& dist,
                   double x1, double y1, double x2, double y2, double& distance,
                   double& direction) {
  // The ends are rounded before anything is computed, so distance and direction belong to the
  // rounded points, not to the ones passed in.
  MAR_RTNA(coord.digits, coord.method, &x1, coord.sw);
  MAR_RTNA(coord.digits, coord.method, &y1, coord.sw);
  MAR_RTNA(coord.digits, coord.method, &x2, coord.sw);
  MAR_RTNA(coord.digits, coord.method, &y2, coord.sw);
  double d = 0, dir = 0;
  LARECSUB(&x1, &y1, &x2, &y2, &d, &dir);
  // Normalised before the rounding, so that ANG_MAR works on a direction already brought into
  // range.
  RAD_NORM(&dir);
  ANG_MAR(angle.digits, angle.method, &dir);
  MAR_RTN(dist.digits, dist.method, &d);
  distance = d;
  direction = dir;
}

bool start_is_near(double sx, double sy, double ex, double ey, double px, double py) {
  const double ds = std::hypot(sx - px, sy - py);
  const double de = std::hypot(ex - px, ey - py);
  // Strictly less, so a tie, and also a line whose two ends coincide, gives false.
  return ds < de;
}

}  // namespace y4appkit

namespace appkit {

void CALC_LARECSUB(double x1, double y1, double x2, double y2, double* distance,
                   double* direction) {
  uint8_t c[3] = {1, 0, 1}, d[2] = {0, 1}, a[2] = {0, 1};
  // The recalls have to stand between STT_JKN_WND and END_JKN_WND, which select and release
  // condition page 0.
  STT_JKN_WND(0);
  RCL_JKN_DATA(1, c, 3);
  RCL_JKN_DATA(3, d, 2);
  RCL_JKN_DATA(2, a, 2);
  END_JKN_WND();
  // Only the coordinate condition has three stored bytes; distance and angle have two and get a
  // fixed 1 as their first member. The second member is read as signed, so a stored 255 means -1.
  const y4appkit::RoundCond coord{c[0], int8_t(c[1]), c[2]};
  const y4appkit::RoundCond dist{1, int8_t(d[0]), d[1]};
  const y4appkit::RoundCond angle{1, int8_t(a[0]), a[1]};
  y4appkit::calc_larecsub(coord, angle, dist, x1, y1, x2, y2, *distance, *direction);
}

bool TRANS_FID(uint8_t* edb, int32_t start, int32_t end, double x, double y, double radius,
               COD_REC* near_point, COD_REC* far_point, int32_t* near_number,
               int32_t* far_number) {
  if (near_number) *near_number = start;
  if (far_number) *far_number = end;
  double ex = 0, ey = 0, er = 0;
  // The stored points are compared with the converted pick ex, ey; using x, y directly could
  // choose the wrong end.
  TRAN_ZTO_ENTITY(kept_dbcb(), edb, 0, x, y, radius, &ex, &ey, &er);
  COD_REC s{}, e{};
  // Copies are passed because a failed read sets the number to 0; `start` and `end` must survive
  // for the numbers handed back below.
  int32_t ns = start, ne = end;
  RD_FDB_PNT(edb, &ns, &s);
  RD_FDB_PNT(edb, &ne, &e);
  // Leaves before the points are written, so near_point and far_point keep their old content on
  // failure.
  if (ns == 0 || ne == 0) return false;
  const bool start_near = y4appkit::start_is_near(s.x, s.y, e.x, e.y, ex, ey);
  *near_point = start_near ? s : e;
  *far_point = start_near ? e : s;
  if (near_number) *near_number = start_near ? start : end;
  if (far_number) *far_number = start_near ? end : start;
  return true;
}

// Searches for a figure near the pick, reads its line record, orders the two ends with TRANS_FID
// and lets CALC_LARECSUB work out the direction.
bool PIC_LIN_HOKO(const void* selector, double x, double y, double radius, double* direction) {
  FASTMTRX();
  uint8_t* edb = kept_edb();
  int32_t fk = 5, fip = 0, eid = 0;
  uint8_t name[41] = {};
  bool found = false;
  ::SEK_XYR_EID(selector, edb, x, y, radius, 0, &fk, &fip, &eid, name, &found);
  // The figure number and kind decide, not `found`: 0 means nothing was hit, and a kind other than
  // 5 is not a straight line.
  if (fip == 0 || fk != 5) return false;
  SLN_REC line{};
  // RD_FDB_SLN reports a failed read by setting its number to 0, so it works on a copy.
  int32_t n = fip;
  RD_FDB_SLN(edb, &n, &line);
  if (n == 0) return false;
  COD_REC near_point{}, far_point{};
  if (!TRANS_FID(edb, line.p1, line.p2, x, y, radius, &near_point, &far_point)) return false;
  double distance = 0;
  // The near end goes first, so the direction points away from the pick; picking the same line by
  // its other end turns it by half a turn.
  CALC_LARECSUB(near_point.x, near_point.y, far_point.x, far_point.y, &distance, direction);
  return true;
}

}  // namespace appkit
