// The programs' names of the whole-character cutting routines (lead bytes
// 0x80-0x9F, 0xE0-0xFD; the byte kinds of the fitting from the converter
// core's BAICHKPOS).
#include <algorithm>
#include <string>

#include "taskwin/taskwin.h"
#include "conmods/twin.h"

extern "C" {

void BAISTLEFT(const uint8_t* text255, int32_t count, uint8_t* result255) {
  LONGBAISTCUT(text255, count, result255);
}

// Unlike the converter core's BAITRIMEND, a text of blanks becomes empty.
void BAITRIM(const uint8_t* chars, int32_t* length) {
  if (!chars || !length || *length <= 0) return;
  std::string_view s(reinterpret_cast<const char*>(chars), static_cast<size_t>(*length));
  *length = static_cast<int32_t>(cnvtext::trim_end(s, false));
}

void BAIFIT(const uint8_t* text255, int32_t width, uint8_t* result80) {
  std::string r = cnvtext::shorten(TW_NS::text_arg(text255, 255), width, false);
  if (result80) qor::pstr_set(result80, r, 80);
}

void TAILADD(int32_t width, uint8_t fill, uint8_t* text80) {
  if (!text80) return;
  std::string t(TW_NS::text_arg(text80, 80));
  // The text holds 80 characters.
  const size_t w = static_cast<size_t>(std::clamp(width, 0, 80));
  if (t.size() < w) t.append(w - t.size(), static_cast<char>(fill));
  qor::pstr_set(text80, t, 80);
}

}  // extern "C"
