// Text helpers of the area-results modules.
#include <string>

#include "arearslt/checks.h"
#include "qcore/text.h"

namespace arearslt {

void RTRIM(uint8_t* text) {
  std::string s(qor::pstr_view(text));
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  qor::pstr_set(text, std::string_view(s).substr(0, n));
}

void SPACE_CUT(uint8_t* text) {
  std::string s(qor::pstr_view(text));
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  qor::pstr_set(text, std::string_view(s).substr(i));
}

void DEBUG(const uint8_t*) {}

}  // namespace arearslt
