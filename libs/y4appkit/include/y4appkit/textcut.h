// Display-width text cutting (module MOJI_CUT).
#pragma once

#include <cstdint>

extern "C" {

// result := the first n bytes of text (a length-prefixed text of up to 80
// bytes, copied on entry, so result may be the same buffer; result holds
// 81 bytes). A double-byte character (lead bytes 0x80-0xA0 and 0xDE-0xFF)
// that byte n would cut in half, or whose second byte lies beyond the text,
// becomes one blank. The walk stops at the end of the text: a text shorter
// than n is given whole, without padding. n of 0 or less gives the empty
// text.
void CUT_MOJI_STRING(const uint8_t* text, int32_t n, uint8_t* result);

}  // extern "C"
