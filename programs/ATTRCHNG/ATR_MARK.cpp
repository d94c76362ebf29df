// The mark kind (kind 3): mark number and size of marks, and the mark
// option that has each change go through the helper task ATTRWORK.
#include <cstdint>
#include <vector>

#include "attr_srv.h"
#include "attrchng.h"
#include "cmdtmpl/codes.h"
#include "display.h"
#include "kind_keys.h"
#include "target.h"
#include "values.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4conlib/y4conlib.h"
#include "y4windca/y4windca.h"

namespace {

using namespace attrchng;

// kCodeOption is also the base of the grid: the fifteen codes below it stand for marks 1 to 15,
// which MARK_CHANGE recovers by subtraction.
constexpr int32_t kFieldSize = 0, kFieldMark = 1, kFieldElement = 2, kFieldEnd = 3;
constexpr int32_t kCodeSizeBox = -610, kCodeMarkBox = -609, kCodeOption = -630;

// Shared by the screen, apply and MARK_MODE_SAVE, which takes no values of its own.
int32_t g_mark = 1;
double g_size = 1.0;

void show_option(CMCB* cmcb, bool on) { show_at(cmcb, pattern_glyphs(on ? 301 : 303, 2), 28, 1); }

// The glyph of mark i in the grid (rows 2 to 4, five a row), reversed
// when it is the current mark.
void show_grid_mark(CMCB* cmcb, int32_t mark, bool current) {
  // The number field and picked marks can bring numbers outside the grid; then no glyph is
  // reversed.
  if (mark < 1 || mark > 15) return;
  // Mark 8 is the third of the second row: row 3, column 17.
  const int32_t row = 2 + (mark - 1) / 5, column = (mark - 1) % 5 * 6 + 5;
  CON_ATTR_COLOR(&cmcb->ccb, row, column, row, column + 1, current ? 2 : 0);
}

void show(CMCB* cmcb) {
  DSP_VALUE_R(cmcb, g_size, 2, 2, 9, 0);
  DSP_VALUE_I(cmcb, g_mark, 2, 9, 1);
  // All fifteen are repainted, so the mark chosen before loses its reversal.
  for (int32_t i = 1; i <= 15; ++i) show_grid_mark(cmcb, i, i == g_mark);
}

void choose(CMCB* cmcb, int32_t mark, int32_t* cursor) {
  g_mark = mark;
  show(cmcb);
  CHECK_SET(cmcb, 2);
  // The cursor moves just when the mark field is being edited; someone typing a size stays in the
  // size field.
  if (*cursor == kFieldMark) *cursor = kFieldElement;
}

void apply(CMCB* cmcb, bool option) {
  apply_mark(cmcb->dbcb, picked_targets(), checked_items(), g_mark, g_size, option);
  PRMID_BUFF_INIT();
}

}  // namespace

extern "C" {

void MARK_CHANGE(CMCB* cmcb, int32_t pid, bool* mark_option) {
  // The read writes directly into the globals. If it fails, both are fetched from the mode.
  if (pid >= 0 && read_mark(cmcb->dbcb, pid, &g_mark, &g_size)) {
    CHECK_ALL(false);
  } else {
    GET_MODE_MARKNO(cmcb->dbcb, &g_mark);
    GET_MODE_MARKSIZE(cmcb->dbcb, &g_size);
    CHECK_ALL(true);
  }
  SCREEN_SHOW(cmcb, kKindMark);
  show(cmcb);
  show_option(cmcb, *mark_option);
  PRMID_BUFF_INIT();
  // The option is read through the pointer each time the callback runs, so a toggle made on this
  // screen affects the next change. mark_option must therefore be valid for the whole call.
  const KindKeys keys{kFieldElement, MARK_MODE_SAVE, [&] { apply(cmcb, *mark_option); }, [&] { show(cmcb); }};
  int32_t cursor = kFieldElement;
  while (cursor != kFieldEnd) {
    CHECK_SHOW_ALL(cmcb);
    int32_t code = cmdtmpl::kCancel;
    switch (cursor) {
      case kFieldSize: INP_MKSZ(cmcb, 0, 9, &g_size, &code); break;
      case kFieldMark: INP_MKKD(cmcb, 1, 9, &g_mark, &code); break;
      default: TARGET_INPUT(cmcb, kTargetMark, 6, 10, &code); break;
    }
    switch (code) {
      case kCodeSizeBox: cursor = kFieldSize; break;
      case kCodeMarkBox: cursor = kFieldMark; break;
      case kCodeOption:
        *mark_option = !*mark_option;
        show_option(cmcb, *mark_option);
        break;
      default:
        if (common_kind_key(cmcb, code, keys, &cursor)) break;
        // Seven below kCodeOption chooses mark 7. These codes are tried after common_kind_key has
        // declined them.
        if (code <= kCodeOption - 1 && code >= kCodeOption - 15)
          choose(cmcb, kCodeOption - code, &cursor);
        else if (code <= kCodeCheckRow0 && code > kCodeCheckRow0 - 2)
          CHECK_TOGGLE(cmcb, kCodeCheckRow0 - code + 1);
        break;
    }
  }
}

void MARK_MODE_SAVE(CMCB* cmcb) {
  PUT_MODE_MARKNO(cmcb->dbcb, g_mark);
  PUT_MODE_MARKSIZE(cmcb->dbcb, g_size);
  uint8_t window[40] = {};
  MODE_DSP_REFRESH(window);
}

}  // extern "C"
