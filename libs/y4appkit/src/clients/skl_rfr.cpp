// Module SKL_RFR: asks the server to refresh an entity's figure in a view frame.
#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void SKL_RFR(uint8_t* edb, int16_t view_frame, int32_t id) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i16(req + 1538, view_frame);
  qor::st_i32(req + 1540, id);
  SR_DATA(edb, 102, req);
}

}  // namespace appkit
