#include "y1iimg/y1iimg.h"

#include <cstring>

extern "C" int32_t TqdIMG_ZmnID_GetZmnName(int32_t, uint8_t* name, int32_t, int32_t) {
  if (name == nullptr) return -1;
  std::memset(name, 0, 17);
  return 0;
}
