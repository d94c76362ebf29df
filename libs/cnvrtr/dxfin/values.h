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

// How the parameter buffer reads the value of a group code: 1 a real
// (val_real), 2 an integer (val_int32 / val_int), 0 neither.
inline uint8_t number_kind_of(int32_t code) {
  if ((code >= 10 && code <= 59) || (code >= 140 && code <= 147) || (code >= 210 && code <= 239) ||
      (code >= 1010 && code <= 1059))
    return 1;
  if ((code >= 60 && code <= 79) || (code >= 90 && code <= 99) || (code >= 170 && code <= 175) ||
      (code >= 1060 && code <= 1071))
    return 2;
  return 0;
}

// The value of group `code` read as number_kind_of(code) says (0 for a
// code that is neither); an integer is held exactly.
inline double number_of(int32_t code, std::string_view v) {
  switch (number_kind_of(code)) {
    case 1: return val_real(v);
    case 2: return static_cast<double>(val_int32(v));
    default: return 0.0;
  }
}

}  // namespace cnvrtr::dxfin
