// Element-database request of the command: the element ids matching a
// search key (request 75).
#include <cstring>

#include "framework/framework.h"
#include "radtrv3d.h"

namespace rad3 {

void E_KIND_LIST(uint8_t* edb, const uint8_t* key54, int32_t last, int16_t* count,
                 int32_t* ids100) {
  uint8_t req[kEdbRequestSize] = {};
  std::memcpy(req + 1538, key54, 54);
  qor::st_i32(req + 1592, last);
  SR_DATA(edb, 75, req);
  int16_t n = qor::ld_i16(req + 1596);
  if (n < 0) n = 0;
  if (n > 100) n = 100;
  *count = n;
  for (int i = 0; i < n; ++i) ids100[i] = qor::ld_i32(req + 1598 + 4 * i);
}

}  // namespace rad3
