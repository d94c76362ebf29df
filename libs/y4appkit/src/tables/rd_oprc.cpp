// Module RD_OPRC (the library's own copy): the 32-bit value of an operation
// record, read through the library's operation-record block.
#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void oprc_read_value(void (*exchange)(int16_t code, uint8_t* body), uint8_t* ocb, int32_t id,
                     int32_t* value, int32_t* status) {
  *status = 0;
  if (id == -1) {
    *status = 1;
    return;
  }
  uint8_t operec[kOperecSize] = {};
  oprc_get_id(exchange, ocb, id, operec);
  *value = qor::ld_i32(operec + 7);
}

void READ_OPEREC(int32_t id, int32_t* value, int32_t* status) {
  oprc_read_value(OPRC_SEND_RECV, kept_ocb(), id, value, status);
}

}  // namespace appkit
