// Faces by font name and their glyph advances.
#pragma once

#include <cstdint>
#include <string_view>

#include "y4strcal/y4strcal.h"

namespace y4strcal {

// advance_em: declared in y4strcal.h, beside resolve_face.

}  // namespace y4strcal
