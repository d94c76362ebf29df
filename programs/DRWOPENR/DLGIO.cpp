// The file selection dialog of the drawing-open command: the filter of
// drawing and SXF files, the callbacks that open the SXF settings, and the
// dialog repeated until the chosen file passes the open checks.
#include <cstring>
#include <string>

#include "drwload/dlg_mask.h"
#include "drwopenr.h"
#include "qcore/text.h"
#include "routes.h"
#include "taskwin/taskwin.h"
#include "y4cmndlg/y4cmndlg.h"
#include "y4nubexd/y4nubexd.h"

extern "C" {

int32_t DLG_CALLBACK(int32_t, int32_t code, int32_t) {
  if (code == 1) Dlg_sfc_Jyoken();
  else if (code == 2) Dlg_p21_Jyoken();
  return 0;
}

int32_t DLG_CALLBACK2(int32_t, int32_t code, int32_t) {
  if (code == 0) Dlg_sfc_Jyoken();
  else if (code == 1) Dlg_p21_Jyoken();
  return 0;
}

DRWOPENR_CALLBACK GETCALLBACKADDRESS(void) { return &DLG_CALLBACK; }
DRWOPENR_CALLBACK GETCALLBACKADDRESS2(void) { return &DLG_CALLBACK2; }

void SELECT_DRAWING_FILE(char* path, bool* sxf, bool sxf_only, int32_t* result) {
  *result = -1;
  path[0] = 0;
  *sxf = false;
  CLEAR_MASK_KINDS();
  if (!sxf_only) ADD_MASK_KIND(1);
  ADD_MASK_KIND(11);
  ADD_MASK_KIND(12);
  char filter[81] = {};
  BUILD_MASK(filter);
  uint8_t folder[256] = {};
  SUBST_RTN(qor::PStr("M:").raw(), folder);
  const qor::PStr title(sxf_only ? "ＳＸＦ読み込み" : "開く");
  const DC_DLGCALLBACK callback = sxf_only ? GETCALLBACKADDRESS2() : GETCALLBACKADDRESS();
  uint8_t chosen[256] = {};
  int32_t answer = -1;
  bool ok;
  do {
    ok = true;
    DC_FILEOPENDIALOG_EX2(title.raw(), qor::PStr(filter).raw(), folder, callback, chosen, &answer);
    if (answer == 0) {
      const std::string p(qor::pstr_view(chosen));
      std::memcpy(path, p.c_str(), p.size() + 1);
      *sxf = IS_SXF_FILE(path);
      if (!*sxf) ok = CHECK_OPENABLE(path, true);
    }
  } while (!ok);
  *result = answer;
  const std::string trace =
      "ZumenFileSelect[" + std::string(path) + "]:" + std::to_string(answer);
  W32SOUTPUTDEBUGSTRING(qor::PStr(trace).raw());
}

}  // extern "C"
