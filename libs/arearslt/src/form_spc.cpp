// The right-side spaces of the area items of an output sheet.
#include "arearslt/form_spc.h"

#include "y4appkit/output_sheet.h"

namespace arearslt {

int16_t MAX_CNT_2(int32_t a, int32_t b) { return int16_t(a > b ? a : b); }
int16_t MAX_CNT_3(int32_t a, int32_t b, int32_t c) { return MAX_CNT_2(MAX_CNT_2(a, b), c); }
int16_t MIN_2(int32_t a, int32_t b) { return int16_t(a < b ? a : b); }
int16_t MIN_3(int32_t a, int32_t b, int32_t c) { return MIN_2(MIN_2(a, b), c); }

// Digits plus space come to the same w for each item, which is what lines up the right margin.
// With digits 3, 2 and 6 and base 1, w is 7 and the spaces are 4, 4, 5 and 1; the item with the
// most decimals is left with exactly `base`.
void SET_MEN_SPC(const SHEET_REC* sheet, int32_t base, int32_t first_digits,
                 int32_t second_digits, int32_t third_digits, int16_t first_item,
                 int16_t second_item, int16_t third_item, int16_t fourth_item) {
  const int32_t w = MAX_CNT_3(first_digits, second_digits, third_digits) + base;
  MAKE_SHT_FORM_RSPC(sheet, first_item, int16_t(w - first_digits));
  MAKE_SHT_FORM_RSPC(sheet, second_item, int16_t(w - first_digits));
  MAKE_SHT_FORM_RSPC(sheet, third_item, int16_t(w - second_digits));
  MAKE_SHT_FORM_RSPC(sheet, fourth_item, int16_t(w - third_digits));
}

}  // namespace arearslt
