// Title block of the traverse computation list (module PRNTTITL): title,
// mean square errors of the junction point(s), order, accuracy class, the
// tolerance formulas of the class and the calculation date, written on the
// free-format list that the caller has open (y4appkit/free_list.h).
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

extern "C" {

// 24 blanks: the left margin of every line of the block.
void DUMMY_BLK_TI(void);

// `input` is the route input sheet: items 1, 2 (title) and 5 (date) of
// record 1, and survey kind, accuracy class and order in the items
// `class_item`, +1, +2 of record 1. `errors` holds Mα (radians), MX, MY
// per junction; `junctions` is 1 or 2.
void PRNTTITL(const SHEET_REC* input, int16_t class_item, int32_t junctions,
              const double* errors);

}  // extern "C"

namespace survcalc {

// The name of accuracy class 1 to 6 ("甲一" .. "乙三"), four blanks otherwise
// (code page 932).
const char* accuracy_name(int32_t accuracy_class);

}  // namespace survcalc
