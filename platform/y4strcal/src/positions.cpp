// String positions and whole-character copies over code page 932 texts.
#include <string>
#include <string_view>

#include "qcore/text.h"
#include "y4strcal/y4strcal.h"

namespace {

std::string_view text_of(const uint8_t* p, size_t cap) {
  if (!p) return {};
  std::string_view s = qor::pstr_view(p);
  return s.size() > cap ? s.substr(0, cap) : s;
}

// Byte positions (0-based) where characters of `s` start.
template <class F>
void each_char(std::string_view s, F&& f) {
  for (size_t i = 0; i < s.size();) {
    if (!f(i)) return;
    i += qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
  }
}

int16_t find(const uint8_t* pattern, const uint8_t* text, size_t cap, bool last) {
  std::string_view p = text_of(pattern, 255), s = text_of(text, cap);
  if (p.empty()) return 0;
  int16_t found = 0;
  each_char(s, [&](size_t i) {
    if (s.compare(i, p.size(), p) == 0) {
      found = static_cast<int16_t>(i + 1);
      return last;
    }
    return true;
  });
  return found;
}

}  // namespace

extern "C" {

int16_t POSCAHRSTRING(const uint8_t* pattern, const uint8_t* text) { return find(pattern, text, 80, false); }

int16_t POSCAHRLONGSTRING(const uint8_t* pattern, const uint8_t* text) { return find(pattern, text, 255, false); }

int16_t BACKPOSCAHRSTRING(const uint8_t* pattern, const uint8_t* text) { return find(pattern, text, 255, true); }

void STRINGCOPY2(uint8_t* dst, int32_t count, int32_t start, const uint8_t* src) {
  if (!dst) return;
  const std::string s(text_of(src, 255));
  std::string out;
  if (count > 0 && start >= 1) {
    size_t from = s.size();
    each_char(s, [&](size_t i) {
      if (i + 1 < static_cast<size_t>(start)) return true;
      from = i;
      return false;
    });
    size_t end = from;
    each_char(s, [&](size_t i) {
      if (i < from) return true;
      size_t next = i + (qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1);
      if (next - from > static_cast<size_t>(count)) return false;
      end = next;
      return true;
    });
    out = s.substr(from, end - from);
  }
  qor::pstr_set(dst, out, 255);
}

}  // extern "C"
