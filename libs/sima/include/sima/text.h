// Text field conversions of the SIMA reader (module MOJSRV): trimming,
// integers, reals and cutting a text to a width on a character boundary.
//
// These are the exchange program's own rules, kept bit for bit because the
// values stored from a SIMA file depend on them: a real is built as
// integer part x 1.0000000000000002 + fraction digits x 0.1^n (12.5 reads as
// 12.500000000000004). Y4APPKIT exports a STRREL of another rule under the
// same name; these live in namespace sima (C++ linkage) and never meet it.
//
// Texts are code page 932 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sima {

// Leading / trailing blanks removed.
void STRML(std::string& text);
void STRMR(std::string& text);
// Digits read in order, every other character passed over; a "-" anywhere
// makes the value negative. A value beyond 32 bits stays at the largest
// 32-bit magnitude instead of wrapping round to another number.
int32_t STRINT(std::string_view text);
// Only the characters "0" to "9", in order (the text is first cut to 16).
void ST_CLEAN(std::string& text);
// The real of a field (at most 80 characters).
double STRREL(std::string_view text);
// Cuts the text to at most `width` bytes without splitting a double-byte
// character (lead bytes 0x81-0x9F, 0xE0-0xFC).
void STRCUT(std::string& text, size_t width);

}  // namespace sima
