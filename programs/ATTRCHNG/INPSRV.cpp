// The kind menu (screen 0): the kind typed, clicked or taken from a picked
// element.
#include <string>

#include "attrchng.h"
#include "display.h"
#include "inp_srv.h"
#include "taskwin/taskwin.h"
#include "y4dbcal/y4dbcal.h"

namespace attrchng {

// Settles which attribute screen comes next. KIND_MENU_INPUT loops over one input field and leaves
// with a kind from a typed number, a clicked menu row or a picked element, whose primitive kind is
// mapped here. Input that names no screen keeps the loop going, and kKindMenu serves as the mark
// for "no screen".
int32_t kind_of_primitive(int32_t kind) {
  switch (kind) {
    case 2: case 3: case 4: case 6: case 17: case 18: case 26: case 27: case 30:
      return kKindLine;
    case 7: case 8: return kKindString;
    case 9: return kKindMark;
    case 19: return kKindSymbol;
    case 10: case 11: case 12: case 31: return kKindArrow;
    case 16: case 29: return kKindPaint;
    default: return kKindMenu;
  }
}

}  // namespace attrchng

namespace {

using namespace attrchng;

constexpr int32_t kFieldRow = 0;
constexpr int32_t kFieldColumn = 9;
// Kinds a pick on the menu may find.
constexpr PrimKinds kMenuPickKinds =
    kinds_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 26, 27, 29,
              30, 31});

}  // namespace

extern "C" {

void KIND_MENU_INPUT(CMCB* cmcb, int32_t* next, int32_t* picked, bool* done) {
  CCB* ccb = &cmcb->ccb;
  *done = false;
  *picked = -1;
  CON_SHIFT_READ_OP(ccb, 0);
  CON_SET_PICK_OP(ccb, 0);
  // On entry next holds the current kind, shown as the default unless it is still the menu itself.
  if (*next != kKindMenu) {
    DSPLY_I(ccb, kFieldRow, kFieldColumn, 1, *next);
    show_at(cmcb, kind_icon(*next, true), 0, *next);
  }
  for (;;) {
    CURSOR_KIND_SET(cmcb, 2);
    int32_t value = *next;
    double x = 0, y = 0, r = 0;
    int32_t code = 0;
    INPUT_I(ccb, kFieldRow, kFieldColumn, 1, &value, &x, &y, &r, &code);
    if (code == 0) {
      if (value < 1 || value > 6) {
        ERROR_DISP(ccb, 0);
        continue;
      }
      *next = value;
      return;
    }
    // The input was not a typed kind, so the field goes back to the current one.
    if (*next != kKindMenu) DSPLY_I(ccb, kFieldRow, kFieldColumn, 1, *next);
    if (code == 6) {
      int32_t id = -1;
      bool found = false;
      READ_PRM(cmcb->dbcb, kMenuPickKinds, x, y, r, &id, &found);
      // A pick that hits nothing is ignored without a message.
      if (!found || id < 0) continue;
      int16_t length = 0, kind = 0, layer = 0, vfno = 0;
      uint8_t deleted = 0, written = 0;
      REP_PRM_STATUS(cmcb->dbcb, id, &length, &deleted, &written, &kind, &layer, &vfno);
      const int32_t screen = kind_of_primitive(kind);
      // Kinds 1, 5, 13, 14 and 15 can be picked but have no screen, so they end here with an error
      // and a new try.
      if (screen == kKindMenu) {
        ERROR_DISP(ccb, 0);
        continue;
      }
      *picked = id;
      *next = screen;
      return;
    }
    // The six menu rows have consecutive falling codes; -603, for example, becomes kind 3.
    if (code <= kCodeKindRow1 && code >= kCodeKindRow1 - 5) {
      *next = -600 - code;
      return;
    }
    // Leaving the menu sets done and keeps next unchanged.
    if (code == 5 || code == 7 || code == 8) {
      *done = true;
      return;
    }
  }
}

}  // extern "C"
