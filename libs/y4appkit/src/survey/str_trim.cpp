// Blank trimming of length-prefixed texts and the character count of a
// double-byte text.
#include <cstring>

#include "qcore/text.h"
#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

namespace y4appkit {

void trim_blanks_right(uint8_t* text) {
  while (text[0] > 0 && text[text[0]] == ' ') --text[0];
}

}  // namespace y4appkit

extern "C" {

void TRIM2(uint8_t* text) { y4appkit::trim_blanks_right(text); }

void LTRIM2(uint8_t* text) {
  size_t n = 0;
  while (n < text[0] && text[1 + n] == ' ') ++n;
  if (n == 0) return;
  std::memmove(text + 1, text + 1 + n, text[0] - n);
  text[0] = static_cast<uint8_t>(text[0] - n);
}

// Characters of a text of up to 80 bytes; a lead byte (0x80-0xA0,
// 0xDE-0xFF) and the byte after it count as one.
int16_t BAILENGTH(const uint8_t* text) {
  const size_t n = text[0] < 80 ? text[0] : 80;
  int16_t count = 0;
  size_t i = 0;
  while (i < n) {
    ++count;
    i += qor::is_lead(text[1 + i], qor::LeadSet::Wide) ? 2 : 1;
  }
  return count;
}

}  // extern "C"
