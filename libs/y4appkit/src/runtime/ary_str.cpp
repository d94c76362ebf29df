// Module ARY_STR: zero-terminated character arrays and length-prefixed
// texts.
#include <cstring>
#include <string_view>

#include "qcore/text.h"
#include "y4appkit/runtime.h"

namespace {

void array_to_text(const char* array, uint8_t* text, size_t max) {
  // No byte past the limit is read: the array may end there.
  size_t n = 0;
  while (n < max && array[n] != 0) ++n;
  if (n == max) {
    size_t i = 0, last = 0;
    while (i < n) {
      last = i;
      i += qor::is_lead(uint8_t(array[i])) ? 2 : 1;
    }
    if (i > n) n = last;  // the limit falls inside the last character
  }
  std::memmove(text + 1, array, n);
  text[0] = uint8_t(n);
}

}  // namespace

extern "C" {

void ARY_TO_STR(const char* array, uint8_t* text) { array_to_text(array, text, 80); }

void ARY_TO_LSTR(const char* array, uint8_t* text) { array_to_text(array, text, 255); }

void STR_TO_ARY(const uint8_t* text, char* array) {
  size_t n = text[0] < 80 ? text[0] : 80;
  std::memmove(array, text + 1, n);
  array[n] = 0;
}

}  // extern "C"
