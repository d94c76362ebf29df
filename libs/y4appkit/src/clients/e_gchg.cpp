// Module E_GCHG: rewrites the child record of an id.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

namespace {
// Both forms differ only in the request code. The id takes four bytes at 1538, the record twelve
// from 1542, and the result byte follows at 1542 + 12 = 1554.
void change(uint8_t* edb, int16_t code, int32_t child_id, const uint8_t* grec12, uint8_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1538, child_id);
  std::memcpy(req + 1542, grec12, 12);
  SR_DATA(edb, code, req);
  *result = req[1554];
}
}  // namespace

void E_GCHG(uint8_t* edb, int32_t child_id, const uint8_t* grec12, uint8_t* result) {
  change(edb, 43, child_id, grec12, result);
}
void E_GCHG2(uint8_t* edb, int32_t child_id, const uint8_t* grec12, uint8_t* result) {
  change(edb, 45, child_id, grec12, result);
}

}  // namespace appkit
