// Positions on the entity of a figure kind and figure pointer (request 51).
#include "framework/framework.h"

extern "C" void E_FSEEK(uint8_t* edb, int8_t kind, int32_t figure_pointer) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = uint8_t(kind);
  qor::st_i32(req + 1539, figure_pointer);
  SR_DATA(edb, 51, req);
}
