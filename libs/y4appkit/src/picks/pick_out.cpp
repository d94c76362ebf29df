// The pick error window of the form input: a pick the input could not use
// is reported and the window waits until the user leaves it.
#include <cstring>

#include "qcore/literals.h"
#include "y4appkit/console.h"

extern "C" {

void PICK_OPERATION_OUT(void) {
  static const char kText[] = "ピックできませんでした  ";
  static_assert(!qor::kLiteralsCp932 || sizeof(kText) - 1 == 24, "one row of 24 columns");
  CCB ccb{};
  CON_OPEN(&ccb, 24, 1);
  CHG_CURSOL(&ccb, 5);
  CON_COLOR(&ccb, 9);
  CON_LOCATE(&ccb, 0, 0);
  DSP_STRING(&ccb, 24, kText);
  int32_t key = 0;
  do {
    CON_LOCATE(&ccb, 0, 23);
    BUZZER(&ccb);
    GET_FUNCTION(&ccb);
    key = CON_RTN(&ccb);
  } while (key != 5 && key != 7 && key != 8);
  CON_CLOSE(&ccb);
}

}  // extern "C"
