// The function codes every kind screen answers the same way, whatever the
// kind: field moves, the end keys, the next candidate, the step undo and
// the object selection. A kind module handles its own codes first and
// hands the rest to `common_kind_key`.
#pragma once

#include <cstdint>
#include <functional>

#include "y4conlib/y4conlib.h"

namespace attrchng {

// A kind screen as the common codes see it: the value fields are 0 to
// element_field - 1, the element row is element_field and the screen ends
// with the cursor at element_field + 1. `save` writes the kind's values to
// the drafting mode (none for paint); `apply` changes the selected
// elements with the screen's values; `show` redraws the screen's values
// after one was entered (none when the field shows its own).
struct KindKeys {
  int32_t element_field = 0;
  void (*save)(CMCB* cmcb) = nullptr;
  std::function<void()> apply;
  std::function<void()> show;
};

// 0 at the element row applies, at a value field checks its row, redraws
// and goes to the element row; 1 and 3 the previous and next field (never past the element row), -611
// the element row, 5 and 8 the mode saved and the end, 7 the end, 29 the
// next candidate (applied again when there is one), -700 the step undo,
// -2000 the object selection. False for any other code.
bool common_kind_key(CMCB* cmcb, int32_t code, const KindKeys& keys, int32_t* cursor);

}  // namespace attrchng
