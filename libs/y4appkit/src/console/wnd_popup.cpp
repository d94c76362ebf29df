// Module SET_POP: popup-menu items of a window and the application
// function kind of the console device.
#include <string>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"

extern "C" {

void SET_POPUP(CCB* ccb, const uint8_t* text20, int32_t code) {
  // Centred in 20 cells: a blank at each end until the text is 20 long; a
  // 21st cell is dropped again.
  std::string t = appkit::text_upto(text20, 20);
  if (t.size() < 20) {
    while (t.size() < 20) t = ' ' + t + ' ';
    if (t.size() == 21) t.pop_back();
  }
  qor::PStr p(t);
  SET_POPUP_MENU(ccb, p.raw(), code);
}

void SET_POPUP_BY_STEPUNDO(CCB* ccb, int32_t code) {
  qor::PStr p("  ｓｔｅｐＵＮＤＯ  ");
  SET_POPUP(ccb, p.raw(), code);
}

void CLR_POPUP(CCB* ccb) { CLR_POPUP_MENU(ccb); }
void OFF_POPUP(CCB* ccb) { POPUP_OFF(ccb); }

void SET_AP_FUNCTION_KIND(int32_t kind) {
  // The scratch link is closed again so that each call does not leave a
  // console link behind.
  CCB scratch{};
  CON_OPEN2(&scratch);
  DEV_FUNC(&scratch, kind, 50);
  CON_CLOSE(&scratch);
}

}  // extern "C"
