// Internal helpers of the console windows of the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/text.h"

namespace appkit {

// The first `cap` bytes of a length-prefixed text, cut at a whole
// character (null gives the empty text).
inline std::string text_upto(const uint8_t* p, size_t cap) {
  if (!p) return {};
  std::string_view s = qor::pstr_view(p);
  return std::string(s.substr(0, qor::safe_cut(s, cap)));
}

// The number and name limits of name input (DEF_NO_NM_LIMIT).
void no_nm_limit(int32_t* first, int32_t* second);

// The helper tasks run so far by AP_YACHOU_TASK (field book) and
// AP_ZAHYO_TASK (coordinates): one letter per run, 'Y' or 'Z', oldest
// first; cleared by clear_helper_runs.
std::string helper_runs();
void clear_helper_runs();

}  // namespace appkit
