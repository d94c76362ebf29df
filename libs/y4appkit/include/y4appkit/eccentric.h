// Eccentric stations: a point whose name part carries "++1" to "++4" after
// a base name is an offset position of the point with that base name. The
// classification of names and of observed pairs, shared by the eccentric
// tables of the reference-point observations and of the check
// calculations.
//
// Names are entity names without their length byte (at most 40 bytes).
#pragma once

#include <cstdint>
#include <string>

namespace appkit {

// Base name (16 characters, blank padded) and eccentric kind (0 to 4) of a
// name: the name part padded or cut to 16; a "+" at positions 1 to 14
// followed by "+1" to "+4" gives the kind and the base name before it.
void HENSIN_JUG(const std::string& name, std::string* base, int32_t* kind);
// The eccentric relation of an observed pair (instrument, sighted) of the
// same base name: kind 1, 3 or 4 of the instrument (first := sighted,
// second := instrument), else kind 2 of the sighted point (first :=
// instrument, second := sighted); kind 0 and empty names when none.
void HEN_HON_JUG(const std::string& instrument, const std::string& sighted, int32_t* kind,
                 std::string* first, std::string* second);

}  // namespace appkit
