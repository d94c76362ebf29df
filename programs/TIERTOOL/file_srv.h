// Folder test, full path and blank trimming of the layer-set file names.
#pragma once

#include <cstdint>

extern "C" {

// Whether the folder exists (a name holding "********" tests the drive's
// root); the drive's current folder is left as it was.
bool DIRSTAT(const char* FullName);
// fnam := drv + ":\" + BIN + "\" + fnam (without the folder when BIN is
// empty or holds "********"), cut to 80 bytes, blanks off both ends.
// fnam holds 81 bytes.
void MAKE_FULLPATH_FNAME(char drv, const char* BIN, char* fnam);
// Blanks off both ends, in place.
void DELSPCHEADANDFOOT(char* strg);

}  // extern "C"
