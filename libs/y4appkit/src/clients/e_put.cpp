// Module E_PUT: the information record at the block's current position.
#include <cstring>

#include "clients/appkit_clients.h"

namespace appkit {

namespace {
void put(uint8_t* edb, int16_t code, const uint8_t* erec55) {
  uint8_t req[kEdbRequestSize] = {};
  std::memcpy(req + 1544, erec55, 55);
  SR_DATA(edb, code, req);
}
}  // namespace

void E_PUT(uint8_t* edb, const uint8_t* erec55) { put(edb, 32, erec55); }
void E_PUT2(uint8_t* edb, const uint8_t* erec55) { put(edb, 37, erec55); }

}  // namespace appkit
