// Character spacing input (greater than -0.01, or a picked string's
// spacing) and the string extent: a string's base line fitted to its text.
#include <cmath>

#include "inp_srv.h"
#include "qcore/text.h"
#include "values.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Characters of a text, a double-byte character counting once.
int32_t characters(const uint8_t* text) {
  int32_t count = 0;
  // The first byte is the length and the text starts at index 1. Five bytes holding one
  // single-byte and two double-byte characters count as 3. A lead byte in the last place counts as
  // one, so the scan never steps over a missing second byte.
  for (int32_t i = 1; i <= text[0]; ++count) i += qor::is_lead(text[i]) && i < text[0] ? 2 : 1;
  return count;
}

}  // namespace

extern "C" {

void INP_SPC(CMCB* cmcb, int32_t row, int32_t column, double* spacing, int32_t* code) {
  // Sets up the shared field loop of value_input; picks are limited to the two string kinds, and a
  // refused pick shows error 100.
  attrchng::ValueField f;
  f.width = 3;
  f.decimals = 3;
  f.pick = attrchng::kinds_of({7, 8});
  f.type_error = -1;  // the buzzer
  f.pick_error = 100;
  f.fit_error = 100;
  attrchng::value_input(
      cmcb, row, column, f, spacing, [](double s) { return s > -0.01; },
      [](uint8_t* dbcb, int32_t pid, double* out) {
        int16_t pen = 0, font = 0;
        double size = 0, ratio = 0, slant = 0, s = 0;
        uint8_t base = 0;
        GET_ATT_SYMB_DETAIL(dbcb, attrchng::attribute_number(dbcb, pid), &pen, &font, &size,
                            &ratio, &slant, &base, &s);
        // Returning false makes value_input report fit_error and ask again.
        if (s < -0.01) return false;
        *out = s;
        return true;
      },
      code);
}

void STRING_EXTENT(uint8_t* dbcb, const uint8_t* text, double* xs, double* ys, double* xe,
                   double* ye, double spacing, int16_t font, double dir, double size, double ratio,
                   int32_t alignment) {
  // The points give only direction and anchor; the new length comes from the text. Spacing is
  // added between characters: a length of 10 with 3 characters and spacing 2 becomes 14.
  float length = static_cast<float>(DB_GETSTRINGLENG(dbcb, font, dir, size, ratio, text));
  if (std::fabs(spacing) > 1e-5)
    length = static_cast<float>(length + spacing * (characters(text) - 1));
  const float dx = static_cast<float>(*xe - *xs);
  const float dy = static_cast<float>(*ye - *ys);
  const float norm = std::sqrt(dx * dx + dy * dy);
  if (norm == 0.0f) return;  // no direction to keep: both points stay
  const float ux = dx / norm;
  const float uy = dy / norm;
  switch (alignment) {
    // The start point is the anchor and the end point moves.
    case 0:
      *xe = *xs + ux * length;
      *ye = *ys + uy * length;
      break;
    // The end point is the anchor and the start point moves.
    case 1:
      *xs = *xe - ux * length;
      *ys = *ye - uy * length;
      break;
    case 2: {
      // The middle is taken before either point is written, since both move: points 0 and 10 with
      // length 4 become 3 and 7.
      const double mx = (*xs + *xe) / 2, my = (*ys + *ye) / 2;
      *xs = mx - ux * length / 2;
      *ys = my - uy * length / 2;
      *xe = mx + ux * length / 2;
      *ye = my + uy * length / 2;
      break;
    }
    default: break;
  }
}

}  // extern "C"
