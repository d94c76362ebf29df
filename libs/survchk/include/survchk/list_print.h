// Pieces of the check lists shared by the height and the coordinate check,
// appended to the free-format list line (y4appkit/free_list.h).
#pragma once

#include <cstdint>
#include <string>

namespace survchk {

// A point as its number (6 wide), "(", its printed name part (padded or cut
// to 16 without splitting a character), ")". `name` is an entity name.
void print_point(const std::string& name);

// ANGPR of the angle at width 10 with `digits` decimals of the seconds;
// the separator after the degrees (position 5), after the minutes (8) and
// the character after the seconds (11) become the given bytes (0 keeps the
// character); the first `cut` characters are appended.
void print_angle(double angle, int32_t digits, uint8_t method, uint8_t after_degrees,
                 uint8_t after_minutes, uint8_t after_seconds, int32_t cut);

}  // namespace survchk
