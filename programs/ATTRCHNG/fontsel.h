// Font selection (module FONTSEL): a list window of the drawing's fonts of
// one kind, scrolled, picked by row or by number, the drafting mode's font
// taken, and for the extended kind a font of the system added.
#pragma once

#include <cstdint>
#include <string>

namespace attrchng {

// The part of a name shown on a list row: 16 bytes, a double-byte
// character cut in half becomes a blank.
std::string font_row_name(const std::string& name);

}  // namespace attrchng

extern "C" {

// The selection loop: code 0 and the font's number and name (length-
// prefixed, up to 80 bytes) when one was chosen, 7 when not, 1 to 4 the
// keys handed back from the number field. `font` starts as the current one.
void FONT_SELECT(int32_t* code, uint8_t* name, int32_t* font, int32_t font_kind, uint8_t* dbcb);

}  // extern "C"
