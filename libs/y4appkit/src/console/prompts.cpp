// Prompts of the library's own windows: a rotation angle kept as D.MMSS
// (degrees-minutes-seconds / 10000) and a length (the entity-name prompts
// are entities/name_prompts.cpp). Status 5 (no value) gives a zero value and the status 0.
#include <cmath>

#include "console/console_internal.h"
#include "console/input_internal.h"
#include "qcore/text.h"
#include "conmods/cs_mods.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/survey.h"

namespace appkit {

namespace {

constexpr double kTurn = 2.0 * M_PI;

// The kept D.MMSS value as radians, so that Enter alone keeps it.
double radians_of(double dmms) {
  double a = dmms * 10000.0;
  DMS_DEG(&a);
  DEG_RAD(&a);
  return a;
}

// The seconds are taken to a millionth first: an angle that went through
// radians (-90 degrees comes back as 89 59' 59.99999...") keeps its
// whole seconds.
double dmms_of(double radians) {
  double a = radians;
  RAD_DEG(&a);
  const double s = std::round(a * 3600.0 * 1e6) / 1e6;
  return SEC0DMS(s) * 0.0001;
}

void rotation(CCB* ccb, int32_t line, int32_t column, double* angle, int32_t* status,
              bool keep_sign) {
  double a = radians_of(*angle);
  *status = UIF_KAITEN(ccb, line, column, 10, 0, &a);
  if (*status == 5) {
    a = 0;
    *status = 0;
  }
  if (*status != 0) return;
  if (keep_sign && a < 0) {
    double m = -a;
    if (m > kTurn) RAD_NORM(&m);
    a = -m;
  } else if (a < 0 || a > kTurn) {
    RAD_NORM(&a);
  }
  *angle = dmms_of(a);
  UDSP_KAITEN(ccb, line, column, 10, 0, a);
}

}  // namespace

void GET_ANG_S1(CCB* ccb, int32_t line, int32_t column, double* angle, int32_t* status) {
  rotation(ccb, line, column, angle, status, false);
}

void GET_ANG_S2(CCB* ccb, int32_t line, int32_t column, double* angle, int32_t* status) {
  rotation(ccb, line, column, angle, status, true);
}

void GET_LNG_SP(CCB* ccb, int32_t line, int32_t column, double* length, int32_t* status) {
  double v = *length;
  CS_I_REL(ccb, line, column, 4, 4, &v, status);
  if (*status == 0) {
    *length = v;
  } else if (*status == 5) {
    *length = 0;
    *status = 0;
  }
  CS_O_REL(ccb, line, column, 4, 4, *length);
}

}  // namespace appkit
