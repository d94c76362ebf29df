// The entity name of a figure kind and number (request 61).
#include <cstring>

#include "framework/framework.h"

extern "C" void SRCN_NUM(uint8_t* edb, int8_t kind, int32_t number, uint8_t* name40) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = uint8_t(kind);
  qor::st_i32(req + 1539, number);
  SR_DATA(edb, 61, req);
  uint8_t len = req[1560] > 40 ? 40 : req[1560];
  name40[0] = len;
  std::memcpy(name40 + 1, req + 1561, len);
}
