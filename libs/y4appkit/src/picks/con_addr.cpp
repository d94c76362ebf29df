// The console text buffer (SET_BUFF): lines appended with CR LF, and a text written
// with a colour pattern at a place of a window.
#include <algorithm>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4appkit/console.h"

extern "C" {

void SET_CON_ADDR(uint8_t* buffer, const uint8_t* line, int32_t* position) {
  std::string_view t = qor::pstr_view(line);
  t = t.substr(0, qor::safe_cut(t, 80));
  const int32_t p = *position;
  // A line that would not fit with its CR LF is refused whole.
  if (p < 1 || p + int32_t(t.size()) + 1 > 255) return;
  std::memcpy(buffer + p, t.data(), t.size());
  buffer[p + t.size()] = 13;
  buffer[p + t.size() + 1] = 10;
  *position = p + int32_t(t.size()) + 2;
  buffer[0] = uint8_t(*position - 1);  // the buffer reads as a length-prefixed text
}

void DSP_CON_ADDR(CCB* ccb, int32_t line, int32_t column, int32_t length, const uint8_t* colours,
                  const uint8_t* text) {
  if (length <= 0) return;
  const size_t n = size_t(std::min<int32_t>(length, 255));
  std::string digits(qor::pstr_view(colours).substr(0, n));
  digits.resize(n, '1');
  std::string_view t = qor::pstr_view(text);
  std::string shown(t.substr(0, qor::safe_cut(t, n)));
  shown.resize(n, ' ');
  CON_COLOR(ccb, -1);
  CON_LOCATE(ccb, line, column);
  SET_CON_COLOR(ccb, int32_t(n), digits.data());
  DSP_STRING(ccb, int32_t(n), shown.data());
}

}  // extern "C"
