// The walk over the selected routes of the radial traverse.
#pragma once

#include <cstdint>
#include <functional>

namespace radtrav {

// Selection kind 2: the elements of selection buffer 2; `each` gets the
// sheet number of every element whose operation belongs to the radial
// traverse and whether it is a route (kind code 105). Any other kind: the
// items of buffer 7 with program number 8646, their elements named by the
// operation records; `each` for those whose element's operation belongs to
// the radial traverse (always as a route).
void walk_selection(int32_t kind, const std::function<void(int32_t sheet, bool route)>& each);

}  // namespace radtrav
