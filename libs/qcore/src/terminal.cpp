/*
 * Passes code page 932 text through unchanged when the locale names that code page, and otherwise
 * converts it to UTF-8.
 */
#include "qcore/terminal.h"

#include <cctype>
#include <cstdlib>

#include "qcore/text.h"

namespace qor {

bool terminal_is_cp932() {
  std::string locale;
  // The first variable that is set and not empty decides alone: LC_ALL=C hides LANG=ja_JP.SJIS.
  for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* s = std::getenv(v);
    if (s && *s) {
      locale = s;
      break;
    }
  }
  for (char& c : locale) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"sjis", "shift_jis", "shift-jis", "shiftjis", "cp932", "windows-31j"})
    if (locale.find(name) != std::string::npos) return true;
  return false;
}

std::string terminal_text(std::string_view cp932) {
  return terminal_is_cp932() ? std::string(cp932) : cp932_to_utf8(cp932);
}

}  // namespace qor
