// The parcel figure in the work drawing: legend, boundary lines, point
// marks and point names (the drawing part of module OUT_MAIN).
#pragma once

#include <cstdint>

namespace cashfig1 {

// The legend on layer 4 (font b; font a is not used).
void HYOU_MOJI_PUT_MAIN(int32_t font_a, int32_t font_b);
// The outline, marks and labels of the computed parcel (m points).
void ZUKEI_OUT(void* edb, int32_t font, int32_t m);

}  // namespace cashfig1
