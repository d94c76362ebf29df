// The main loop of the layer-number change: the number field and the
// element field, the menu items and the mode change of the host.
#include "cmdtmpl/cmdtmpl.h"
#include "cmdtmpl/pick.h"
#include "tierreno.h"
#include "y4cad_de/atrsel.h"
#include "y4cad_mo/y4cad_mo.h"

namespace {

// Which field takes the next input: kNoInp the number field, kPrm1 the element field. kQuit ends
// the loop.
enum Order : int32_t { kNoInp = 0, kPrm1 = 1, kQuit = 2 };

// Keeps its value between calls, so CHANGE_INIT must reset it; a kQuit left from the last run
// would end the loop at once.
int32_t ORDER = kPrm1;

// The element test and the action of the element field.
bool accepts(uint8_t* dbcb, int32_t pid) { return IS_INCLUDE_LAYNO_PKD(dbcb, pid); }

// done starts as false, so an element counts as changed only when the database call says so.
bool change(CMCB* cmcb, int32_t pid, int32_t delmd, int32_t number) {
  bool done = false;
  CHANGE_ATTRIB_DB(cmcb->dbcb, pid, delmd, number, &done);
  return done;
}

}  // namespace

extern "C" {

void CHANGE_INIT(CMCB* cmcb, int32_t layno) {
  ORDER = kPrm1;
  cmdtmpl::PickProgram program;
  program.accepts = accepts;
  program.action = change;
  // The pick reports this code for a further candidate, and the main loop passes it on to
  // INPUT_PRIMITIVE_CHANG.
  program.next_code = tierreno::kNextCandidate;
  program.pick_line = 1;
  program.pick_column = 8;
  cmdtmpl::set_pick_program(program);
  PICK_PRIMITIVE_INIT();
  DISP_CHANGE_NO(cmcb, layno);
}

void DISP_CHANGE_NO(CMCB* cmcb, int32_t number) { DISP_LAYNO(cmcb, 0, 7, number); }

// Input works on a copy. Enter alone takes the new number over; after any other code the redraw
// shows the old one again.
void INPUT_CHANGE_NO(CMCB* cmcb, int32_t* layno, int32_t* code) {
  int32_t number = *layno;
  INP_LAYNO(cmcb, 0, 7, &number, code);
  if (*code == cmdtmpl::kEnter) *layno = number;
  DISP_CHANGE_NO(cmcb, *layno);
}

void DISPOS_STEP_UNDO(CMCB* cmcb) { DATA_BASE_STEP_RECOVER(cmcb->dbcb); }

// Runs until Accept, End or Cancel; exec_flg is written at that point, false for Cancel and true
// for the other two.
void CHANGE_INP_MAIN(CMCB* cmcb, int32_t* layno, bool* exec_flg) {
  CHANGE_INIT(cmcb, *layno);
  while (ORDER != kQuit) {
    int32_t code = 0;
    if (ORDER == kNoInp)
      INPUT_CHANGE_NO(cmcb, layno, &code);
    else
      INPUT_PRIMITIVE_GET(cmcb, *layno, &code);
    switch (code) {
      case cmdtmpl::kEnter:
        // Enter in the number field moves on to the elements; in the element field it changes
        // nothing here.
        if (ORDER == kNoInp) ORDER = kPrm1;
        break;
      case cmdtmpl::kAccept:
      case cmdtmpl::kCancel:
      case cmdtmpl::kEnd:
        ORDER = kQuit;
        *exec_flg = code != cmdtmpl::kCancel;
        break;
      case cmdtmpl::kUp: ORDER = kNoInp; break;
      case cmdtmpl::kDown: ORDER = kPrm1; break;
      case tierreno::kNumberField: ORDER = kNoInp; break;
      case tierreno::kElementField: ORDER = kPrm1; break;
      case tierreno::kNextCandidate: INPUT_PRIMITIVE_CHANG(cmcb, *layno, code); break;
      case cmdtmpl::kMenuStepUndo: DISPOS_STEP_UNDO(cmcb); break;
      case cmdtmpl::kMenuTarget: ATRSEL_INPUT(); break;
      case tierreno::kModeChanged:
        // The host's mode change may bring another layer, so the number is read again and redrawn
        // before the next pick uses it.
        GET_MODE_LAYER(cmcb->dbcb, layno);
        DISP_CHANGE_NO(cmcb, *layno);
        break;
      default: break;
    }
  }
}

}  // extern "C"
