// Module MAK_SHEET, the lookups: the form application name of a form or of
// a sheet's form, and the output mode of the calculation conditions.
#include <cstring>

#include "clients/appkit_clients.h"
#include "y4appkit/conditions.h"
#include "y4appkit/output_sheet.h"

namespace {

void app_name_of(int32_t form, uint8_t* app_name9) {
  FORM_INF inf{};
  ZGETFORM(form, &inf);
  std::memcpy(app_name9, inf.app_name, sizeof inf.app_name);
}

}  // namespace

extern "C" {

void SHEET_FORM_SRH(int32_t form, uint8_t* app_name9) {
  appkit::FLSVCSTT();
  app_name_of(form, app_name9);
  appkit::FLSVCEND();
}

void SHEET_FORM_REQUEST(int32_t sheet, uint8_t* app_name9) {
  appkit::FLSVCSTT();
  S_INF inf{};
  ZGETSHET(sheet, &inf);
  app_name_of(inf.form, app_name9);
  appkit::FLSVCEND();
}

uint8_t GET_OUTPUT_MODE(void) {
  uint8_t mode = 0;
  STT_JKN_WND(6);
  RCL_JKN_DATA(2, &mode, 1);
  END_JKN_WND();
  return mode;
}

}  // extern "C"
