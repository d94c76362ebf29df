// Main module of the layer editor: the command's start and end, the
// refusal on a multi-user drawing edited by layers, and the raster-layer
// display switch of a start under a part number. The older product's build
// (TIERTOOL_CABINET) also starts and ends the drawing-cabinet control.
#include "tiertool.h"

#include <cstring>

#include "cmdtmpl/db_srv.h"
#include "cmdtmpl/second_window.h"
#include "ctlgview.h"
#include "dsp_srv.h"
#include "framework/framework.h"
#include "laybuff.h"
#include "laymenu.h"
#include "qcore/text.h"
#include "y4dbcal/files.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4mltdrf/y4mltdrf.h"
#include "y4nubexd/y4nubexd.h"
#include "y4windca/y4windca.h"
#ifdef TIERTOOL_CABINET
#include "draftctl.h"
#endif

namespace tiertool {

// Starts and ends the layer editor command. COMMAND takes one of three ways: a part number only
// switches the raster layer, a multi-user drawing edited by layers on the common or net drive is
// refused with a message, and otherwise the database and the windows are set up and the menu runs.
// CANCELAF closes what is open, including the refusal window, which it knows of through ERR_USE.
CMCB cmcb{};
char DRAFTNAME[81] = {};
char CMNDRV = 0;
char GX_DRV = 0;
bool LAY_LOCK_MODE = false;
int32_t PARTNO = 0;
bool ERR_USE = false;
CCB ERR_CCB{};

}  // namespace tiertool

namespace {

using namespace tiertool;

constexpr int16_t kCommonFolder = 11;
constexpr int16_t kNetFolder = 9;

// The refusal window: two 48-byte lines and their colours.
constexpr int32_t kErrColumns = 48;
constexpr int32_t kErrLines = 2;
const char* const kErrLine0 = "ﾏﾙﾁﾕｰｻﾞ図面(層による編集中)の為、起動できません";
const char* const kErrLine1 = "ｶﾚﾝﾄ層の変更は、ﾏﾙﾁﾕｰｻﾞ図面設定で行なって下さい";

}  // namespace

extern "C" {

bool MULTIUSERLAYSETTING(void) {
  qor::PStr draft(DRAFTNAME);
  bool answer = false;
  // The kind is read under the lock, which is freed again whatever the kind is; a lock not
  // obtained also gives false.
  if (MULTIUSERUSEDRAFT(draft.raw()) && MULTIUSERLOCK(draft.raw())) {
    answer = MULTIUSERKINDGET(draft.raw()) == 1;
    MULTIUSERLOCKFREE(draft.raw());
  }
  return answer;
}

void ERRORMESSAGEDISPLAY(CCB* ccb) {
  // Set while the window is up, so that CANCELAF can close it if the command is ended during the
  // key wait.
  ERR_USE = true;
  CON_OPEN(ccb, kErrColumns, kErrLines);
  const std::string l0 = tiertool::view::fit(kErrLine0, kErrColumns);
  const std::string l1 = tiertool::view::fit(kErrLine1, kErrColumns);
  const std::string c0(kErrColumns, '6');
  std::string c1(kErrColumns, '4');
  // The emphasised words start at byte 16, after 4 half-width and 6 two-byte characters, and take
  // 7 + 8 = 15 bytes, up to byte 30.
  for (int i = 16; i <= 30; ++i) c1[i] = '2';
  CON_LOCATE(ccb, 0, 0);
  SET_CON_COLOR(ccb, kErrColumns, c0.data());
  DSP_STRING(ccb, kErrColumns, l0.data());
  CON_LOCATE(ccb, 1, 0);
  SET_CON_COLOR(ccb, kErrColumns, c1.data());
  DSP_STRING(ccb, kErrColumns, l1.data());
  BUZZER(ccb);
  CON_LOCATE(ccb, 1, kErrColumns - 1);
  int32_t key = 0;
  do {
    GET_FUNCTION(ccb);
    key = CON_RTN(ccb);
  } while (key != 5 && key != 7 && key != 8);
  CON_CLOSE(ccb);
  ERR_USE = false;
}

void COMMAND() {
#ifdef TIERTOOL_CABINET
  DRAFT_CTL_INIT();
#endif
  COMMODE = 0;
  COMSTEND();
  REP_CMD_PARTNO(&PARTNO);
  if (PARTNO != 0) {
    // Part 1 shows the raster layer, any other number but 0 hides it; the database and the menu
    // are not started.
    LASTER_LAY_DISP_SET(PARTNO == 1);
    COMSTEND_DONE();
    return;
  }
  uint8_t name[81] = {};
  DB_ORGFNM_REP(DBCB, name);
  const std::string draft = qor::to_cstr(name);
  std::strncpy(DRAFTNAME, draft.c_str(), 80);
  DRAFTNAME[80] = 0;
  DRIVETESTDRIVE(kCommonFolder, &CMNDRV);
  DRIVETESTDRIVE(kNetFolder, &GX_DRV);
  // An empty name is excluded first, since its 0 would equal a drive letter that is still 0.
  if (DRAFTNAME[0] != 0 && (DRAFTNAME[0] == CMNDRV || DRAFTNAME[0] == GX_DRV)) {
    LAY_LOCK_MODE = MULTIUSERLAYSETTING();
    if (LAY_LOCK_MODE) {
      ERRORMESSAGEDISPLAY(&ERR_CCB);
      COMSTEND_DONE();
      return;
    }
  }
  DATA_BASE_INIT(&cmcb);
  SCALE_WINDOW_INIT();
  SECOND_WINDOW_INIT();
  LAY_EDIT_CMDMENU();
  COMSTEND_DONE();
}

void CANCELAF() {
  if (ERR_USE) {
    CON_CLOSE(&ERR_CCB);
    ERR_USE = false;
  }
  DSP_SRV_FINISH();
  uint8_t window[40] = {};
  MODE_DSP_REFRESH(window);
  // From here the set-up of COMMAND is undone in reverse order, the database last.
  SECOND_WINDOW_FINISH();
  SCALE_WINDOW_FINISH();
  DATA_BASE_FINISH(&cmcb);
#ifdef TIERTOOL_CABINET
  DRAFT_CTL_FINI();
#endif
}

}  // extern "C"
