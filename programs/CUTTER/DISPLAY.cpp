// The console window of the cut: two lines of 16 columns, the object field
// with the cut-mode icon and the cutting-line field, their hit boxes and
// the menu. The two mode icons are user-defined characters read once when
// the window opens.
#include <cstring>

#include "cmdtmpl/cmdtmpl.h"
#include "cutter_main.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4tokuji/y4tokuji.h"

namespace cutter {

namespace {

// Window texts; 0xF344 is the pick icon of the fields.
constexpr const char* kScreen =
    "対象線" "\xF3\x44" "：  \r\n"
    "切断線" "\xF3\x44" "：      ";
constexpr const char* kColours =
    "1111111111115555\r\n"
    "1111111111111111";
constexpr int32_t kModeIcons = 245;  // two icons of two characters, mode 0 first

char g_mode_icons[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

void gaiji_get() {
  qor::PStr file("A:CADGAIJI.PAT");
  TOKUJI_OPEN(file.raw());
  TOKUJI_SET(kModeIcons, g_mode_icons, 4);
  TOKUJI_CLOSE();
}

void DISP_GAIJI_STR(CCB* ccb, int32_t line, int32_t column, const char* icon) {
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, 4, icon);
}

void SET_PULLDOWN_MENU(CCB* ccb) {
  SET_POP(ccb, qor::PStr("次候補").raw(), cmdtmpl::kMenuNextCutter);
  SET_POP(ccb, qor::PStr("範囲指定").raw(), cmdtmpl::kMenuArea);
  SET_POP(ccb, qor::PStr("対象選択").raw(), cmdtmpl::kMenuTarget);
  SET_POP(ccb, qor::PStr("ＢａｃｋＳｋｉｐ").raw(), cmdtmpl::kMenuBackSkip);
  SET_POP(ccb, qor::PStr("ＳｔｅｐＵＮＤＯ").raw(), cmdtmpl::kMenuStepUndo);
}

}  // namespace

void DISP_SCREEN_INIT(CMCB* cmcb) {
  CCB* ccb = &cmcb->ccb;
  CON_OPEN(ccb, 16, 2);
  gaiji_get();
  DISP_TITLE(ccb, qor::PStr("切断").raw());
  DISP_STR(ccb, 0, 0, qor::PStr(kScreen).raw());
  DEF_COLOR(ccb, 0, 0, qor::PStr(kColours).raw());
  SET_PULLDOWN_MENU(ccb);
  int16_t id = 0;
  GET_HITBOX_ID(ccb, &id);
  HIT_PICK(ccb, id, 0, 8, ORD_PIC1);
  HIT_PICK(ccb, id, 1, 8, ORD_PIC2);
  HIT_BUT(ccb, id, 0, 12, ORD_MODE);
  HIT_BOX_AWAKE(ccb, id);
}

void DISP_SCREEN_FINISH(CMCB* cmcb) {
  HIT_BOX_ALLKILL(&cmcb->ccb);
  CON_CLOSE(&cmcb->ccb);
}

void DISP_MODE_STRING(CMCB* cmcb, int16_t mode) {
  DISP_GAIJI_STR(&cmcb->ccb, 0, 12, g_mode_icons + (mode == MODE_ADD ? 4 : 0));
}

}  // namespace cutter
