// Modules SEL_DISP and PWR_DISP: the view redrawn under selection reference
// mode 1, and under a skeleton-mark layer display.
#include "y4appkit/view_range.h"
#include "y4windca/y4windca.h"

extern "C" {

void PWR_DISP_BY_SELECT(int32_t p) {
  uint8_t window[40] = {};
  uint8_t old = 0;
  SLCT_REFMOD_REP(p, &old);
  SLCT_REFMOD_DEF(p, 1);
  MODE_DSP_REFRESH(window);
  WND_REFRESH(window);
  SLCT_REFMOD_DEF(p, old);
}

void PWR_DISP_BY_SKL(int32_t p, int32_t q, int32_t r) {
  uint8_t window[40] = {};
  LAY_DISP_SKLTN_MARK(p, q, r);
  WND_REFRESH(window);
}

}  // extern "C"
