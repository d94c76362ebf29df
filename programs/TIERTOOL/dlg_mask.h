// The file-type filter of the file dialogs, built from a list of file kinds.
#pragma once

#include <cstdint>

extern "C" {

// Empties the kind list.
void DLGMASKCLEAR(void);
// Adds a kind 0 to 11; others, or a 33rd kind, are ignored.
void DLGMASKADD(int32_t kind);
// The filter text of the listed kinds (length-prefixed, up to 80 bytes).
void DLGMASKMAKE(uint8_t* mask80);

}  // extern "C"
