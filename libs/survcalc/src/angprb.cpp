// Angle print formats of the computation lists and the angle roundings.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "survcalc/angle_print.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"

namespace {

// The first `count` characters of an ANGPR text (31-byte buffer) appended
// to the list line.
void append(uint8_t* text, int32_t count) {
  if (count < 0) count = 0;
  if (count < text[0]) text[0] = static_cast<uint8_t>(count);
  FREE_ST_TEXT(text);
}

void print_blanked(double angle, int32_t width, uint8_t method, int32_t count) {
  uint8_t text[31] = {};
  ANGPR(angle, width, 0, method, text);
  // The separators of a text that fills its width stand at width - 5 and
  // width - 2 (1-based): " 45-30-15" at width 9.
  for (int32_t pos : {width - 5, width - 2})
    if (pos >= 1 && pos <= text[0] && text[pos] == '-') text[pos] = ' ';
  append(text, count);
}

}  // namespace

extern "C" {

void ANGPRB(double angle, int32_t width, int32_t count) { print_blanked(angle, width, 1, count); }

void ANGPRB_OMIT(double angle, int32_t width, int32_t count) {
  print_blanked(angle, width, 2, count);
}

void ANGPRC(double angle, int32_t width, int32_t decimals, int32_t count) {
  uint8_t text[31] = {};
  ANGPR(angle, width, decimals, 1, text);
  append(text, count);
}

void ANG360(double* angle) {
  ANG_MAR(0, 1, angle);
  RAD_NORM(angle);
}

void KAKU0MAR(double* angle, uint8_t method, int32_t digits) { ANG_MAR(digits, method, angle); }

}  // extern "C"
