// Length field: typed, or the length of a picked element.
#include <cmath>

#include "taskwin/taskwin.h"

namespace {
// Reads a length in a loop that ends when a typed value passes the sign rule, a picked element
// gives its length, or another status comes back. A pick is handed to the caller as status 0, the
// same as Enter, so the caller cannot tell the two apart.
constexpr double kSmallest = 0.00001;
constexpr PrimKinds kLengthKinds =
    1u << 2 | 1u << 3 | 1u << 4 | 1u << 6 | 1u << 7 | 1u << 10 | 1u << 11 | 1u << 12;
}  // namespace

extern "C" void INP_LEN(CMCB* cmcb, int32_t line, int32_t column, int32_t mode, double* length,
                        int32_t* status) {
  CCB* ccb = &cmcb->ccb;
  CON_SET_PICK_OP(ccb, 0);
  CHG_PCUR(ccb, 3, 3, 3);
  int32_t s = 0;
  for (;;) {
    CON_LOCATE(ccb, line, column);
    double v = length ? *length : 0;
    GET_LENGTH(ccb, &v);
    double x = 0, y = 0, radius = 0;
    s = CON_RTN2(ccb, &x, &y, &radius);
    if (s == 0) {
      // Mode 0 wants a positive length and mode 1 any but zero, so -2 fails in mode 0 and passes
      // in mode 1; other modes take 0 too.
      bool ok = mode == 0 ? v > kSmallest : mode == 1 ? std::fabs(v) > kSmallest : true;
      if (ok) {
        if (length) *length = v;
        break;
      }
      ERROR_DISP(ccb, 0);
      continue;
    }
    if (s == 6) {
      int32_t element = -1;
      bool found = false;
      READ_PRM(cmcb->dbcb, kLengthKinds, x, y, radius, &element, &found);
      if (!found) continue;
      SHAPREC shape{};
      taskwin::Outside& o = taskwin::outside();
      o.prm_shap_get(cmcb->dbcb, element, x, y, radius, &shape);
      double scratch = 0, len = length ? *length : 0;
      o.prm_leng_get(&scratch, &len, 1, &shape);
      if (length) *length = len;
      DIS_LEN(ccb, line, column, len);
      s = 0;
      break;
    }
    break;  // any other status: the length unchanged
  }
  if (status) *status = s;
}
