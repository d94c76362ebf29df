// Internal helpers of the entity-name modules: texts in and out of their
// fields, and the name-part step of the mode defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace appkit {

// A length-prefixed text as a string, cut to `cap` at a whole character
// (a null pointer gives the empty text).
std::string text_in(const uint8_t* p, size_t cap);
// Writes `s` cut to `cap` at a whole character as a length-prefixed text.
void text_out(uint8_t* dst, std::string_view s, size_t cap);

// NAME_CNTUP0: adds `step` to the trailing number of a name part, keeping
// the width of its digits.
std::string name_count_up(int32_t step, std::string part);

// An internal error of the name routines (a sense or figure kind outside
// its table, which comes from drawing data): shown to the user, never a
// stop of the program.
void report_bad_value(const char* what, int32_t value);

}  // namespace appkit
