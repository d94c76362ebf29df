// The main loop of the cut: the object field and the cutting-line field,
// the cut when a cutting element was taken, the cut mode, the menu items
// and the mode change of the host. A cut cycle is selection, cutting
// element, cut, and back to an empty selection.
#include "cmdtmpl/cmdtmpl.h"
#include "cutter.h"
#include "cutter_main.h"
#include "pidbuf.h"
#include "y4cad_de/atrsel.h"

namespace cutter {

namespace {

enum Order : int32_t { kOrdPic1 = 0, kOrdPic2 = 1, kQuit = 2 };

int32_t ORDER = kOrdPic1;

constexpr int32_t kNoCrossing = 0;  // console signal only

bool have_selection() { return PRMID_BUFF_CNT() > 0; }

}  // namespace

void CUTTER_INIT(CMCB*) {
  ORDER = kOrdPic1;
  BOUNDARY_BUFFER_INIT();
  PRMID_BUFF_INIT();
  PICK_PRIMITIVE_INIT();
}

void SET_MODE_STRING(CMCB* cmcb, int16_t mode) { DISP_MODE_STRING(cmcb, mode); }

void CUTTER_INP_MAIN(CMCB* cmcb, int16_t* mode, bool* exec_flg) {
  using namespace cmdtmpl;
  uint8_t* dbcb = cmcb->dbcb;
  CUTTER_INIT(cmcb);
  while (ORDER != kQuit) {
    SET_MODE_STRING(cmcb, *mode);
    int32_t code = kEnter;
    if (ORDER == kOrdPic1)
      cutter::INPUT_PRIMITIVE_GET(cmcb, *mode, &code);
    else
      INPUT_CUTTER_LINE(cmcb, &code);
    switch (code) {
      case kPick:
        if (ORDER == kOrdPic1) {
          if (*mode == MODE_NEW) ORDER = kOrdPic2;
        } else {
          VO_AREA_DISPLAY(dbcb, false);
          CUTTER_CALC(dbcb);
          if (!CROSS_FLG_GET()) ERROR_DISP(&cmcb->ccb, kNoCrossing);
          CUTTER_INIT(cmcb);
        }
        break;
      case kAccept:
        if (ORDER == kOrdPic1) {
          ORDER = have_selection() ? kOrdPic2 : kQuit;
        } else {
          RABER_DRAG_FINISH(dbcb);
          CUTTER_INIT(cmcb);
        }
        break;
      case kCancel:
      case kEnd:
        ORDER = kQuit;
        *exec_flg = code == kEnd;
        break;
      case ORD_PIC1: ORDER = kOrdPic1; break;
      case ORD_PIC2:
      case kDown:
        if (have_selection()) ORDER = kOrdPic2;
        break;
      case kUp: ORDER = kOrdPic1; break;
      case ORD_MODE:
        ORDER = kOrdPic1;
        *mode = static_cast<int16_t>(*mode + 1 > MODE_ADD ? MODE_NEW : *mode + 1);
        break;
      case kMenuBackSkip:
      case kMenuNextCutter:
        INPUT_PRIMITIVE_CHANG(cmcb, code);
        if (!have_selection()) ORDER = kOrdPic1;
        break;
      case kMenuStepUndo: {
        bool done = false;
        DISPOS_STEP_UNDO(cmcb, &done);
        if (done) {
          VO_PRM_DISPLAY(dbcb, false);
          CUTTER_INIT(cmcb);
        }
        break;
      }
      case kModeChanged: VO_PRM_DISPLAY(dbcb, true); break;
      case kMenuTarget: ATRSEL_INPUT(); break;
      default: break;
    }
  }
}

}  // namespace cutter
