// The decimal-text rules shared by the road library's text conversions.
#pragma once

#include <cstdint>
#include <string_view>

namespace road {

// An optional leading "-", then each character adds (its code - 48) times
// its place value; 32-bit arithmetic wraps. The empty text gives 0.
int32_t integer_of(std::string_view s);
// The same with an optional decimal point: whole part, then the digits
// after the point over 10 to their count; the sign is the text's.
double real_of(std::string_view s);

}  // namespace road
