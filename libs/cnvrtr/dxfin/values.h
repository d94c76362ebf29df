// Numbers of a group's value: VALREAL, VALINT and VALINT32 of the value,
// read where it lies (they read its first 80 bytes; a value that is no
// number is 0).
#pragma once

#include <cstdint>
#include <string_view>

#include "cnvtext/cnvtext.h"

namespace cnvrtr::dxfin {

inline double val_real(std::string_view v) {
  double r = 0.0;
  return cnvtext::read_real(v, r) ? r : 0.0;
}
inline int32_t val_int32(std::string_view v) {
  int32_t r = 0;
  return cnvtext::read_int(v, r) ? r : 0;
}
inline int16_t val_int(std::string_view v) { return static_cast<int16_t>(val_int32(v)); }

}  // namespace cnvrtr::dxfin
