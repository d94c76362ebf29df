// Y4SQUEEZ: compaction and resize-copy of a drawing the caller has open.
// Each export copies the drawing's settings, layers and live elements into
// a new drawing file. The file name is a length-prefixed text of up to 80
// characters (a suite path); the result is the last argument.
//
// Results: 0 copied; 1 the user stopped the copy (no file is left, an
// existing one is kept); -2 a size outside the classes (nothing made); -3
// the new drawing could not be made; -4 the drawing does not fit the new
// size (no file is left).
//
// The new drawing is built beside the named file under a temporary name
// and renamed over it only when the copy is complete, so an existing file
// of that name is replaced whole or not at all.
#pragma once

#include <cstdint>

extern "C" {

// Size class 8000 when bit 0 of mode is set, else the source's; a name
// with a drive letter goes through the base system's SUBST_RTN.
void DB_GARBAGE2(uint8_t* source, const uint8_t* name80, uint8_t mode, int32_t* result);
// As DB_GARBAGE2 with the name taken as it stands.
void DB_GARBAGE3(uint8_t* source, const uint8_t* name80, uint8_t mode, int32_t* result);
// Size class 32000.
void DB_GARBAGE4(uint8_t* source, const uint8_t* name80, int32_t* result);
// Into size class `new_size` (4000, 8000 or 32000: any size whose quotient
// by 500 is 8, 16 or 64 is taken as that class).
void DB_RESIZE_COPY(uint8_t* source, const uint8_t* name80, int32_t old_size, int32_t new_size,
                    int32_t* result);
// Answers -1.
void DRAFTMARGEPUT(const void* record1345, int32_t a, int32_t b, int32_t c, int32_t d, int32_t* result);

}  // extern "C"
