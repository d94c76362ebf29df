// Module PUT_OPRC: stores an operation record under an id.
#include <cstring>

#include "clients/appkit_clients.h"
#include "clients/oprc_request.h"
#include "qcore/record.h"

namespace appkit {

void PUT_OPRC_ID(uint8_t* ocb, int32_t id, const uint8_t* operec) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i32(body + 64, id);
  std::memcpy(body + 68, operec, kOperecSize);
  ocb_request(ocb, 103, body);
}

}  // namespace appkit
