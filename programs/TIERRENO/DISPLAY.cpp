// The console window of the layer-number change: two lines of 14 columns,
// the number field and the element field, the menu and the field hit boxes.
#include "cmdtmpl/cmdtmpl.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "tierreno.h"

namespace {

// Window texts; 0xF344 is the pick icon of the element field.
constexpr const char* kScreen =
    "層番号[   ]   \r\n"
    "図形" "\xF3\x44" "：      ";
constexpr const char* kColours =
    "11111112221111\r\n"
    "11111111111111";

}  // namespace

namespace tierreno {

void DISP_SCREEN_INIT(CMCB* cmcb) {
  CCB* ccb = &cmcb->ccb;
  CON_OPEN(ccb, 14, 2);
  DISP_COMMAND_TITLE(cmcb);
  DISP_STR(ccb, 0, 0, qor::PStr(kScreen).raw());
  DEF_COLOR(ccb, 0, 0, qor::PStr(kColours).raw());
  SET_PULLDOWN_MENU(cmcb);
  int16_t id = 0;
  GET_HITBOX_ID(ccb, &id);
  HIT_ANY(ccb, id, 0, 7, 1, 3, tierreno::kNumberField);
  HIT_ANY(ccb, id, 1, 6, 1, 3, tierreno::kElementField);
  HIT_BOX_AWAKE(ccb, id);
}

void DISP_SCREEN_FINISH(CMCB* cmcb) {
  HIT_BOX_ALLKILL(&cmcb->ccb);
  CON_CLOSE(&cmcb->ccb);
}

}  // namespace tierreno

extern "C" {

void DISP_COMMAND_TITLE(CMCB* cmcb) { DISP_TITLE(&cmcb->ccb, qor::PStr("層番号変更").raw()); }

void SET_PULLDOWN_MENU(CMCB* cmcb) {
  CCB* ccb = &cmcb->ccb;
  SET_POP(ccb, qor::PStr("範囲指定").raw(), cmdtmpl::kMenuArea);
  SET_POP(ccb, qor::PStr("次 候 補").raw(), tierreno::kNextCandidate);
  SET_POP(ccb, qor::PStr("対象選択").raw(), cmdtmpl::kMenuTarget);
  SET_POP(ccb, qor::PStr("ＳｔｅｐＵＮＤＯ").raw(), cmdtmpl::kMenuStepUndo);
}

}  // extern "C"
