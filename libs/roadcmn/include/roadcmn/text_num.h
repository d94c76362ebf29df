// Text-to-number and memory routines of the road programs. Texts are
// length-prefixed (length byte first); a text longer than 80 bytes is taken
// as its first 80.
#pragma once

#include <cstdint>

namespace road {

// The integer written in the text: an optional leading "-", then each
// character adds (its code - 48) times its place value (the characters are
// not tested; 32-bit arithmetic wraps). The empty text gives 0.
void MOJI_INTG(const uint8_t* text, int32_t& value);
// The real written in the text, with an optional decimal point; a leading
// "-" makes the whole value negative, "-0.5" too.
void MOJI_REAL(const uint8_t* text, double& value);
// The number of characters, a double-byte character (lead set
// qor::LeadSet::Wide) counted once.
int16_t BAILENGTH(const uint8_t* text);
// Copy count bytes (the base system's MOVMEM).
void MOVMEMSP(const void* source, void* destination, int32_t count);
void MOVMEM1(const void* source, void* destination, int32_t count);

}  // namespace road
