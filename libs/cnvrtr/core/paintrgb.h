// The paint colour table of the text-exchange format: eight paint colours
// of the drawing written as eight fixed "pre" colours, and back, plus the
// sixteen pre colours by number.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace cnvrtr {

struct QOR_PACKED rgb {
  uint8_t R, G, B, X;  // X carries no colour
};
QOR_RECORD(rgb, 4);

// Paint colour -> its pre colour (true), else unchanged (false). X is
// neither compared nor changed.
bool PAINTRGB_TO_PRERGB(rgb* c);
// Pre colour -> its paint colour, the reverse mapping.
bool PRERGB_TO_PAINTRGB(rgb* c);
// Pre colour number clr (1 .. 16), all four bytes; others leave c.
void GET_PRERGB(int32_t clr, rgb* c);

}  // namespace cnvrtr
