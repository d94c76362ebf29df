// STDCHECK, the drafting-standard command: its start, its main loop
// between the standard-drawing edit window and the check, and its end.
// The end runs once, from COMMAND or from CANCELAF when the host cancels.
#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
#include "dbsrv.h"
#include "framework/framework.h"
#include "gaijisrv.h"
#include "selclrwd.h"
#include "stdwin.h"
#include "y4cad_de/atrsel.h"
#include "y4dbcal/pick.h"

namespace {

bool started = false;

}  // namespace

extern "C" {

void COM_INIT(void) {
  COMSTEND();
  stdcheck::DATA_BASE_INIT(DBCB);
  CHANGELAYERINIT();
  ADDLAYERINIT();
  RABER_DRAG_INIT(DBCB);
  SECOND_WINDOW_INIT();
  ATRSEL_INIT();
  PRMPIC_FILL_SET2(DBCB, 2);
  PICSET_DIM_ON(DBCB);
  LOADTHISCOMMANDGAIJI();
  CHECKMAININIT();
  COLOR_WIDTH_DIALOG_INIT();
  started = true;
}

void COM_MAIN(void) {
  while (CHANGELAYER() == kEditCheck) {
    CHANGELAYERFINI();
    CHECKMAIN();
    CHANGELAYERINIT();
  }
}

void COM_TERM(void) {
  if (!started) return;
  started = false;
  COLOR_WIDTH_DIALOG_FINI();
  CHECKMAINFINI();
  PICSET_DIM_OFF(DBCB);
  PRMPIC_FILL_SET2(DBCB, 0);
  ATRSEL_FINISH();
  SECOND_WINDOW_FINISH();
  RABER_DRAG_FINISH(DBCB);
  ADDLAYERFINI();
  CHANGELAYERFINI();
  stdcheck::DATA_BASE_FINISH(DBCB);
  COMSTEND_DONE();
}

void COMMAND() {
  COM_INIT();
  COM_MAIN();
  COM_TERM();
}

void CANCELAF() { COM_TERM(); }

}  // extern "C"
