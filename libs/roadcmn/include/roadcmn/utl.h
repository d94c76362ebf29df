// Text, number and code-letter utilities of the road programs (modules UTL
// and HEKISA). Texts are length-prefixed (length byte first); a text passed
// in is taken as at most its stated capacity, a text given back is cut to
// it without splitting a double-byte character.
#pragma once

#include <cstdint>

namespace road {

// ----------------------------------------------------------------- UTL

// Removes the blanks at the start and at the end of s (in place).
void LR_TRM(uint8_t* s);
// The value of a decimal integer text (trimmed; optional leading "-").
int32_t INTEGER_CHG(const uint8_t* s);
// The value of a decimal text with an optional point (trimmed); "-0.5"
// gives -0.5.
double MOJ_TO_REA(const uint8_t* s);
bool SAME_REA(double a, double b);  // |a - b| < 0.00001
bool SAME_TL(double a, double b);   // |a - b| < 0.001
bool SAME_INT(int32_t a, int32_t b);  // |a| = |b|
bool SAME_CHR(char a, char b);
// The name of a numbered symbol file: prefix, the number with at least
// three digits, ".FIL" ("FKIGO", 5 -> "FKIGO005.FIL"); text of 16.
void FNM_MAKE(int32_t no, const uint8_t* prefix, uint8_t* fname);
// The number in characters 6 to 8 of such a name (numbers 0 to 999).
void FNM_NO_GET(const uint8_t* fname, int32_t& no);

// -------------------------------------------------------------- HEKISA
// Code letters: 0..9 the digit, 10 "A" .. 35 "Z".

// The code letter of d (0..35); the empty text for another value.
void INT_TO_HEX_TABLE(int32_t d, uint8_t* s);
// The code letters of n: the letter of n div 10 (when 1 or more) and that
// of n mod 10 ("123" -> "C3"); values 0 to 359, the empty text otherwise.
void INT_TO_HEX(int32_t n, uint8_t* s);
// Adds the value of the code letter c to n.
void HEX_TO_INT_TABLE(int32_t& n, char c);
// The value of a text of code letters, blanks ignored (" C 3" -> 123).
void HEX_TO_INT(int32_t& n, const uint8_t* s);

}  // namespace road
