// Main module of the layer-number change: the command body, its start and
// its end. The end effects on the drafting mode are applied in FINISH only,
// which CANCELAF runs both after a normal end and when the host cancels.
#include "cmdtmpl/cmdtmpl.h"
#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
#include "framework/framework.h"
#include "tierreno.h"
#include "y4cad_de/atrsel.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/pick.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4windca/y4windca.h"

namespace tierreno {

CMCB cmcb{};
bool exec_flg = false;
int32_t layno = 0;
int32_t LAYMODE = 0;

}  // namespace tierreno

using tierreno::cmcb;

namespace tierreno {

void INIT(bool* flag) {
  *flag = true;
  tierreno::DISP_SCREEN_INIT(&cmcb);
  AREA_WINDOW_INIT();
  ATRSEL_INIT();
  SECOND_WINDOW_INIT();
  DATA_BASE_INIT(&cmcb);
  PRMPIC_FILL_SET2(cmcb.dbcb, 2);
  RABER_DRAG_INIT(cmcb.dbcb);
  UNDO_POP_INIT();
  GET_MODE_LAYNO(cmcb.dbcb, &tierreno::layno);
  GET_MODE_LINMOD(cmcb.dbcb, &tierreno::LAYMODE);
}

void FINISH(bool flag) {
  uint8_t* dbcb = cmcb.dbcb;
  if (flag) {
    if (tierreno::layno > 0) {
      PUT_MODE_LAYNO(dbcb, tierreno::layno);
      if (!SYSTEMISVARNOK()) PUT_MODE_VIEWNO(dbcb, tierreno::layno);
      if (tierreno::LAYMODE != 0) PUT_MODE_LINMOD(dbcb, 0);
    } else if (tierreno::LAYMODE == 0) {
      PUT_MODE_LINMOD(dbcb, 1);
    }
  }
  PRMPIC_FILL_SET2(dbcb, 0);
  RABER_DRAG_FINISH(dbcb);
  AREA_WINDOW_FINISH();
  ATRSEL_FINISH();
  SECOND_WINDOW_FINISH();
  tierreno::DISP_SCREEN_FINISH(&cmcb);
  DATA_BASE_FINISH(&cmcb);
  if (flag) {
    uint8_t window[40] = {};
    MODE_DSP_REFRESH(window);
  }
}

}  // namespace tierreno

extern "C" {

void CANCELAF() { tierreno::FINISH(tierreno::exec_flg); }

void COMMAND() {
  COMSTEND();
  tierreno::INIT(&tierreno::exec_flg);
  CHANGE_INP_MAIN(&cmcb, &tierreno::layno, &tierreno::exec_flg);
  COMSTEND_DONE();
}

}  // extern "C"
