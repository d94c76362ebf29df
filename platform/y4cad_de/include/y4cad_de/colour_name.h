// Y4CAD_DE: the standard names of drawing colours.
#pragma once

#include <cstdint>

extern "C" {

// The standard name of a colour given by its red, green and blue bytes
// (length-prefixed, up to 80 bytes); empty when the colour has none.
void MAKE_COLOR_NAME(const uint8_t* rgb, uint8_t* name);

}  // extern "C"
