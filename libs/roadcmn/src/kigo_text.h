// Length-prefixed texts of the symbol library: read within their stated
// room and given back cut to it, never inside a double-byte character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/text.h"

namespace road {

inline std::string text_of(const uint8_t* s, size_t cap) {
  if (!s) return {};
  const std::string_view v = qor::pstr_view(s);
  return std::string(v.substr(0, qor::safe_cut(v, cap)));
}

inline void set_text(uint8_t* out, std::string_view s, size_t cap) {
  if (out) qor::pstr_set(out, s.substr(0, qor::safe_cut(s, cap)), cap);
}

}  // namespace road
