// Console checks shared by the loading, conversion and raster tests.
#pragma once

#include <string>

#include "console_support.h"

namespace drwopenr_test {

// How many calls of the console log showed the text (only calls named
// `call` when one is given).
inline int count_shown(const char* cp932, const char* call = nullptr) {
  const std::string want = contest::shown(cp932);
  int n = 0;
  for (auto& l : qor::con::call_log())
    if (l.find(want) != std::string::npos && (!call || l.find(call) != std::string::npos)) ++n;
  return n;
}

}  // namespace drwopenr_test
