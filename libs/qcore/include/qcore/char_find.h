// Search and copy by whole code page 932 characters: a pattern matches only
// where a character starts, a copy never ends inside one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

// 1-based byte position of the first (with `last`, the last) place where
// `pattern` starts at the start of a character of `s`; 0 when there is none
// or `pattern` is empty.
size_t find_at_char(std::string_view s, std::string_view pattern, bool last = false);

// The whole characters of `s` from the character that starts at or after
// the 1-based byte position `start`, as many as fit in `count` bytes.
std::string copy_chars(std::string_view s, int32_t count, int32_t start);

}  // namespace qor
