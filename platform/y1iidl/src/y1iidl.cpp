// Pen ranks from the printing sheet's rank terms.
#include "y1iidl/y1iidl.h"

extern "C" int32_t Idl_RankTermsLayPenNo(const uint8_t* terms, int32_t layer, int32_t pen) {
  if (terms == nullptr) return -1;
  const int32_t n = terms[0] < kIdlRankTermsMax ? terms[0] : kIdlRankTermsMax;
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* t = terms + 1 + 4 * i;
    const int32_t term_layer = static_cast<int16_t>(t[0] | (t[1] << 8));
    const int32_t term_pen = t[2];
    if ((term_layer == 0 || term_layer == layer) && (term_pen == 0 || term_pen == pen)) return t[3];
  }
  return -1;
}
