// Faces by font name and their glyph advances.
#pragma once

#include <cstdint>
#include <string_view>

#include "y4strcal/y4strcal.h"

namespace y4strcal {

// Advance of one character (one or two code page 932 bytes) in units of
// the character height; < 0 when the face has no glyph for it.
double advance_em(const Face& face, std::string_view ch);

}  // namespace y4strcal
