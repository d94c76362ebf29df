/*
 * Finds and cuts double-byte text by stepping from one character start to the next, so a trail
 * byte cannot match as a character. Positions count bytes from 1, and 0 means not found.
 */
#include "qcore/char_find.h"

#include "qcore/text.h"

namespace qor {

namespace {

// Length of the character that starts at `i`.
size_t char_len(std::string_view s, size_t i) {
  return is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

}  // namespace

size_t find_at_char(std::string_view s, std::string_view pattern, bool last) {
  if (pattern.empty()) return 0;
  size_t found = 0;
  for (size_t i = 0; i < s.size(); i += char_len(s, i)) {
    if (s.compare(i, pattern.size(), pattern) == 0) {
      found = i + 1;
      if (!last) break;
    }
  }
  return found;
}

std::string copy_chars(std::string_view s, int32_t count, int32_t start) {
  if (count <= 0 || start < 1) return {};
  size_t from = s.size();
  for (size_t i = 0; i < s.size(); i += char_len(s, i)) {
    // A start inside a two-byte character moves on to the next one: start 2 then gives offset 2.
    if (i + 1 >= static_cast<size_t>(start)) {
      from = i;
      break;
    }
  }
  size_t end = from;
  for (size_t i = from; i < s.size();) {
    const size_t next = i + char_len(s, i);
    // A character that would pass `count` is left out whole.
    if (next - from > static_cast<size_t>(count)) break;
    end = i = next;
  }
  return std::string(s.substr(from, end - from));
}

}  // namespace qor
