// The offsets in the mode information that both halves of the stand-in
// read or write, and the 16-bit access to a value there.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace y4cad_mo_inf {

inline constexpr int16_t kFontAt = 640;
inline constexpr int16_t kExFontOkAt = 688;
inline constexpr int16_t kExFontAt = 690;
inline constexpr int16_t kArrowCountAt = 1538;
inline constexpr int16_t kArrowSizesAt = 1540;
inline constexpr int16_t kArrowAnglesAt = 1580;
inline constexpr int kArrowKindsUsed = 18;
// The spacings (tenths) of line kinds 2 to 5: two for kind 2, three for
// the others.
inline constexpr int16_t kSpacingTenthsAt[6] = {0, 0, 576, 580, 586, 592};

// The 16-bit value at `at`; 0 when it cannot be read.
inline int32_t mode_i16(uint8_t* dbcb, int16_t at) {
  uint8_t v[2] = {};
  if (GET_MODE_INF(dbcb, at, v, 2) != 0) return 0;
  return qor::ld_i16(v);
}

// Writes the 16-bit value at `at` (values outside 16 bits are cut to them).
inline void put_mode_i16(uint8_t* dbcb, int16_t at, int32_t value) {
  uint8_t v[2];
  qor::st_i16(v, static_cast<int16_t>(value));
  PUT_MODE_INF(dbcb, at, v, 2);
}

}  // namespace y4cad_mo_inf
