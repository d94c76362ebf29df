// Routines the library's modules share.
#pragma once

#include <cstdint>
#include <string>

namespace y4zvqsub {

// A calendar date kept as yyyymmdd (years 1..9999).
bool date_valid(int32_t date);
// A text blank padded (or cut at a whole character) to `width` bytes.
std::string fitted(std::string text, size_t width);

}  // namespace y4zvqsub
