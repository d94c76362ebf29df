// Character advances of a logical font, from the face's glyph advances
// (y4strcal): the same on every port, so that lines break alike on the
// screen, in print and in metafiles.
#pragma once

#include <string_view>

#include "y4shtgfx/port.h"

namespace shtgfx {

// Advance of one character (one or two code page 932 bytes) in dots,
// before rounding. A font's width scales it (the natural width is half
// the height); a character the face lacks takes half the height, a
// double-byte one the whole height.
double char_advance(const FontSpec& f, std::string_view ch);

// Length of the character that starts at text[i] (1 or 2 bytes).
size_t char_len(std::string_view text, size_t i);

}  // namespace shtgfx
