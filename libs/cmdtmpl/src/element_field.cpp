// The element field of an edit command: picks and areas until a code the
// caller handles, the program's action on each selection, and the next
// candidate in place of the last pick.
#include "cmdtmpl/codes.h"
#include "cmdtmpl/consrv.h"
#include "cmdtmpl/db_srv.h"
#include "cmdtmpl/pick.h"

namespace {

constexpr int32_t kNothingFound = 100;

cmdtmpl::PickProgram g_program;

// The last step of the drawing is the one the last pick made: only then
// does the next candidate take it back.
bool g_pick_step_last = false;

bool act(CMCB* cmcb, int32_t pid, int32_t delmd, int32_t arg) {
  return g_program.action && g_program.action(cmcb, pid, delmd, arg);
}

}  // namespace

namespace cmdtmpl {
void set_pick_program(const PickProgram& program) { g_program = program; }
const PickProgram& pick_program() { return g_program; }
}  // namespace cmdtmpl

extern "C" {

void PICK_PRIMITIVE_POSITION(CMCB* cmcb, int32_t, double* x, double* y, double* r, int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  PTN_CUR_SET(ccb, 2);
  CON_SHIFT_READ_OP(ccb, 0);
  CON_SET_PICK_OP(ccb, 1);
  CON_LOCATE(ccb, g_program.pick_line, g_program.pick_column);
  GET_FUNCTION(ccb);
  *code = CON_RTN2(ccb, x, y, r);
}

void INPUT_PRIMITIVE_GET(CMCB* cmcb, int32_t arg, int32_t* code) {
  using namespace cmdtmpl;
  int32_t kind = kKindPick;
  bool def_xy = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
  int32_t pid = -1, delmd = kSelectPick, c = kCancel;
  for (bool exit = false; !exit;) {
    if (kind == kKindPick) PICK_PRIMITIVE_POSITION(cmcb, kind, &x0, &y0, &r, &c);
    else PICK_AREA_POSITION(cmcb, def_xy, &x0, &y0, &x1, &y1, &c);
    switch (c) {
      case kEnter:
      case kPick: {
        if (kind == kKindArea) {
          delmd = kSelectArea;
          AREA_PRIMITIVE_SET(cmcb, x0, y0, x1, y1, &pid);
        } else if (c == kPick) {
          delmd = kSelectPick;
          PICK_PRIMITIVE_SET(cmcb, x0, y0, r, &pid);
        }
        const bool done = pid != -1 && act(cmcb, pid, delmd, arg);
        if (!done) ERROR_DISP(&cmcb->ccb, kNothingFound);
        g_pick_step_last = done && delmd == kSelectPick;
        kind = kKindPick;
        break;
      }
      case kAccept:
      case kCancel:
      case kEnd:
        if (kind == kKindPick) exit = true;
        else kind = kKindPick;
        break;
      case kMenuArea:
        def_xy = false;
        kind = kKindArea;
        break;
      case kAreaPick:
        if (kind == kKindPick) {
          def_xy = true;
          kind = kKindArea;
        }
        break;
      case kUndoList:
        pid = -1;
        delmd = kSelectUndoList;
        if (act(cmcb, pid, delmd, arg)) g_pick_step_last = false;
        break;
      default: exit = true; break;
    }
  }
  // Whatever the caller does with another code may change the drawing.
  if (c != g_program.next_code) g_pick_step_last = false;
  *code = c;
}

void INPUT_PRIMITIVE_CHANG(CMCB* cmcb, int32_t arg, int32_t code) {
  if (code != g_program.next_code || PICK_OBJECT_PRIMITIVE_GET() == -1) return;
  int32_t pid = -1;
  MOVE_PRIMITIVE_NEXT(cmcb, &pid);
  if (pid == -1) return;
  if (g_pick_step_last) DATA_BASE_STEP_RECOVER(cmcb->dbcb);
  g_pick_step_last = act(cmcb, pid, cmdtmpl::kSelectPick, arg);
}

}  // extern "C"
