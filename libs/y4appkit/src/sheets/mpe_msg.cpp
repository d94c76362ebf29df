// Module MPE_MSG: the form, calculation, data-read and entity-output
// progress windows.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/progress.h"

namespace {

CCB g_form{}, g_cal{}, g_edr{}, g_edw{};
// The form record of the last lookup; a lookup that fails leaves it.
FORM_INF g_form_inf{};

// Opens a plain window of the given size with the record of the progress
// windows: move mark 1, close mark 4, no buttons. The callers address rows
// 0 to height (the step windows write on row 1 of a window of height 1),
// while the console's rows run from 0 to lines - 1: the window gets
// height + 1 rows.
// AP_MSG_WND_OPN.
void open_window(CCB* ccb, int16_t height, int16_t width) {
  ConModeRec41 rec{};
  rec.head.move_mark = 1;
  rec.head.close_mark = 4;
  rec.head.columns = width;
  rec.head.lines = int16_t(height + 1);
  CON_OPEN_MODE_SET(ccb, &rec.head);
}

void show(CCB* ccb, int32_t row, std::string_view text) {
  qor::PStr p(text);
  CDSP_STR(ccb, 7, row, 0, p.raw());
  CON_BUF_FLASH(ccb);
}

void start_step(CCB* ccb, const char* text) {
  const int16_t width = int16_t(std::strlen(text) + 2);
  open_window(ccb, 1, width);
  CHG_ATR(ccb, 1);
  show(ccb, 1, text);
}

void end_step(CCB* ccb) {
  CHG_ATR(ccb, 0);
  CLS_WND(ccb);
}

}  // namespace

extern "C" {

void STT_FORM_MSG(const uint8_t* app_name, int32_t height, int32_t width) {
  qor::PStr name(appkit::text_upto(app_name, 8));
  int32_t form = 0;
  appkit::FLSVCSTT();
  ZSRHFAPN(name.raw(), &form);
  ZGETFORM(form, &g_form_inf);
  appkit::FLSVCEND();
  const std::string shown = appkit::text_upto(g_form_inf.form_name, 80);
  if (int32_t(shown.size()) > width) width = int32_t(shown.size()) + 2;
  if (width % 2 != 0) ++width;
  open_window(&g_form, int16_t(height), int16_t(width));
  show(&g_form, 0, shown);
}

void STT_FORM_MSG_ADD(const uint8_t* text, int32_t row) {
  show(&g_form, row, appkit::text_upto(text, 80));
}

void END_FORM_MSG(void) { CLS_WND(&g_form); }

void STT_CAL_MSG(void) { start_step(&g_cal, "計算中です"); }
void END_CAL_MSG(void) { end_step(&g_cal); }
void STT_EDR_MSG(void) { start_step(&g_edr, "データ読み込み中です"); }
void END_EDR_MSG(void) { end_step(&g_edr); }
void STT_EDW_MSG(void) { start_step(&g_edw, "実体出力中です"); }
void END_EDW_MSG(void) { end_step(&g_edw); }

}  // extern "C"
