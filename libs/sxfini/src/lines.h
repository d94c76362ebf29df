// Lines of a settings file and the pieces of one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sxfini {

// One line: its text and its own line end ("\r\n", "\n" or none).
struct Line {
  std::string_view text;
  std::string_view end;
};

// The lines of `text`, each with its line end; time proportional to the size.
std::vector<Line> split_lines(std::string_view text);

// The line without its leading blanks (bytes up to 0x20).
std::string_view trim_left(std::string_view line);

// Whether the trimmed line `s` starts with the whole key `key`: the key
// followed by "=", a blank or the end.
bool starts_with_key(std::string_view s, std::string_view key);

// The integer value of a line: after the first "=", every blank removed,
// a decimal 32-bit integer. False (and `value` untouched) when it is none.
bool read_int(std::string_view line, int32_t& value);

// The quoted value of a line: after the first "=", from the first quotation
// mark to the last one (blanks around an unquoted value dropped), cut to
// 255 bytes between characters. False when the line has no "=".
bool read_quoted(std::string_view line, std::string& value);

// "KEY = value" and "KEY = \"text\"".
std::string int_line(std::string_view key, int32_t value);
std::string quoted_line(std::string_view key, std::string_view text);

}  // namespace sxfini
