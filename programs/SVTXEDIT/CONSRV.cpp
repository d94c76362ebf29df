// Console input of the editor's screens: the tilt angle, typed or taken
// from a line or string in the drawing.
#include <cmath>
#include <numbers>

#include "framework/framework.h"
#include "qcore/record.h"
#include "svtxedit.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

double direction(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

// The angle of the first line or string at the pick: a line points away
// from its end nearer to the pick (a tie within 1.0e-5 counts as the first
// end), a string along its baseline. False when there is none.
bool angle_at(double x, double y, double radius, double* angle) {
  int32_t n = 0;
  PIC_PRM(DBCB, x, y, radius, &n);
  for (int guard = 0; n > 0 && guard < 100000; ++guard, PIC_NEXT(DBCB, &n)) {
    DB_SEEK(DBCB, n);
    DBCAL_ELEMENT rec{};
    if (DB_READ_EX2(DBCB, &rec) != 0) continue;
    const auto* p = reinterpret_cast<const uint8_t*>(&rec);
    const double x1 = qor::ld_f64(p + 307), y1 = qor::ld_f64(p + 315);
    const double x2 = qor::ld_f64(p + 323), y2 = qor::ld_f64(p + 331);
    if (rec.kind == 2) {
      double a = direction(x2 - x1, y2 - y1);
      const double d1 = std::hypot(x - x1, y - y1), d2 = std::hypot(x - x2, y - y2);
      if (d2 < d1 - 1.0e-5) a = std::fmod(a + std::numbers::pi, 2 * std::numbers::pi);
      *angle = a;
      return true;
    }
    if (rec.kind == 7 || rec.kind == 8) {
      *angle = direction(x2 - x1, y2 - y1);
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" void GET_ANGLE(int32_t* code, double* angle, int32_t column, int32_t row, CCB* ccb) {
  CON_LOCATE(ccb, row, column);
  double a = *angle;
  GET_DIRECT_DMS(ccb, &a, 10, 0, 0);
  double x = 0, y = 0, r = 0;
  *code = CON_RTN2(ccb, &x, &y, &r);
  if (*code == 0) {
    *angle = a;
  } else if (*code == 6 && angle_at(x, y, r, &a)) {
    *angle = a;
    *code = 0;
  }
}
