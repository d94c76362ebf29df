// Module E_GADD: adds a child record and answers its id.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void E_GADD(uint8_t* edb, int32_t* child_id, const uint8_t* grec12, uint8_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  std::memcpy(req + 1542, grec12, 12);
  SR_DATA(edb, 42, req);
  *child_id = qor::ld_i32(req + 1538);
  *result = req[1554];
}

}  // namespace appkit
