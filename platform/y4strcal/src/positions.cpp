// String positions and whole-character copies over code page 932 texts
// (the routines themselves are the suite's text layer, qcore/char_find.h).
#include <string>
#include <string_view>

#include "qcore/char_find.h"
#include "qcore/text.h"
#include "y4strcal/y4strcal.h"

namespace {

// Searches and copies length-prefixed texts by whole characters. Each call cuts its views to a
// byte limit here and leaves the character rules to find_at_char and copy_chars; a null text
// counts as empty.
std::string_view text_of(const uint8_t* p, size_t cap) {
  if (!p) return {};
  std::string_view s = qor::pstr_view(p);
  return s.size() > cap ? s.substr(0, cap) : s;
}

int16_t find(const uint8_t* pattern, const uint8_t* text, size_t cap, bool last) {
  return static_cast<int16_t>(qor::find_at_char(text_of(text, cap), text_of(pattern, 255), last));
}

}  // namespace

extern "C" {

// Only the first 80 bytes are searched: a match at byte 101 gives 0 here but 101 in the long form.
int16_t POSCAHRSTRING(const uint8_t* pattern, const uint8_t* text) { return find(pattern, text, 80, false); }

int16_t POSCAHRLONGSTRING(const uint8_t* pattern, const uint8_t* text) { return find(pattern, text, 255, false); }

int16_t BACKPOSCAHRSTRING(const uint8_t* pattern, const uint8_t* text) { return find(pattern, text, 255, true); }

void STRINGCOPY2(uint8_t* dst, int32_t count, int32_t start, const uint8_t* src) {
  if (!dst) return;
  // The count comes before the start, which is 1-based: 3, 2 on "abcdef" gives "bcd".
  qor::pstr_set(dst, qor::copy_chars(text_of(src, 255), count, start), 255);
}

}  // extern "C"
