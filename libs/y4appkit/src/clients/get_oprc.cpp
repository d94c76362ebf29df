// Module GET_OPRC: reads an operation record.
#include <cstring>

#include "clients/appkit_clients.h"
#include "clients/oprc_request.h"
#include "qcore/record.h"

namespace appkit {

void GET_OPRC_ID(uint8_t* ocb, int32_t id, uint8_t* operec) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i32(body + 64, id);
  ocb_request(ocb, 101, body);
  std::memcpy(operec, body + 68, kOperecSize);
}

}  // namespace appkit
