// The output-mode settings file "SVYSENSE.INF" (module OUT_MODE): in the
// process's current folder, records of 1024 bytes of which the first is
// used: the output sense (8-bit signed) at 0, the output device (32-bit
// signed) at 1; bytes 5 to 1023 are kept as read and written back.
//
// The library keeps one copy of the record per process (all zero at load).
// A getter reads the file's record into it; both answer 1 when the file is
// missing or its record cannot be read. A setter first reads the stored
// record (when there is one), so the other setting is kept, then replaces
// the file whole with the copy; a file that cannot be written stays as it
// was.
#pragma once

#include <cstdint>

extern "C" {

void GET_OM_SENSE(int32_t* sense);
void GET_OM_DEVIS(int32_t* device);
void PUT_OM_SENSE(int8_t sense);
void PUT_OM_DEVIS(int32_t device);

}  // extern "C"
