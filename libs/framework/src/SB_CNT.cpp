// Number of items of a selection buffer (request 32).
#include "framework/framework.h"

extern "C" void SB_CNT(int8_t kind, int32_t* count) {
  uint8_t body[1024] = {};
  body[0] = uint8_t(kind);
  SBSNDRCV(32, body);
  *count = qor::ld_i16(body + 1);
}
