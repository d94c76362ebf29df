// Text and settings routines shared by the engine.
#include <cstring>

#include "dbengine/dbengine.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace dbeng {

// Counts a double-byte character once: one of these followed by A gives 2. A lead byte at the very
// end still counts as one character and ends the loop.
int16_t str_char_count(const uint8_t* text) {
  std::string_view s = qor::pstr_view(text);
  int16_t n = 0;
  for (size_t i = 0; i < s.size();) {
    ++n;
    i += qor::is_lead(uint8_t(s[i]), qor::LeadSet::Cp932) ? 2 : 1;
  }
  return n;
}

void str_left_dbcs(const uint8_t* text, int32_t n, uint8_t* result) {
  std::string_view s = qor::pstr_view(text);
  if (s.empty()) {
    result[0] = 0;
    return;
  }
  // A negative n counts as 0, and the text's own length is the upper bound.
  size_t lim = std::min<size_t>(n < 0 ? 0 : size_t(n), 255);
  lim = std::min(lim, s.size());
  size_t taken = 0;
  while (taken < lim) {
    size_t w = qor::is_lead(uint8_t(s[taken]), qor::LeadSet::Ext) ? 2 : 1;
    // Stops before a character that would be split: 3 bytes of two double-byte characters give 2.
    if (taken + w > lim) break;
    taken += w;
  }
  qor::pstr_set(result, s.substr(0, taken));
}

void real_swap(double* a, double* b) {
  double t = *a;
  *a = *b;
  *b = t;
}

void ini_dir_get(const uint8_t* section, const uint8_t* key, const uint8_t* def, uint8_t* folder) {
  std::string sec(qor::pstr_view(section).substr(0, 80));
  std::string k(qor::pstr_view(key)), d(qor::pstr_view(def));
  // The default replaces a missing value, not an empty one, which gives an empty folder.
  std::string v = qor::reg::qor_string(sec, k).value_or(d);
  if (v.size() > 80) v.resize(qor::safe_cut(v, 80));
  if (v.empty()) {
    folder[0] = 0;
    return;
  }
  // A value of exactly 80 bytes has no room left for the backslash and stays without it.
  if (v.back() != '\\' && v.size() < 80) v += '\\';
  qor::pstr_set(folder, v, 80);
}

}  // namespace dbeng
