// Y1IIMG, the print system's image library (stand-in): the one call the
// print-database builder makes.
#pragma once

#include <cstdint>

extern "C" {

// The drawing name of the image source `id` into `name` (a length byte and
// up to 16 characters, 17 bytes). This print system keeps no image drawing
// names: the name is empty. Answers 0; -1 without a buffer.
int32_t TqdIMG_ZmnID_GetZmnName(int32_t id, uint8_t* name, int32_t reserved1, int32_t reserved2);

}
