// The exchange of one request that carries an operation control block: the
// block goes at body offset 0 and the reply's copy replaces it, and the
// library's own block.
#pragma once

#include <cstring>

#include "clients/appkit_clients.h"

namespace appkit {

inline void ocb_request(uint8_t* ocb, int16_t code, uint8_t* body) {
  std::memcpy(body, ocb, kOcbSize);
  OPRC_SEND_RECV(code, body);
  std::memcpy(ocb, body, kOcbSize);
  if (ocb != kept_ocb()) std::memcpy(kept_ocb(), body, kOcbSize);
}

}  // namespace appkit
