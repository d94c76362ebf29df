// Module MOJSRV: the texts of the coordinate-area sheets. Length-prefixed
// code page 932 strings of at most 80 bytes (81-byte buffers); a double-
// byte character is never split.
#pragma once

#include <cstdint>

namespace coordarea {

// A code page 932 lead byte.
bool ZENKAKU(uint8_t byte);
// Every single-byte blank removed; trailing ones; leading ones.
void STRIM(uint8_t* text);
void RTRIM(uint8_t* text);
void LTRIM2(uint8_t* text);
// Exactly n bytes (0 to 80): blank padded, a double-byte character that
// would straddle byte n replaced by a blank.
void STR_CUT(uint8_t* text, int32_t n);
// Decimal text, blank padded on the left to the width (never cut).
void INT_STR(int32_t value, int32_t width, uint8_t* text);
// Every digit accumulated, every "-" turning the sign, others skipped.
int32_t STR_INT(const uint8_t* text);
// Cut to n (STR_CUT) when longer, blank padded when shorter.
void STR_FOM(uint8_t* text, int32_t n);
// An entity name " 00012#A-1" as "00012:A-1" in 16 bytes; "     :" for a
// name without "#".
void ENM_FORMAT(uint8_t* text);
// Characters; a double-byte pair counts once.
int16_t MOJICNT(const uint8_t* text);
// The single-byte character of a one-character text in its double-byte
// form.
void SUUJ_TO_MOJI_SUB(uint8_t* text);
// Every single-byte character in its double-byte form.
void STR_BY_ZEN(uint8_t* text);

}  // namespace coordarea
