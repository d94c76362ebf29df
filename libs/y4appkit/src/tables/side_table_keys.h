// The key of the side-length and triangle tables: two numbers, each
// right-aligned in 6 characters.
#pragma once

#include <cstdint>
#include <string>

namespace appkit::side_tables {

// False (key empty) when a number would need more than 6 characters: no
// record of the index could carry such a key.
bool make_key(int32_t first, int32_t second, std::string& key);

}  // namespace appkit::side_tables
