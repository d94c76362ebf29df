// The compaction of one drawing file into a fresh one (its request record:
// y4squeez/compact_req.h).
#pragma once

#include <cstdint>

#include "y4squeez/compact_req.h"  // the request record

extern "C" {

// Opens both files, checks that the copy is needed and possible, copies and
// closes both. Modes: 0 the source's capacity, renumbered, view field 1
// from the paper frame; 1 8000 ids; 2 the source's capacity; 3 4000 ids;
// 4 32000 ids (1 to 4 keep element numbers and copy the view fields).
// Result 1 when the source already has the capacity of mode 1, 3 or 4 (no
// file is made), when it is no drawing or the mode is unknown (no file is
// made), when its data do not fit the smaller target, or when the user
// stopped the copy.
void SQUEEZE_FILE(const uint8_t* source81, const uint8_t* target81, uint8_t mode, int32_t* result);
// The copy proper between two open drawings.
void SQUEEZE_DRAWING(uint8_t* source, uint8_t* target, uint8_t mode, int32_t* result);

}  // extern "C"
