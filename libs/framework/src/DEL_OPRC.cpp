// Deletion of an operation record (request 140).
#include <cstring>

#include "framework/framework.h"

extern "C" uint8_t DEL_OPRC(OCB* ocb, int32_t id) {
  uint8_t body[1024] = {};
  std::memcpy(body, ocb, 64);
  qor::st_i32(body + 64, id);
  OPRC_SEND_RECV(140, body);
  std::memcpy(ocb, body, 64);
  return body[117];
}
