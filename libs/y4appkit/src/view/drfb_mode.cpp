// Drawing-base mode queries: the input sense, the draft kind, the buttons.
#include "y4appkit/mode_select.h"
#include "y4cmnacs/y4cmnacs.h"

extern "C" {

int16_t SENSE_NO_NM(void) {
  int32_t v = 0;
  DRFB_MODE_GET(16, &v);
  return int16_t(v);
}

int16_t GET_CUR_DRAFT_KIND(void) { return 0; }

bool BUTTON_ON(int32_t button) {
  static constexpr int32_t kItems[] = {11, 12, 17, 15};
  if (button < 1 || button > 4) return false;
  int32_t v = 0;
  DRFB_MODE_GET(kItems[button - 1], &v);
  return v != 0;
}

}  // extern "C"
