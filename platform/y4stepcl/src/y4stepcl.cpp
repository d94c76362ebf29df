// The SXF read-settings dialog as a console window.
#include "y4stepcl/y4stepcl.h"

#include <string>

#include "qcore/text.h"
#include "sxfini/sxfini.h"
#include "y4conlib/y4conlib.h"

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
  // The path is capped at 80 characters here, and this copy is the one shown, read and written.
  qor::pstr_set(file, qor::pstr_view(settings), 80);
  const std::string path(qor::pstr_view(file));
  sxfini::ImportSettings values = sxfini::read_import_file(path);
  // Any stored value other than 1 is shown as 0, and accepting then stores that 0.
  int32_t shown = values.disp_log == 1 ? 1 : 0;

  CCB ccb{};
  CON_OPEN(&ccb, 40, 3);
  DSP_TITLE(&ccb, qor::PStr("SXF読み込み設定").raw());
  put(&ccb, 0, 0, std::string(qor::pstr_view(file)));
  put(&ccb, 1, 0, "変換ログ表示[ ] 0:しない 1:する");
  int32_t result = 0;
  for (;;) {
    // The label's six double-width characters fill columns 0 to 11 and '[' takes 12, so 13 is the
    // blank between the brackets.
    CON_LOCATE(&ccb, 1, 13);
    int32_t v = shown;
    GET_INT(&ccb, &v, 1);
    const int32_t code = CON_RTN(&ccb);
    if (code == 7) break;
    // An entry counts only with code 0; on 5 or 8, v is ignored and the last accepted value is
    // stored.
    if (code == 0 && (v == 0 || v == 1)) shown = v;
    else if (code == 0) BUZZER(&ccb);
    CON_LOCATE(&ccb, 1, 13);
    DSP_INT(&ccb, shown, 1);
    if (code == 5 || code == 8) {
      values.disp_log = shown;
      result = sxfini::write_import_file(path, values, sxfini::kDispLog) == sxfini::WriteResult::Written ? 1 : 0;
      break;
    }
  }
  CON_CLOSE(&ccb);
  return result;
}

}  // extern "C"
