// The latitude-departure results list of one parcel (KEI_OUT: the standard
// layout, 35 lines a page; KEI_OUT2: the A4 layout, 25 lines).
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace arrsldfr {

// Prints the computed input sheet into the free-format list of the output
// sheet (item 2); opens the list when `first` and clears it. Result 1 when
// a header or row record of the input sheet cannot be read: nothing of the
// parcel is printed.
void KEISAN_OUT(const SHEET_REC* input, const SHEET_REC* output, bool* first, int32_t* result);
void KEISAN_OUT_A4(const SHEET_REC* input, const SHEET_REC* output, bool* first,
                   int32_t* result);

}  // namespace arrsldfr
