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

// What a program's own form of the title block changes; the defaults give
// the block of the traverse list (PRNTTITL).
struct TitleForm {
  // The title line; nullptr: "＊＊　　多角測量座標計算簿　　＊＊".
  const char* heading = nullptr;
  // A line under the title line, at the same indent; nullptr or empty: none.
  const char* subtitle = nullptr;
  // The title and the date as length-prefixed texts already read; nullptr:
  // items 1 and 2, and item 5, of record 1 of the input sheet.
  const uint8_t* title = nullptr;
  const uint8_t* date = nullptr;
  // Whether the units line and the mean square errors are printed.
  bool errors = true;
  // Whether "縮尺係数" with `scale_factor` follows the tolerance lines.
  bool scale = false;
  double scale_factor = 0.0;
};

// The title block in the given form (PRNTTITL is this with the defaults).
void print_title(const SHEET_REC* input, int16_t class_item, int32_t junctions,
                 const double* errors, const TitleForm& form);

// The name of accuracy class 1 to 6 ("甲一" .. "乙三"), four blanks otherwise
// (code page 932).
const char* accuracy_name(int32_t accuracy_class);

}  // namespace survcalc
