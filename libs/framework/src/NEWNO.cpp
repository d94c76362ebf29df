// Entity numbers of a figure kind from the entity-database server: NEWNO
// the next new number (request 90), NXTNO the first free number from the
// given one on (request 91).
#include "framework/framework.h"

extern "C" void NEWNO(uint8_t* edb, uint8_t figure_kind, int32_t* number) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = figure_kind;
  SR_DATA(edb, 90, req);
  *number = qor::ld_i32(req + 1539);
}

extern "C" void NXTNO(uint8_t* edb, uint8_t figure_kind, int32_t* number) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = figure_kind;
  qor::st_i32(req + 1539, *number);
  SR_DATA(edb, 91, req);
  *number = qor::ld_i32(req + 1539);
}
