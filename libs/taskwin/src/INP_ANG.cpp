// Angle field: typed in degrees, minutes and seconds, or the direction of a
// line picked in the drawing.
#include <cmath>

#include "taskwin/taskwin.h"

namespace {
constexpr double kSmallest = 0.00001;
// line, polyline, string, polyline with curve, dimension line
constexpr PrimKinds kDirectionKinds = 1u << 2 | 1u << 6 | 1u << 7 | 1u << 10 | 1u << 11;
}  // namespace

extern "C" void INP_ANG(CMCB* cmcb, int32_t line, int32_t column, uint8_t direction,
                        int32_t sign_rule, double* angle, int32_t* key) {
  CCB* ccb = &cmcb->ccb;
  CON_SET_PICK_OP(ccb, 0);
  CHG_PCUR(ccb, 3, 3, 3);
  for (;;) {
    CON_LOCATE(ccb, line, column);
    double v = angle ? *angle : 0;
    if (direction) GET_DIRECT_DMS(ccb, &v, 10, 2, 0);
    else GET_DMS(ccb, &v, 10, 2, 0);
    double x = 0, y = 0, radius = 0;
    int32_t k = CON_RTN2(ccb, &x, &y, &radius);
    if (k == 0) {
      bool ok = sign_rule == 0 ? v > kSmallest
                : sign_rule == 1 ? std::fabs(v) > kSmallest
                                 : true;
      if (!ok) {
        ERROR_DISP(ccb, 0);
        continue;
      }
      if (angle) *angle = v;
      if (key) *key = 0;
      return;
    }
    if (k == 6) {
      int32_t element = -1;
      bool found = false;
      READ_PRM(cmcb->dbcb, kDirectionKinds, x, y, radius, &element, &found);
      if (!found) continue;
      taskwin::Outside& o = taskwin::outside();
      SHAPREC shape{};
      o.prm_shap_get(cmcb->dbcb, element, x, y, radius, &shape);
      double dx = 0, dy = 0;
      o.prm_leng_get(&dx, &dy, 5, &shape);
      double a = o.gm_atan2(dy, dx);
      if (angle) *angle = a;
      DIS_ANG(ccb, line, column, direction != 0, a);
      if (key) *key = 0;
      return;
    }
    if ((k >= 1 && k <= 5) || k > 6) {
      if (key) *key = k;
      return;
    }
    // any other key (a button or an item below 0) asks again
  }
}
