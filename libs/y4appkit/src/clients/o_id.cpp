// Module O_ID: operation ids from the server.
#include "clients/appkit_clients.h"
#include "clients/oprc_request.h"
#include "qcore/record.h"

namespace appkit {

namespace {
int32_t ask(uint8_t* ocb, int16_t code) {
  uint8_t body[kOprcBodySize] = {};
  // ocb_request also refreshes `ocb` and the library's kept block from the reply, so even these
  // queries change the caller's block.
  ocb_request(ocb, code, body);
  return qor::ld_i32(body + 64);
}
}  // namespace

int32_t GET_MAX_OPRC_ID(uint8_t* ocb) { return ask(ocb, 105); }
int32_t GET_NOW_OPRC_ID(uint8_t* ocb) { return ask(ocb, 106); }
int32_t GET_NEW_OPRC_ID(uint8_t* ocb) { return ask(ocb, 107); }

void PUT_NOW_OPRC_ID(uint8_t* ocb, int32_t id) {
  uint8_t body[kOprcBodySize] = {};
  // The id can be set first because ocb_request then overwrites only the leading kOcbSize bytes,
  // which must end by offset 64.
  qor::st_i32(body + 64, id);
  ocb_request(ocb, 139, body);
}

}  // namespace appkit
