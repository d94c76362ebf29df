// The handles of the list windows: each START hands out a new one for its
// kind of list, END forgets it.
#pragma once

#include <cstdint>

namespace y4cad_de::listsel {

enum class List : uint8_t { Colour, Width, Ltype };

// A new handle (never 0) for a list of the kind.
int32_t start(List kind);
// Whether the handle is started for a list of the kind.
bool started(int32_t handle, List kind);
// Forgets a handle of the kind and sets it to 0; false (the handle left)
// when it is not started for that kind.
bool end(int32_t* handle, List kind);

}  // namespace y4cad_de::listsel
