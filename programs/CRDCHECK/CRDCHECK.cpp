// The coordinate check (main module CRDCHECK): the eccentric table and the
// known points, the route read with its observations, one pass, or for a
// route without back-sight point the approximate pass and the check pass,
// each computed and listed.
#include <cstring>

#include "crdcheck.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "survcalc/route_accuracy.h"
#include "y4appkit/console.h"

namespace crdcheck {

void work(const uint8_t* first, const uint8_t* second, int32_t* result) {
  SHEET_REC input{}, output{};
  std::memcpy(&input, first, sizeof input);
  std::memcpy(&output, second, sizeof output);
  *result = 0;
  // The route-accuracy table (in the work folder, with the reference-point
  // table) must take the route's record before anything is stored.
  if (!LOS_CAN_WRITE()) {
    APERROR(1, qor::PStr(kAccuracyNotWritten).raw());
    *result = 1;
    return;
  }
  survchk::HensinTable hensin(kEccentric);
  if (!hensin.build(true)) {
    APERROR(1, qor::PStr("偏心点が100組を超えています").raw());
    *result = 1;
    return;
  }
  survchk::KnownPoints known;
  if (survchk::YOTEN_SYORI(&PROGRAM_OCB, false, &known) != 0) {
    *result = 1;
    return;
  }
  Route route;
  *result = DB_YOMU(input, hensin, &route);
  if (*result != 0) return;
  int32_t mode = no_backsight(route.head) ? 1 : 0;
  DirectionRecord direction;
  ClosureRecord closure;
  TRV_KEISAN(&direction, mode, &closure, &route, hensin);
  KEISAN_KAKIKOMI(direction, mode, closure, route, hensin, known, output);
  if (mode == 1) {
    mode = 2;
    TRV_KEISAN(&direction, mode, &closure, &route, hensin);
    KEISAN_KAKIKOMI(direction, mode, closure, route, hensin, known, output);
  }
}

}  // namespace crdcheck
