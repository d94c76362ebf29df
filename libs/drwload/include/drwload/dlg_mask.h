// The file-kind filter of the file dialogs (module DLG_MASK): the kinds are
// listed one by one, then the filter is built from them.
#pragma once

#include <cstdint>

extern "C" {

void CLEAR_MASK_KINDS(void);
void ADD_MASK_KIND(int32_t kind);
// `filter` gets at most 80 bytes and a zero.
void BUILD_MASK(char* filter81);

}  // extern "C"
