// The function codes common to the kind screens.
#include "kind_keys.h"

#include "cmdtmpl/codes.h"
#include "display.h"
#include "target.h"
#include "y4cad_de/atrsel.h"

namespace attrchng {

// Answers a shared function code by moving the caller's cursor or calling through keys, and
// returns false with the cursor unchanged for a code it does not know.
bool common_kind_key(CMCB* cmcb, int32_t code, const KindKeys& keys, int32_t* cursor) {
  switch (code) {
    case cmdtmpl::kEnter:
      if (*cursor == keys.element_field) {
        keys.apply();
        return true;
      }
      // Fields count from 0 and check flags from 1, so field 0 sets flag 1.
      CHECK_SET(cmcb, *cursor + 1);
      if (keys.show) keys.show();
      *cursor = keys.element_field;
      return true;
    case cmdtmpl::kUp:
      if (*cursor > 0) --*cursor;
      return true;
    case cmdtmpl::kDown:
      // One step past the element row means the end: with element_field 3, down at 3 stays there,
      // since 4 would close the screen.
      if (*cursor < keys.element_field) ++*cursor;
      return true;
    case kCodeElementRow: *cursor = keys.element_field; return true;
    case cmdtmpl::kAccept:
    case cmdtmpl::kEnd:
      if (keys.save) keys.save(cmcb);
      *cursor = keys.element_field + 1;
      return true;
    case cmdtmpl::kCancel: *cursor = keys.element_field + 1; return true;
    case kCodeNextCandidate: {
      bool done = false;
      NEXT_CANDIDATE(cmcb, &done);
      // Unlike save and show, apply is called without a test for empty, so a screen must supply
      // it.
      if (done) keys.apply();
      return true;
    }
    case kCodeStepUndo: STEP_UNDO(cmcb); return true;
    case kCodeTarget: ATRSEL_INPUT(); return true;
    default: return false;
  }
}

}  // namespace attrchng
