// The confirmation box: a message over "確認してください", waiting for 5
// or 8 (yes) or 7 (no).
#include <string>

#include "dsp_utl.h"
#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace {

CCB box{};
bool box_open = false;

}  // namespace

extern "C" {

bool DISPLAYKAKUNINOK(const uint8_t* message) {
  const std::string text(qor::pstr_view(message));
  const int32_t width = attrchng::box_width(static_cast<int32_t>(text.size()));
  box = CCB{};
  CON_OPEN(&box, width, 2);
  box_open = true;
  attrchng::box_row(&box, 0, text, '6');
  attrchng::box_row(&box, 1, "確認してください", '1');
  BUZZER(&box);
  CHG_PCUR(&box, 5, 5, 5);
  int32_t code = 0;
  // Any other code only asks again, so the box stays up until 5, 7 or 8 arrives; 7 alone makes the
  // result false.
  do {
    CON_LOCATE(&box, 1, 16);
    GET_FUNCTION(&box);
    code = CON_RTN(&box);
  } while (code != 5 && code != 7 && code != 8);
  DISPLAYKAKUNINFINISH();
  return code == 5 || code == 8;
}

// DISPLAYKAKUNINOK calls this itself once it has an answer. The box_open test makes a further
// call, or one with no box up, do nothing.
void DISPLAYKAKUNINFINISH(void) {
  if (!box_open) return;
  CON_CLOSE(&box);
  box_open = false;
}

}  // extern "C"
