// Operation record by id (request 101).
#include <cstring>

#include "framework/framework.h"

extern "C" void GET_OPRC_ID(OCB* ocb, int32_t id, OPEREC* record) {
  uint8_t body[1024] = {};
  std::memcpy(body, ocb, 64);
  qor::st_i32(body + 64, id);
  OPRC_SEND_RECV(101, body);
  std::memcpy(ocb, body, 64);
  std::memcpy(record, body + 68, sizeof(OPEREC));
}
