// The work procedure of the traverse programs on the calculation template:
// conditions, observation data, the list sheet and the calculation work
// around the program's own calculation.
#include <cstring>

#include "qcore/text.h"
#include "survcalc/route_accuracy.h"
#include "trvclos/trvclos.h"
#include "y4appkit/conditions.h"
#include "y4appkit/free_list.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4wapdll/y4wapdll.h"

namespace trv {

namespace {

// Condition page 5: the rounding rules of the run.
void jyoken_set(Rules* r) {
  uint8_t b[3] = {};
  STT_JKN_WND(5);
  RCL_JKN_DATA(7, b, 2);
  RCL_JKN_DATA(8, b, 2);
  RCL_JKN_DATA(4, b, 2);
  r->angle_digits = int8_t(b[0]);
  r->angle_method = b[1];
  RCL_JKN_DATA(6, b, 2);
  r->dist_digits = int8_t(b[0]);
  r->dist_method = b[1];
  RCL_JKN_DATA(5, b, 3);
  RCL_JKN_DATA(2, b, 2);
  r->zone = b[0];
  RCL_JKN_DATA(3, b, 3);
  r->sw = b[0];
  r->coord_digits = int8_t(b[1]);
  r->coord_method = b[2];
  RCL_JKN_DATA(9, b, 3);
  r->trig_digits = int8_t(b[1]);
  r->trig_method = b[2];
  END_JKN_WND();
}

void tool_ap_init(Run& run) {
  jyoken_set(&run.rules);
  FASTMTRX();
  STT_KIJUN_RDB();
}

}  // namespace

void pgm_end() { END_KIJUN_RDB(); }

int32_t list_and_record(Run& run) {
  for (Route& route : run.routes) {
    sokuten_zahyo_cal(run, &route);
    ClassInfo cls;
    if (!p70cr01(run, route.length >= 500, &cls)) return 1;
    run.cls = cls;
    sgn0ksn1(run, &route);
    end_print(run, route);
  }
  for (const Route& route : run.routes)
    if (!rosen_seido(run, route)) {
      input_error(kAccuracyNotWritten);
      return 1;
    }
  return 0;
}

void cal_ap3(const uint8_t* first, const uint8_t* second, int32_t* result, int16_t class_item,
             bool two_junctions, MainProc main_proc) {
  Run run;
  std::memcpy(&run.input, first, 24);
  std::memcpy(&run.list, second, 24);
  std::memcpy(&run.variant, second + 24, 4);
  run.class_item = class_item;
  run.two_junctions = two_junctions;
  tool_ap_init(run);
  STT_NAM_MAKE();
  FREE_ST_OPEN(&run.list, 53, 1, 2);
  FREE_ST_TOP();
  run.failures = 0;
  run.work = true;
  WGEO_STT();
  int32_t status = 0;
  WCAL_STT(&status);
  if (status == 101) run.work = false;
  // The route-accuracy table must take the routes' records before any
  // point is registered.
  if (LOS_CAN_WRITE()) {
    *result = main_proc(run);
  } else {
    input_error(kAccuracyNotWritten);
    *result = 1;
  }
  const qor::PStr book("多角点成果簿");
  if (run.work) {
    WCAL_END();
    if (run.failures > 0) WERR_MSG(103, book.raw());
  } else {
    WERR_MSG(101, book.raw());
  }
  WGEO_END();
  FREE_ST_CLOSE();
}

}  // namespace trv
