// Module GET_OPRC: reads an operation record.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void oprc_get_id(void (*exchange)(int16_t code, uint8_t* body), uint8_t* ocb, int32_t id,
                 uint8_t* operec) {
  uint8_t body[kOprcBodySize] = {};
  std::memcpy(body, ocb, kOcbSize);
  qor::st_i32(body + 64, id);
  exchange(101, body);
  std::memcpy(ocb, body, kOcbSize);
  std::memcpy(operec, body + 68, kOperecSize);
}

// The library's own link, and its kept block follows the reply.
void GET_OPRC_ID(uint8_t* ocb, int32_t id, uint8_t* operec) {
  oprc_get_id(OPRC_SEND_RECV, ocb, id, operec);
  if (ocb != kept_ocb()) std::memcpy(kept_ocb(), ocb, kOcbSize);
}

}  // namespace appkit
