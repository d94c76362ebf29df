// Module ADD_OPRC: stores a new operation record and answers its id.
#include <cstring>

#include "clients/appkit_clients.h"
#include "clients/oprc_request.h"
#include "qcore/record.h"

namespace appkit {

void ADD_OPRC_ID(uint8_t* ocb, const uint8_t* operec, int32_t* id) {
  uint8_t body[kOprcBodySize] = {};
  std::memcpy(body + 68, operec, kOperecSize);
  ocb_request(ocb, 102, body);
  *id = qor::ld_i32(body + 64);
}

}  // namespace appkit
