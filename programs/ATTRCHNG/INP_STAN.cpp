// String angle input in degrees, minutes and seconds (a direction angle
// when `direct`), or the angle of a picked string, centred string or user
// symbol. A plain angle is brought into [-2pi, 2pi].
#include <cmath>

#include "inp_srv.h"
#include "qcore/record.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr double kTwoPi = 6.283185307179587;

double into_range(double a) {
  while (a > kTwoPi) a -= kTwoPi;
  while (a < -kTwoPi) a += kTwoPi;
  return a;
}

}  // namespace

extern "C" void INP_STAN(CMCB* cmcb, int32_t row, int32_t column, bool direct, double* angle,
                         int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  CON_SET_PICK_OP(ccb, 0);
  CHG_PCUR(ccb, 3, 3, 3);
  for (;;) {
    double a = *angle;
    CON_LOCATE(ccb, row, column);
    if (direct) GET_DIRECT_DMS(ccb, &a, 10, 2, 0);
    else GET_DMS(ccb, &a, 10, 2, 0);
    double x = 0, y = 0, r = 0;
    *code = CON_RTN2(ccb, &x, &y, &r);
    if (*code == 0) {
      if (direct) {
        *angle = a;
      } else {
        *angle = into_range(a);
        DIS_ANG(ccb, row, column, false, *angle);
      }
      return;
    }
    if (*code != 6) return;
    int32_t id = -1;
    bool found = false;
    READ_PRM(cmcb->dbcb, attrchng::kinds_of({7, 8, 19}), x, y, r, &id, &found);
    if (!found) {
      ERROR_DISP(ccb, 0);
      continue;
    }
    DBCAL_COMPACT rec{};
    DB_SEEK(cmcb->dbcb, id);
    DB_READ(cmcb->dbcb, &rec, 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
    if (rec.kind == 7) *angle = qor::ld_f64(bytes + 50);
    else if (rec.kind == 8 || rec.kind == 19) *angle = qor::ld_f64(bytes + 34);
    *angle = into_range(*angle);
    DIS_ANG(ccb, row, column, direct, *angle);
    *code = 0;
    return;
  }
}
