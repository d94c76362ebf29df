// The information record at the current position (request 31).
#include <cstring>

#include "framework/framework.h"

extern "C" void E_GET(uint8_t* edb, uint8_t* erec55) {
  uint8_t req[kEdbRequestSize] = {};
  SR_DATA(edb, 31, req);
  std::memcpy(erec55, req + 1544, 55);
}
