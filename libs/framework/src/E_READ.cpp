// The fields of an entity's information record (request 49).
#include <cstring>

#include "framework/framework.h"

extern "C" void E_READ(uint8_t* edb, int32_t entity_id, int32_t* jk, int32_t* second,
                       int32_t* oprc_id, int32_t* field8, uint8_t* enm40, int32_t* fk,
                       int32_t* fip, uint8_t* flag) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1538, entity_id);
  // The reply comes back in the request buffer, so every field below is read only after this call.
  SR_DATA(edb, 49, req);
  *jk = qor::ld_i16(req + 1542);
  *second = qor::ld_i16(req + 1544);
  *oprc_id = qor::ld_i32(req + 1546);
  *field8 = int8_t(req[1550]);
  // Capping at 40 keeps the copy inside the caller's 41 bytes (length byte plus text) and short of
  // the next field: 1552 + 40 = 1592.
  uint8_t len = req[1551] > 40 ? 40 : req[1551];
  enm40[0] = len;
  std::memcpy(enm40 + 1, req + 1552, len);
  *fk = int8_t(req[1592]);
  *fip = qor::ld_i32(req + 1593);
  *flag = req[1597];
}
