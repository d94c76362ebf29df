// The coordinate check (main module CRDCHECK): the eccentric table and the
// known points, the route read with its observations, one pass, or for a
// route without back-sight point the approximate pass and the check pass,
// each computed and listed.
#include <cstring>

#include "crdcheck.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "survcalc/route_accuracy.h"
#include "survchk/ten2.h"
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
  // So must the reference-point table, which takes the route's points.
  if (survchk::STT_RKIJUN_TEN() != 0) {
    APERROR(1, qor::PStr(survchk::kTen2NotWritten).raw());
    *result = 1;
    return;
  }
  survchk::END_RKIJUN_TEN();
  survchk::HensinTable hensin(kEccentric);
  if (!hensin.build(true)) {
    APERROR(1, qor::PStr("偏心点が100組を超えています").raw());
    *result = 1;
    return;
  }
  // YOTEN_SET: a fresh name list, then YOTEN_SYORI.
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
  bool kept = TRV_KEISAN(&direction, mode, &closure, &route, hensin);
  KEISAN_KAKIKOMI(direction, mode, closure, route, hensin, known, output);
  if (mode == 1) {
    mode = 2;
    kept = TRV_KEISAN(&direction, mode, &closure, &route, hensin) && kept;
    KEISAN_KAKIKOMI(direction, mode, closure, route, hensin, known, output);
  }
  // A point the table refused is said once; the run ends with 1.
  if (!kept) {
    APERROR(1, qor::PStr(survchk::kTen2NotWritten).raw());
    *result = 1;
  }
}

}  // namespace crdcheck
