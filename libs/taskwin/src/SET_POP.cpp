// Popup items and hit boxes of the command programs' input screens.
#include <algorithm>
#include <string>

#include "taskwin/taskwin.h"
#include "conmods/twin.h"

extern "C" {

// Builds popup items of exactly 20 bytes, registers hit boxes, and searches the drawing for the
// first element at a point whose kind is in a bit set.
void SET_POP(CCB* ccb, const uint8_t* label80, int32_t code) {
  std::string_view label = TW_NS::text_arg(label80, 80);
  // Centred in 20 cells: trunc((20 - length) / 2) blanks before it.
  const int lead = std::max(0, (20 - static_cast<int>(label.size())) / 2);
  std::string t(static_cast<size_t>(lead), ' ');
  t += label;
  // The cut may fall short of 20 to keep a double-byte character whole, so the text is padded
  // again afterwards.
  if (t.size() > 20) t.resize(qor::safe_cut(t, 20));
  t.resize(20, ' ');
  qor::PStr item(t);
  SET_POPUP_MENU(ccb, item.raw(), code);
}

void HIT_ANY(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t lines, int32_t columns,
             int32_t code) {
  const uint8_t empty[1] = {0};
  SET_HIT_LIST(ccb, id, line, column, line + lines - 1, column + columns - 1, empty, code);
}

void HIT_PICK(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t code) {
  HIT_ANY(ccb, id, line, column, 1, 3, code);
}

void HIT_BUT(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t code) {
  HIT_ANY(ccb, id, line, column, 1, 4, code);
}

void READ_PRM(uint8_t* dbcb, PrimKinds kinds, double x, double y, double radius,
              int32_t* element, bool* found) {
  if (found) *found = false;
  // Carries the search position from call to call, so it is set once, outside the loop.
  int32_t candidate = 0;
  for (;;) {
    int32_t kind = -1;
    taskwin::outside().inp_prm_get(dbcb, x, y, radius, &candidate, &kind);
    if (candidate == -1) return;
    // A kind outside 0 to 31 must not reach the shift, where it would be undefined.
    if (kind >= 0 && kind <= 31 && (kinds >> kind & 1u)) {
      if (element) *element = candidate;
      if (found) *found = true;
      return;
    }
  }
}

}  // extern "C"
