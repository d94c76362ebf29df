// Writes an information record (request 32): over the entity at the
// current position, or as a new entity after EDB_EOD.
#include <cstring>

#include "framework/framework.h"

extern "C" void E_PUT(uint8_t* edb, const uint8_t* erec55) {
  uint8_t req[kEdbRequestSize] = {};
  std::memcpy(req + 1544, erec55, 55);
  SR_DATA(edb, 32, req);
}
