// Module NEWNO: entity numbers of a figure kind from the server.
#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void NEWNO(uint8_t* edb, uint8_t figure_kind, int32_t* number) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = figure_kind;
  SR_DATA(edb, 90, req);
  *number = qor::ld_i32(req + 1539);
}

void NXTNO(uint8_t* edb, uint8_t figure_kind, int32_t* number) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = figure_kind;
  qor::st_i32(req + 1539, *number);
  SR_DATA(edb, 91, req);
  *number = qor::ld_i32(req + 1539);
}

}  // namespace appkit
