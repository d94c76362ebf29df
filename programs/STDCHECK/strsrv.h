// STRSRV: text helpers of the drafting-standard check. Texts are
// length-prefixed code page 932 strings of at most 255 bytes (numeric
// results at most 80); no helper splits a double-byte character.
#pragma once

#include <cstdint>

extern "C" {

// True for a lead byte of a double-byte character (0x81-0x9F, 0xE0-0xFC). Y4APPKIT's
// console services (y4appkit/consrv0.h).
bool ISZENKAKULEFT(uint8_t c);
// The longest head of `text` of at most `n` bytes that splits no character;
// a lone lead byte at the end is dropped.
void L_STRCUT(uint8_t* result, const uint8_t* text, int32_t n);
// L_STRCUT to n bytes, then blanks up to n: a left-aligned field of n bytes.
void L_STRSET(uint8_t* result, const uint8_t* text, int32_t n);
// L_STRCUT to n bytes, then `fill` (up to 80 bytes) appended as a whole
// while the length is below n; a longer fill can overshoot n (up to 255).
void L_STRSET2(uint8_t* result, const uint8_t* text, int32_t n, const uint8_t* fill);
// True when byte n (1-based) of `text` is a single-byte blank and not the
// second byte of a double-byte character.
bool LAST_ISSPACE(const uint8_t* text, int32_t n);
// Removes trailing single-byte blanks; full-width blanks stay.
void STRMR(uint8_t* text);
// The digits of the text read left to right, everything else skipped; a
// "-" anywhere makes the value negative.
int32_t STRTOINT(const uint8_t* text);
// The value in decimal, the fill character put in front up to `width`.
void INTTOSTR(uint8_t* result, int32_t value, int32_t width, uint8_t fill);
// A real as fixed-point text: p - 1 decimals, the integer part filled in
// front to width - p places, rounded half up.
void RELTOSTR(uint8_t* result, double value, int32_t width, int32_t p, uint8_t fill);

}  // extern "C"
