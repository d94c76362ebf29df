// The right-side spaces of the area items of an output sheet (FORM_SPC):
// the decimals of the double area, the area and the row products made to
// end at one right margin, and the small integer helpers around it.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace arearslt {

// The larger of two / the largest of three integers.
int16_t MAX_CNT_2(int32_t a, int32_t b);
int16_t MAX_CNT_3(int32_t a, int32_t b, int32_t c);
// The smaller of two / the smallest of three integers.
int16_t MIN_2(int32_t a, int32_t b);
int16_t MIN_3(int32_t a, int32_t b, int32_t c);

// w := the largest of the three digit counts + `base`; the first and the
// second item get the right-side space w - first digits, the third item
// w - second digits, the fourth item w - third digits (in that order).
void SET_MEN_SPC(const SHEET_REC* sheet, int32_t base, int32_t first_digits,
                 int32_t second_digits, int32_t third_digits, int16_t first_item,
                 int16_t second_item, int16_t third_item, int16_t fourth_item);

}  // namespace arearslt
