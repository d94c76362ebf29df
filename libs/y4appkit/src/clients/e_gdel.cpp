// Module E_GDEL: deletes a child record.
#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void E_GDEL(uint8_t* edb, int32_t child_id, uint8_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1538, child_id);
  SR_DATA(edb, 44, req);
  *result = req[1554];
}

}  // namespace appkit
