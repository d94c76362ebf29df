// The SXF read-settings dialog as a console window.
#include "y4stepcl/y4stepcl.h"

#include <string>

#include "qcore/text.h"
#include "y4conlib/y4conlib.h"
#include "qcore/winisrv.h"

namespace {

void put(CCB* ccb, int32_t line, int32_t column, const std::string& text) {
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, int32_t(text.size()), text.data());
}

}  // namespace

extern "C" {

int32_t _SXFTOCADDLGCALL(int32_t, const uint8_t* settings) {
  if (!settings || settings[0] == 0) return -1;
  uint8_t file[256] = {};
  qor::pstr_set(file, qor::pstr_view(settings), 80);
  uint8_t section[256], key[256], def[256], value[256] = {};
  qor::pstr_set(section, "SXF_LOG");
  qor::pstr_set(key, "DISP_LOG");
  qor::pstr_set(def, "0");
  qor::pstr_set(value, "0");
  W32SGETPRIVATEPROFILESTRING(section, key, def, value, 256, file);
  int32_t shown = qor::pstr_view(value) == "1" ? 1 : 0;

  CCB ccb{};
  CON_OPEN(&ccb, 40, 3);
  DSP_TITLE(&ccb, qor::PStr("SXF読み込み設定").raw());
  put(&ccb, 0, 0, std::string(qor::pstr_view(file)));
  put(&ccb, 1, 0, "変換ログ表示[ ] 0:しない 1:する");
  int32_t result = 0;
  for (;;) {
    CON_LOCATE(&ccb, 1, 13);
    int32_t v = shown;
    GET_INT(&ccb, &v, 1);
    const int32_t code = CON_RTN(&ccb);
    if (code == 7) break;
    if (code == 0 && (v == 0 || v == 1)) shown = v;
    else if (code == 0) BUZZER(&ccb);
    CON_LOCATE(&ccb, 1, 13);
    DSP_INT(&ccb, shown, 1);
    if (code == 5 || code == 8) {
      qor::pstr_set(value, shown ? "1" : "0");
      W32SWRITEPRIVATEPROFILESTRING(section, key, value, file);
      result = 1;
      break;
    }
  }
  CON_CLOSE(&ccb);
  return result;
}

}  // extern "C"
