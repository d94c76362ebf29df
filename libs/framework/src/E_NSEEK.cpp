// Positions on the entity of a figure kind and name (request 54); the name
// travels cut to 40 bytes without splitting a double-byte character.
#include <cstring>

#include "framework/framework.h"
#include "qcore/text.h"

extern "C" void E_NSEEK(uint8_t* edb, int8_t kind, const uint8_t* name) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = uint8_t(kind);
  std::string_view n = qor::pstr_view(name);
  size_t len = qor::safe_cut(n, 40);
  req[1539] = uint8_t(len);
  std::memcpy(req + 1540, n.data(), len);
  SR_DATA(edb, 54, req);
}
