// The stop request of the run: bit 3 of the task's system flags, polled
// once per field-book record, and the window that asks whether to stop.
#include "qcore/text.h"
#include "radtrv3d.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"

namespace rad3 {

namespace {

constexpr int32_t kStopBit = 8;

void show(CCB* ccb, int32_t column, const char* word, int32_t attribute) {
  CON_LOCATE(ccb, 0, column);
  CHG_ATR(ccb, attribute);
  const qor::PStr t(word);
  DSP_STRING(ccb, t.len, t.data);
  CHG_ATR(ccb, 0);
}

// The chosen word in attribute 2, the other in attribute 0.
void REV_DISP(CCB* ccb, int32_t choice) {
  show(ccb, 12, "継続", choice == 0 ? 2 : 0);
  show(ccb, 18, "停止", choice == 1 ? 2 : 0);
}

}  // namespace

void STOP_INIT() { SFLGRST(kStopBit); }

bool STOP_END() {
  if ((SFLGTEST() & kStopBit) == 0) return false;
  SFLGRST(kStopBit);
  return true;
}

bool EXE_GAMEN_STOP() {
  CCB ccb{};
  OPN_WND2(&ccb, 1, 28, qor::PStr("処理停止").raw(), 2, 2);
  int16_t id = 0;
  CON_GET_HITBOX_ID(&ccb, &id);
  const ConHitEntry boxes[2] = {{id, 0, 12, 0, 15, -200}, {id, 0, 18, 0, 21, -201}};
  CON_SET_HITLIST_ARRAY(&ccb, 2, boxes);
  STT_HIT(&ccb, id);
  const qor::PStr colours("1111111111115555115555111111");
  CON_LOCATE(&ccb, 0, 0);
  SET_CON_COLOR(&ccb, colours.len, colours.data);
  CON_LOCATE(&ccb, 0, 0);
  const qor::PStr line("確認：      継続／停止");
  DSP_STRING(&ccb, line.len, line.data);
  int32_t choice = 1;
  REV_DISP(&ccb, choice);
  for (;;) {
    const int16_t code = UIF_FUNC(&ccb, 0, 6);
    if (code == 2 && choice == 1) choice = 0;
    else if (code == 4 && choice == 0) choice = 1;
    else if (code == -201) choice = 1;
    else if (code == -200 || code == 7) choice = 0;
    REV_DISP(&ccb, choice);
    if (code == 5 || code == 7 || code == 8) break;
  }
  CLS_WND(&ccb);
  return choice == 1;
}

}  // namespace rad3
