// Colour tables of the server's faces: the colour records the callers
// pass, and a colour found again among a palette's entries.
#pragma once

#include <cstdint>
#include <vector>

#include "metafile/resources.h"

namespace mfs {

// A colour record: a 16-bit count, two bytes not read, then blue, green,
// red per entry. For the pen table the first entry of the palette is
// black, so the record's entries 0 .. n - 2 make the table.
metafile::ColorTable from_record(const uint8_t* rec, bool pen);

// The index of the palette entry nearest to `rgb` (0x00BBGGRR; the least
// squared distance, the first of equals); -1 for an empty palette.
int32_t nearest_entry(const std::vector<uint32_t>& palette, uint32_t rgb);

}  // namespace mfs
