// The printed form of point and route names.
#include "y4nam_ma/y4nam_ma.h"

#include <string>

#include "qcore/text.h"

namespace {

// Trailing blanks go before the cut, so they never count against the 40 bytes, and safe_cut keeps
// the cut from halving a double-byte character.
void put(uint8_t* printed, std::string_view s) {
  s = qor::trim_right(s);
  qor::pstr_set(printed, s.substr(0, qor::safe_cut(s, 40)), 40);
}

}  // namespace

extern "C" {

void STT_NAM_MAKE(void) {}

void GET_NAM_MAKE(int32_t, const uint8_t* name_part, uint8_t* printed) {
  put(printed, qor::pstr_view(name_part));
}

void GET_ENM_MAKE(const uint8_t* entity_name, uint8_t* printed) {
  const std::string_view n = qor::pstr_view(entity_name);
  const size_t hash = qor::find_single(n, '#');
  put(printed, hash == std::string_view::npos ? n : n.substr(hash + 1));
}

void GET_ENAME_MAKE(const uint8_t* entity_name, int32_t width, uint8_t* text) {
  uint8_t part[41] = {};
  GET_ENM_MAKE(entity_name, part);
  std::string s(qor::pstr_view(part));
  if (s.empty()) {
    // The number part: the characters before "#", without blanks.
    const std::string_view n = qor::pstr_view(entity_name);
    const size_t hash = qor::find_single(n, '#');
    // " 1 2#" gives "12"; without a "#" the range is empty, so a blank name ends up as a column of
    // blanks.
    for (char c : n.substr(0, hash == std::string_view::npos ? 0 : hash))
      if (c != ' ') s += c;
  }
  const size_t w = width < 1 ? 0 : width > 40 ? 40 : size_t(width);
  // Cut first, then pad: at width 5, three double-byte characters shrink to 4 bytes and one blank
  // fills the column.
  s = s.substr(0, qor::safe_cut(s, w));
  s.resize(w, ' ');
  qor::pstr_set(text, s, 40);
}

void GET_CHG_ZKAKU(uint8_t* text) {
  if (text == nullptr) return;
  // Works on a copy because the result overwrites the bytes it is read from.
  const std::string s(qor::trim(qor::pstr_view(text)));
  qor::pstr_set(text, std::string_view(s).substr(0, qor::safe_cut(s, 14)), 255);
}

}  // extern "C"
