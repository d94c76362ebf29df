// What a person reads on a terminal: code page 932 text of the suite in the
// terminal's encoding. The encoding is the locale's (LC_ALL, else LC_CTYPE,
// else LANG): code page 932 when it names Shift_JIS or code page 932,
// UTF-8 otherwise. Files keep code page 932.
#pragma once

#include <string>
#include <string_view>

namespace qor {

// True when the terminal takes code page 932 bytes as they are.
bool terminal_is_cp932();

// A code page 932 text in the terminal's encoding.
std::string terminal_text(std::string_view cp932);

}  // namespace qor
