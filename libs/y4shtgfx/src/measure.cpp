/*
 * Cuts text into one- and two-byte characters and scales each one's em advance by the font's
 * height and width, without asking a port.
 */
#include "measure.h"

#include <cmath>

#include "y4strcal/y4strcal.h"

namespace shtgfx {

namespace {

bool lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

size_t char_len(std::string_view text, size_t i) {
  // A lead byte at the very end counts as one byte, so a caller's loop cannot step past the text.
  return i + 1 < text.size() && lead(static_cast<unsigned char>(text[i])) ? 2 : 1;
}

double char_advance(const FontSpec& f, std::string_view ch) {
  double em = std::abs(double(f.height));
  std::string_view face = f.face;
  if (!face.empty() && face[0] == '@') face.remove_prefix(1);
  double a = y4strcal::advance_em(y4strcal::resolve_face(face), ch);
  if (a < 0) a = ch.size() == 2 ? 1.0 : 0.5;
  double scale = f.width != 0 && em > 0 ? std::abs(double(f.width)) / (em / 2) : 1.0;
  return a * em * scale;
}

}  // namespace shtgfx
