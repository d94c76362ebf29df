// The paint kind (kind 6): the fill type (pattern) and colour of fills,
// typed or taken from a picked fill, applied to the selected fills.
#include <cstdint>

#include "attr_srv.h"
#include "attrchng.h"
#include "colorpick.h"
#include "cmdtmpl/codes.h"
#include "display.h"
#include "inp_srv.h"
#include "kind_keys.h"
#include "target.h"
#include "y4conlib/y4conlib.h"

namespace {

using namespace attrchng;

constexpr int32_t kScreen = 6;
constexpr int32_t kValueColumn = 9;
constexpr int32_t kElementRow = 3;
constexpr int32_t kElementColumn = 12;
// The first two values are also the screen rows of their number fields, and plus one they give the
// check numbers. Renumbering them would move the input away from where show prints the values.
constexpr int32_t kFieldType = 0, kFieldColour = 1, kFieldElement = 2, kFieldEnd = 3;
constexpr int32_t kCursorKind = 2;
constexpr int32_t kCodeTypeBox = -802, kCodeColourBox = -803, kCodePalette = -701;

// These outlive a call: opening the screen without a picked fill offers the type and colour used
// last.
int32_t g_type = 1;
int32_t g_colour = 2;

void show(CMCB* cmcb) {
  DSP_VALUE_I(cmcb, g_type, 3, kValueColumn, 0);
  DSP_VALUE_I(cmcb, g_colour, 3, kValueColumn, 1);
}

void apply(CMCB* cmcb) {
  const std::vector<int32_t> ids = picked_targets();
  apply_fill(cmcb->dbcb, ids, checked_items(), g_type, g_colour);
  PRMID_BUFF_INIT();
}

// A number field of the screen; a picked fill gives its pattern or its
// colour (a fill of pattern 300 or below 0 is refused with error 0).
void field_input(CMCB* cmcb, int32_t field, int32_t* code) {
  // The input edits the global directly through this pointer, so there is no separate step that
  // stores a typed number.
  int32_t* value = field == kFieldType ? &g_type : &g_colour;
  const int32_t maximum = field == kFieldType ? 32767 : 255;
  // Repeats just for a refused pick. Any other code goes back to PAINT_CHANGE as it came, and an
  // accepted pick is reported as Enter.
  for (;;) {
    int32_t pid = -1;
    CON_SHIFT_READ_OP(&cmcb->ccb, 1);
    CON_SET_PICK_OP(&cmcb->ccb, 0);
    INT_INPUT_PICK(cmcb, value, 3, kValueColumn, field, 0, maximum, kCursorKind, kinds_of({16, 29}), &pid,
                   code);
    if (*code != cmdtmpl::kPick) return;
    FillValues fill;
    // PIC_FILL.
    if (!read_fill(cmcb->dbcb, pid, &fill) || fill.pattern < 0 || fill.pattern == 300) {
      ERROR_DISP(&cmcb->ccb, 0);
      continue;
    }
    *value = field == kFieldType ? fill.pattern : fill.colour;
    // A picked value did not come from the keyboard, so the field has to be redrawn with it.
    DSP_VALUE_I(cmcb, *value, 3, kValueColumn, field);
    *code = cmdtmpl::kEnter;
    return;
  }
}

}  // namespace

extern "C" {

void PAINT_CHANGE(CMCB* cmcb, int32_t pid) {
  FillValues fill;
  if (pid >= 0 && read_fill(cmcb->dbcb, pid, &fill)) {
    g_type = fill.pattern, g_colour = fill.colour;
    CHECK_ALL(false);
  } else {
    // A fill read in an earlier call is stored unfiltered and may have left a negative type or
    // colour; those are replaced by the starting values 1 and 2.
    if (g_type < 0) g_type = 1;
    if (g_colour < 0) g_colour = 2;
    CHECK_ALL(true);
  }
  SCREEN_SHOW(cmcb, kScreen);
  show(cmcb);
  PRMID_BUFF_INIT();
  // No mode-save function is passed for this kind. Enter has no case below either, so it reaches
  // common_kind_key, which holds the apply callback.
  const KindKeys keys{kFieldElement, nullptr, [&] { apply(cmcb); }, nullptr};
  int32_t cursor = kFieldElement;
  while (cursor != kFieldEnd) {
    CHECK_SHOW_ALL(cmcb);
    int32_t code = cmdtmpl::kCancel;
    if (cursor == kFieldElement)
      TARGET_INPUT(cmcb, kTargetPaint, kElementRow, kElementColumn, &code);
    else
      field_input(cmcb, cursor, &code);
    switch (code) {
      case kCodeTypeBox: cursor = kFieldType; break;
      case kCodeColourBox: cursor = kFieldColour; break;
      case kCodeCheckRow0:
      // kCodeCheckRow0 gives check 1 (type), the code below it gives check 2 (colour).
      case kCodeCheckRow0 - 1: CHECK_TOGGLE(cmcb, kCodeCheckRow0 - code + 1); break;
      case kCodePalette:
        POPUP_OFF(&cmcb->ccb);
        // The colour is passed before the type. A true result marks both checks, as either value
        // may have changed; otherwise values, checks and cursor stay as they were.
        if (COLORPICK(1, &g_colour, &g_type)) {
          CHECK_SET(cmcb, kFieldType + 1);
          CHECK_SET(cmcb, kFieldColour + 1);
          show(cmcb);
          cursor = kFieldElement;
        }
        break;
      default: common_kind_key(cmcb, code, keys, &cursor); break;
    }
  }
}

}  // extern "C"
