// Order of land-number texts (地番): digit runs compare by their value,
// the other parts byte by byte, two-byte characters whole.
//
// Texts are code page 932 bytes. Positions are counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cadlist {

// True for a two-byte lead byte (0x81-0x9F, 0xE0-0xFC).
bool ISKANJI(uint8_t byte);

// Position of the first digit that is not the second byte of a two-byte
// character; -1 when there is none.
int SEARCH_DIGIT(std::string_view text);

// Position of the first byte that is not a digit; length + 1 when every
// byte is a digit.
int SEARCH_NONDIGIT(std::string_view text);

// The value of the digits of the text after its leading blanks and zeros,
// other bytes skipped; negated when the first remaining byte is "-".
// Wraps as 32-bit arithmetic does on runs longer than nine digits.
int32_t STR_INT(std::string_view text);

// Remove all leading blanks, respectively all leading "0" bytes.
void CUT_FLN(std::string& text);
void CUT_FLN_0(std::string& text);

// Three-way order of two land-number texts: -1 a first, 0 equal, 1 b first.
//
// The texts are split into runs of digits and runs of other characters
// (a two-byte character is never split) and compared run by run: two digit
// runs by their value and, on equal values, the shorter run first ("1"
// before "001"); two other runs byte by byte, the shorter first on a common
// prefix; a run of other characters before a digit run. A text
// that is a prefix of the other in runs comes first, so the empty text
// comes before every other text. This is a strict weak order (equal only
// for equal texts), fit for std::sort and its kin.
int SORT_EX(std::string_view a, std::string_view b);

// The comparator form of SORT_EX for the standard sorts.
struct LandNumberLess {
  bool operator()(std::string_view a, std::string_view b) const { return SORT_EX(a, b) < 0; }
};

}  // namespace cadlist
