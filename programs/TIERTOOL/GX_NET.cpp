// The single network lock of the layer editor on a layer-set file: at most
// one file is locked at a time; a file another user holds is neither read
// nor overwritten.
#include "gx_net.h"

#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4cad_et/y4cad_et.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"

namespace {

bool held = false;
char held_name[81] = {};

qor::PStr pstr(const char* s) { return qor::PStr(std::string_view(s)); }

}  // namespace

extern "C" {

void GXNET_LOCK_INIT(void) {
  held = false;
  held_name[0] = 0;
}

void GXNET_LOCK_FINISH(void) {
  bool flg = false;
  GXNET_LOCK_OFF(held_name, &flg);
}

void GXNET_LOCK_ON(const char* name, bool* flg) {
  *flg = true;
  if (held && std::strcmp(name, held_name) == 0) return;
  GXNET_LOCK_OFF(held_name, flg);
  if (CADZUMENLOCKING(pstr(name).raw())) {
    held_name[0] = 0;
    held = false;
    *flg = false;
    MSG_CONFIG_OK("使用中の為呼び出せません");
    return;
  }
  std::string s(name, qor::safe_cut(name, 80));
  std::memcpy(held_name, s.c_str(), s.size() + 1);
  held = true;
  CADZUMENLOCK(pstr(held_name).raw());
  *flg = true;
}

void GXNET_LOCK_OFF(const char* name, bool* flg) {
  if (!held) return;
  CADZUMENUNLOCK(pstr(name).raw());
  *flg = true;
  held = false;
}

bool GXNET_LOCK_CHECK(const char* name) {
  qor::PStr p = pstr(name);
  if (!L_FSTAT(p.raw()) || !CADZUMENLOCKING(p.raw())) return true;
  MSG_CONFIG_OK("使用中の為上書き出来ません");
  return false;
}

void MSG_CONFIG_OK(const char* MSG) {
  int32_t len = int32_t(std::strlen(MSG));
  int32_t width = len < 18 ? 18 : len;
  width += width % 2;
  CCB ccb{};
  CON_OPEN(&ccb, width, 2);
  CON_LOCATE(&ccb, 0, 0);
  CON_COLOR(&ccb, 6);
  DSP_STRING(&ccb, len, MSG);
  CON_LOCATE(&ccb, 1, 0);
  CON_COLOR(&ccb, 1);
  GET_YN(&ccb);
  CON_CLOSE(&ccb);
}

}  // extern "C"
