// The scale guide window (module SDISPLAY): the kind of the element picked
// for a scale and its field, on second window kind 2.
#include <string>

#include "cmdtmpl/second_window.h"
#include "qcore/text.h"

namespace {

constexpr int32_t kScaleKind = 2;
int32_t g_width = 0;

// The kind names of the elements a scale can be taken from.
const char* kind_name(int32_t pkd) {
  switch (pkd) {
    case 2: return "線分";
    case 3: return "円弧";
    case 4: return "円";
    case 7: return "文字";
    case 8: return "円付き文字";
    case 9: return "プロットマーク";
    case 11: return "寸法線";
    case 12: return "円弧寸法線";
    default: return "";  // no name: the field alone
  }
}

void scale_menu_set(CCB* ccb, int32_t pkd) {
  const std::string name = kind_name(pkd);
  // The name, then 10 bytes: "要素", the field mark, "：" and two blanks.
  std::string text = name + "要素" + "\xF3\x44" + "：" + "  ";
  std::string colours(text.size(), '1');
  g_width = int32_t(name.size()) + 10;  // one column per byte
  const uint8_t no_title[1] = {0};
  SECOND_WINDOW_OPEN(ccb, kScaleKind, g_width, 1, no_title);
  qor::PStr t(text), c(colours);
  SECOND_WINDOW_STR_SET(t.raw(), c.raw());
  SECOND_WINDOW_OUT(kScaleKind);
}

}  // namespace

extern "C" {

void SCALE_WINDOW_INIT(void) {}
void SCALE_WINDOW_FINISH(void) {}

void SCALE_WINDOW_OPEN(CCB* ccb, int32_t pkd) { scale_menu_set(ccb, pkd); }

void SCALE_WINDOW_LOCATE(CCB* ccb) { CON_LOCATE(ccb, 0, g_width - 2); }

void SCALE_WINDOW_CLOSE(void) { SECOND_WINDOW_CLOSE(kScaleKind); }

}  // extern "C"
