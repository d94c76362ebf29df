// One item of a selection buffer, numbered from 1 (request 35).
#include <cstring>

#include "framework/framework.h"

extern "C" void SB_REP(int8_t kind, int16_t index, SB_ITEM* item) {
  uint8_t body[1024] = {};
  body[0] = uint8_t(kind);
  qor::st_i16(body + 1, index);
  SBSNDRCV(35, body);
  std::memcpy(item, body + 3, sizeof(SB_ITEM));
}
