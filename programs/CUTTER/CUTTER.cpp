// Main module of the cut: the command body, its start and its end. The cut
// of what was entered when the user ends with 8 runs in FINISH, which
// CANCELAF runs both after a normal end and when the host cancels.
#include "cmdtmpl/cmdtmpl.h"
#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
#include "cutter.h"
#include "cutter_main.h"
#include "framework/framework.h"
#include "pidbuf.h"
#include "y4cad_de/atrsel.h"
#include "y4nubexd/y4nubexd.h"

namespace cutter {

CMCB cmcb{};
bool exec_flg = false;
int16_t mode = MODE_NEW;

namespace {
// Kinds the attribute selection never offers: strings, centred strings,
// marks and fills.
constexpr int32_t kTargetOut[] = {7, 8, 9, 16, 29};
}  // namespace

}  // namespace cutter

using cutter::cmcb;

namespace cutter {

void INIT(bool* flag) {
  *flag = true;
  cutter::DISP_SCREEN_INIT(&cmcb);
  AREA_WINDOW_INIT();
  ATRSEL_INIT();
  for (int32_t kind : cutter::kTargetOut) ATRSEL_SET_TARGET_OUT(kind);
  SECOND_WINDOW_INIT();
  DATA_BASE_INIT(&cmcb);
  cutter::RABER_DRAG_INIT(cmcb.dbcb);
  cutter::HEAP_MEMEORY_FLG();
  cutter::BOUNDARY_BUFFER_INIT();
  UNDO_POP_INIT();
}

void FINISH(bool flag) {
  uint8_t* dbcb = cmcb.dbcb;
  if (flag) cutter::CUTTER_CALC(dbcb);
  cutter::RABER_DRAG_FINISH(dbcb);
  AREA_WINDOW_FINISH();
  ATRSEL_FINISH();
  SECOND_WINDOW_FINISH();
  cutter::DISP_SCREEN_FINISH(&cmcb);
  DATA_BASE_FINISH(&cmcb);
  cutter::PRMID_BUFF_INIT();
  cutter::BOUNDARY_BUFFER_INIT();
  CDI_SAVE(1, &cutter::mode);
}

}  // namespace cutter

extern "C" {

void CANCELAF() { cutter::FINISH(cutter::exec_flg); }

void COMMAND() {
  COMSTEND();
  CDI_LOAD(&cutter::mode, 2);
  cutter::INIT(&cutter::exec_flg);
  cutter::CUTTER_INP_MAIN(&cmcb, &cutter::mode, &cutter::exec_flg);
  COMSTEND_DONE();
}

}  // extern "C"
