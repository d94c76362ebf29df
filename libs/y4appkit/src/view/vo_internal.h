// Internal routines shared by the rubber band, the drag and the temporary
// figures (namespace appkit).
#pragma once

#include <cstdint>

#include "y4appkit/records.h"

namespace appkit {

// The middle point of the arc from a to b about the centre c: on the
// perpendicular bisector of a and b at the distance |ca| from c, on the
// side bit 0 of `side` picks (module RBRARCH2's routine, shared with
// DSP_VO_ARC3).
COD_REC arc_middle_by_centre(const COD_REC& a, const COD_REC& b, const COD_REC& c, uint8_t side);

// A symbol name as it is handed on: its first 80 bytes, never a split
// double-byte character, in a length-prefixed buffer of 81 bytes.
void symbol_name(const uint8_t* name, uint8_t out[81]);

}  // namespace appkit
