// The call interface of the traverse point entry: requests 10 (entry) and
// 13 (retry) of the point service. Names are entity names of up to 40
// characters, length-prefixed (41 bytes).
#pragma once

#include <cstdint>

extern "C" {

// The entry walks the sighted points from `changed1` to `changed2` at the
// instrument `first` with back-sight `second`; on the entry's answer the
// result byte and both changed names are written, otherwise all three keep
// their values. `control1` is the shift flag, `value` the naming mode,
// `control2` the vertical-angle kind.
void TRV_EPNM(void* edb, const uint8_t* first, const uint8_t* second, uint8_t control1,
              int16_t value, uint8_t control2, uint8_t* changed1, uint8_t* changed2,
              uint8_t* result);
// The field-book input of one sighted point (request 13), same arguments.
void TRV_POWER(void* edb, const uint8_t* first, const uint8_t* second, uint8_t control1,
               int16_t value, uint8_t control2, uint8_t* changed1, uint8_t* changed2,
               uint8_t* result);
// Kept for callers outside the suite; they do nothing.
void POINT_SRV_SET(int32_t a, int32_t b);
void POINT_SRV_RTN(int32_t a, int32_t b);

}  // extern "C"
