// The SXF read-settings dialog, opened from the file dialog on the SFC and
// P21 entries, over the converter's settings file.
#include <string>

#include "qcore/text.h"
#include "routes.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4stepcl/y4stepcl.h"

extern "C" {

int32_t SXF_SETTINGS_DIALOG(int32_t owner_window, const char* settings) {
  std::string s(settings ? settings : "");
  s.resize(qor::safe_cut(s, 80));
  uint8_t copy[256] = {};  // length byte, up to 80 characters, zeros after
  qor::pstr_set(copy, s, 80);
  return _SXFTOCADDLGCALL(owner_window, copy);
}

void Dlg_sfc_Jyoken(void) {
  uint8_t folder[256] = {};
  DRIVETESTDIRECTORY(44, folder);
  std::string settings = std::string(qor::pstr_view(folder)) + "SXFIMPRT.INI";
  settings.resize(qor::safe_cut(settings, 80));
  SXF_SETTINGS_DIALOG(0, settings.c_str());
}

void Dlg_p21_Jyoken(void) { Dlg_sfc_Jyoken(); }

}  // extern "C"
