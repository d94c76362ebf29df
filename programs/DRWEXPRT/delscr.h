// Deleting drawing files at the destination (modules FILEDEL, FNMSRV,
// DELSRV) and the write-protection test of a destination drive (PROTECT).
#pragma once

#include <cstdint>

extern "C" {

// Lists the drawing files ("*.0*") of the destination and runs the
// deletion screen; result 0 when the screen was shown and left, -1 when no
// file was found. `folder` is length-prefixed, without drive and without
// "\" at its ends.
void DST_FILE_DEL(char drive, const uint8_t* folder, int32_t* result);
// True when the drive can be written.
bool CHK_PROTECT(char drive);

}  // extern "C"
