// The line being built by the free-format list and the input list: one
// line buffer (length byte and 180 bytes), one column counter and one blank
// line per process, shared by both lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace appkit::listline {

inline constexpr size_t kWidth = 180;
inline constexpr size_t kTextCut = 80;

struct Line {
  uint8_t text[kWidth + 1];   // length byte, then 180 bytes
  uint8_t blank[kWidth + 1];  // 180 blanks, length 1: reads as one blank
  int32_t column;
};
Line& line();

// Both buffers filled with blanks, the line's length 0, column 1.
void reset();
// The line's length 0 and its bytes blanks.
void clear();
// The first 80 bytes of a length-prefixed text, at a whole character.
std::string cut80(const uint8_t* text);
// Appends to the line; what passes 180 bytes is dropped at a whole
// character. Bytes past the line's length keep what they held.
void append(std::string_view s);
inline std::string_view view() { return {reinterpret_cast<const char*>(line().text + 1), line().text[0]}; }

}  // namespace appkit::listline
