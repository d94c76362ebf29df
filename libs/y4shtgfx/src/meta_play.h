// Metafiles played onto a port through the metafile library's player:
// its pens, brushes and fonts made on the port for the time they are
// selected.
#pragma once

#include <string>

#include "y4shtgfx/port.h"

namespace shtgfx {

void play_on_port(Port& port, int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes);

}  // namespace shtgfx
