// Module MOJI_CUT: a text cut to a number of bytes without splitting a
// double-byte character.
#include <cstring>

#include "qcore/text.h"
#include "y4appkit/textcut.h"

extern "C" void CUT_MOJI_STRING(const uint8_t* text, int32_t n, uint8_t* result) {
  constexpr int32_t kMax = 80;
  uint8_t in[1 + kMax];
  const int32_t len = text[0] < kMax ? text[0] : kMax;
  std::memcpy(in, text, size_t(len) + 1);
  if (n > kMax) n = kMax;
  if (n > len) n = len;
  int32_t out = 0;
  for (int32_t i = 1; i <= n;) {
    if (qor::is_lead(in[i], qor::LeadSet::Wide)) {
      if (i == n) {  // n is at most the length: also a lead byte that ends the text
        result[1 + out++] = ' ';
      } else {
        result[1 + out++] = in[i];
        result[1 + out++] = in[i + 1];
      }
      i += 2;
    } else {
      result[1 + out++] = in[i++];
    }
  }
  result[0] = uint8_t(out);
}
