// INITFNSH: start and end of the layer table dialogue, each showing of the
// table, and the display-item word kept between runs of the command.
#include "db_ctl.h"
#include "dsp_srv.h"
#include "gx_net.h"
#include "laybuff.h"
#include "laydlg.h"
#include "laytable.h"
#include "warning.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// The display-item word: loaded at INIT, saved at FINISH through the
// command-input store; left 0 when nothing was stored yet (first run).
uint16_t disp_item_word = 0;

}  // namespace

namespace tiertool {

void INIT(void) {
  CDI_LOAD(&disp_item_word, 2);
  GXNET_LOCK_INIT();
  DB_CTL_INIT();
  CATALOG_BUFFER_INIT();
  BUFF_WORK_INIT();
  WARNING_INIT();
}

void FINISH(int32_t /*layno*/, bool /*cancel*/) {
  WARNING_FINISH();
  CATALOG_BUFFER_FINISH();
  DITEMSETTERM();
  DB_CTL_FINISH();
  GXNET_LOCK_FINISH();
  CDI_SAVE(1, &disp_item_word);
}

}  // namespace tiertool

extern "C" {

void INIT_SUB(const char* DB_NAME) {
  tiertool::DISP_SCREEN_INIT();
  DISP_CATALOG_INIT();
  LAY_BUFF_SETTING(DB_NAME);
  WORK_WINDOW_OPEN();
}

void FINISH_SUB(int32_t /*layno*/, bool /*cancel*/) { tiertool::DISP_SCREEN_FINISH(); }

void GET_DISP_FLAGS(uint16_t* flags) { *flags = disp_item_word; }

void SET_DISP_FLAGS(uint16_t flags) { disp_item_word = flags; }

}  // extern "C"
