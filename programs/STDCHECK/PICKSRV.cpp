// PICKSRV: the element field of the edit window. A pick takes the first
// element found at the point (no element test), an area takes the
// elements inside it; both get the window's layer and attributes. The next
// candidate takes the last step back and gives the attributes to the next
// element at the last pick point instead.
#include <algorithm>
#include <cmath>

#include "chgdata.h"
#include "dbsrv.h"
#include "picksrv.h"
#include "stdwin.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/pick.h"

namespace {

// The element last picked or stepped to, from which the next candidate is searched; -1 when there
// is none, as after an area.
int32_t OBJ_PID = -1;
int32_t FIRST_PID = -1;
int32_t PICK_MODE_BEFORE = 0;
double PICK_XPOS = 0, PICK_YPOS = 0, PICK_R = 0;

enum : int32_t { kPickKind = -101, kAreaKind = -102 };
constexpr int32_t kMenuArea = -115, kMenuNext = -116;

}  // namespace

namespace stdcheck {

void PTN_CUR_SET(CCB* ccb, int32_t kind) {
  switch (kind) {
    case 1: CHG_PCUR(ccb, 1, 2, 4); break;
    case 2: CHG_PCUR(ccb, 3, 3, 3); break;
    case 3: CHG_PCUR(ccb, 5, 5, 5); break;
    default: break;
  }
}

void PICK_PRIMITIVE_INIT(void) {
  OBJ_PID = -1;
  FIRST_PID = -1;
}

int32_t PICK_OBJECT_PRIMITIVE_GET(void) { return OBJ_PID; }

void PICK_PRIMITIVE_POSITION(CCB* ccb, uint8_t*, int32_t row, int32_t column, double* x, double* y,
                             double* r, int32_t* code) {
  PTN_CUR_SET(ccb, 2);
  CON_SHIFT_READ_OP(ccb, 0);
  CON_SET_PICK_OP(ccb, 1);
  CON_LOCATE(ccb, row, column);
  GET_FUNCTION(ccb);
  *code = CON_RTN2(ccb, x, y, r);
}

void PICK_PRIMITIVE_SET(CCB* ccb, uint8_t* dbcb, double x, double y, double r, int32_t* pid) {
  *pid = -1;
  int32_t mode = 0;
  GET_PCUR(ccb, &mode);
  int32_t candidate = -1, kind = 0;
  CADUTLPICK(dbcb, x, y, r, mode, 1, &candidate, &kind);
  // A miss returns -1 in *pid but leaves OBJ_PID and the stored pick point as the last successful
  // pick set them.
  if (candidate == -1) return;
  *pid = OBJ_PID = FIRST_PID = candidate;
  PICK_MODE_BEFORE = mode;
  PICK_XPOS = x;
  PICK_YPOS = y;
  PICK_R = r;
}

void MOVE_PRIMITIVE_NEXT(CCB*, uint8_t* dbcb, int32_t* pid) {
  if (OBJ_PID == -1) {
    *pid = -1;
    return;
  }
  int32_t next = -1, kind = 0;
  CADUTLPICKNEXT(dbcb, OBJ_PID, &next, &kind);
  *pid = OBJ_PID = next;
}

void AREA_PRIMITIVE_SET(CCB*, uint8_t* dbcb, double x0, double y0, double x1, double y1, int32_t* pid) {
  // Forgets the single pick, so the next-candidate command does nothing after an area.
  PICK_PRIMITIVE_INIT();
  DBCAL_PICK_AREA area{};
  area.kind = 0;
  // The corners may come in either order: (10, 5) and (4, 9) give the origin (4, 5), width 6 and
  // height 4.
  area.x0 = std::min(x0, x1);
  area.y0 = std::min(y0, y1);
  area.w = std::fabs(x1 - x0);
  area.h = std::fabs(y1 - y0);
  area.angle = 0;
  FA_PIC_PRM(dbcb, &area, pid);
}

void INPUT_CHANGE_PRIMITIVE(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t layer,
                            int32_t colour, int32_t width, int32_t line_kind, int32_t* code) {
  // The incoming *code chooses the first step: an area for the menu's area command, otherwise a
  // pick.
  int32_t kind = *code == kMenuArea ? kAreaKind : kPickKind;
  bool from_cursor = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x = 0, y = 0, r = 0;
  // Both outlive a pass of the loop. Code 0 at the pick step therefore applies the attributes to
  // the last target again, or shows error 100 when there is none.
  int32_t pid = -1, mode = 1;
  for (;;) {
    if (kind == kPickKind)
      PICK_PRIMITIVE_POSITION(ccb, dbcb, row, column, &x, &y, &r, code);
    else
      STD_PICK_AREA_POSITION(ccb, dbcb, from_cursor, &x0, &y0, &x1, &y1, code);
    switch (*code) {
      case 0:
      case 6: {
        if (kind == kPickKind) {
          if (*code == 6) {
            mode = 1;
            PICK_PRIMITIVE_SET(ccb, dbcb, x, y, r, &pid);
          }
        } else {
          mode = 2;
          AREA_PRIMITIVE_SET(ccb, dbcb, x0, y0, x1, y1, &pid);
        }
        if (pid == -1) {
          ERROR_DISP(ccb, 100);
        } else {
          bool changed = false;
          // mode tells what pid stands for: 1 for a single element, 2 for the result of an area
          // search.
          CHANGE_ATTRIB_DB(dbcb, pid, mode, layer, colour, width, line_kind, &changed);
          if (!changed) ERROR_DISP(ccb, 100);
        }
        // An area is good for one step; afterwards the input returns to picking, whether or not
        // something was changed.
        kind = kPickKind;
        break;
      }
      case 5:
      case 7:
      case 8:
        // These keys leave the function from the pick step, but from the area step they only go
        // back to picking.
        if (kind == kPickKind) return;
        kind = kPickKind;
        break;
      case kMenuArea:
        from_cursor = false;
        kind = kAreaKind;
        break;
      // Starts an area from the pick step with the first corner marked as given. During an area
      // the code changes nothing and the input is asked again.
      case 951:
        if (kind == kPickKind) {
          from_cursor = true;
          kind = kAreaKind;
        }
        break;
      // Other codes go back to the caller in *code, among them kMenuNext, which
      // INPUT_PRIMITIVE_CHANG handles.
      default: return;
    }
  }
}

void INPUT_PRIMITIVE_CHANG(CCB* ccb, uint8_t* dbcb, int32_t layer, int32_t colour, int32_t width,
                           int32_t line_kind, int32_t code) {
  if (code != kMenuNext || OBJ_PID == -1) return;
  int32_t next = -1;
  MOVE_PRIMITIVE_NEXT(ccb, dbcb, &next);
  // The next candidate is looked up before the undo, so when there is none the last change stays
  // in place.
  if (next == -1) return;
  bool done = false;
  // The undo has to come before the new change: it gives the previous candidate its old attributes
  // back, and in the reverse order it would take back the change just made.
  DB_STEP_UNDO(dbcb, &done);
  bool changed = false;
  CHANGE_ATTRIB_DB(dbcb, next, 1, layer, colour, width, line_kind, &changed);
}

}  // namespace stdcheck
