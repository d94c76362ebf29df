// Land numbers as keys.
#include <string>

#include "qcore/text.h"
#include "y4rdbsrv/y4rdbsrv.h"

extern "C" {

// Works in place. With width 12, " 012-3" becomes "   12-    3 ": 012 loses its zero and both runs
// are set in five places.
void RS_CBN_FORMAT(uint8_t* text, int32_t width) {
  const int32_t w = width < 0 ? 0 : width > 80 ? 80 : width;
  std::string_view s = qor::pstr_view(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  constexpr size_t kDigits = 5;
  std::string key;
  for (size_t i = 0; i < s.size();) {
    const uint8_t c = uint8_t(s[i]);
    if (c >= '0' && c <= '9') {
      size_t j = i;
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      std::string_view run = s.substr(i, j - i);
      while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
      // A run longer than five digits is kept whole; a run of zeros has kept one "0" and gets four
      // blanks.
      if (run.size() < kDigits) key.append(kDigits - run.size(), ' ');
      key.append(run);
      i = j;
    } else {
      // A double-byte character is copied whole, as its second byte may itself look like a lead
      // byte.
      const size_t n = qor::is_lead(c) && i + 1 < s.size() ? 2 : 1;
      key.append(s.substr(i, n));
      i += n;
    }
  }
  // The safe cut may end one byte short of the width; the padding after it fills that place.
  key.resize(qor::safe_cut(key, size_t(w)));
  key.resize(size_t(w), ' ');
  qor::pstr_set(text, key, 80);
}

}  // extern "C"
