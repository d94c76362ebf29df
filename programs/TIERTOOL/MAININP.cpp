// MAININP: the loop of the layer table dialogue, and the choice of the sort
// key and order.
#include "dsp_srv.h"
#include "laybuff.h"
#include "laydlg.h"
#include "laymenu.h"
#include "laytable.h"
#include "qcore/text.h"
#include "tiertool.h"

namespace tiertool {

// Runs the layer table dialogue and keeps its sort key, sort direction and display options.
// INPUT_WORK first takes these from the stored display flags, then loops: the state decides how a
// key is obtained, and the key decides what is redrawn, toggled or sorted. SORT_MODE_SET and the
// size and BIKO switches change a global and its flag together, because the next start reads the
// flags again.
uint8_t Sort_Style = So_LayNo;
bool UpSort_On = true;
bool BIKO_MODE = true;
bool DEKA = false;

}  // namespace tiertool

namespace {

using namespace tiertool;

// Dialogue states.
enum : int32_t { DEF_SET = 0, STATE_SET = 1, QUIT = 2, TXTOUT = 3 };

int32_t dialogue_layno = 0;  // the work layer SORT_PROC redraws as current

CCB* ccb() { return &cmcb.ccb; }

void set_flag(uint16_t& flags, LAYDSPITM item, bool on) {
  if (on)
    flags = uint16_t(flags | bit(item));
  else
    flags = uint16_t(flags & ~bit(item));
}

void reopen_window() {
  tiertool::DISP_SCREEN_FINISH();
  tiertool::DISP_SCREEN_INIT();
  WORK_WINDOW_OPEN();
}

// A line of the table toggled, except layer 1 while deleting.
void toggle_entry(int32_t count) {
  // The table line is turned into a layer number first, because after a sort by name layer 1 can
  // stand on any line.
  if (GET_CUR_WORK() == kWorkDelete && LAYCOUNT_TO_LAYNO(count) == NOT_DEL_LAY_NO) {
    ERROR(ccb(), LAY_NO_1_ERR);
    return;
  }
  INC_LAY_STATE(count);
}

}  // namespace

extern "C" {

bool GET_BIKO_MODE(void) { return BIKO_MODE; }

void CNK_SANKAKU(uint8_t wk, uint8_t* s) {
  if (wk != Sort_Style)
    qor::pstr_set(s, "  ", 2);
  else
    qor::pstr_set(s, UpSort_On ? "▲" : "▼", 2);
}

void SORT_MODE_SET(uint8_t wk) {
  // Choosing the key already in use only reverses the direction; a new key starts ascending.
  if (wk == Sort_Style) {
    UpSort_On = !UpSort_On;
  } else {
    Sort_Style = wk;
    UpSort_On = true;
  }
  uint16_t flags = 0;
  GET_DISP_FLAGS(&flags);
  // The three key bits exclude each other, so all are cleared before the current one is set; style
  // 1 sets the bit at LAYDSPITM_SRTNO + 1.
  for (LAYDSPITM i : {LAYDSPITM_SRTNO, LAYDSPITM_SRTNAM, LAYDSPITM_SRTGRP, LAYDSPITM_UPSORT})
    set_flag(flags, i, false);
  if (Sort_Style <= So_LayGrpNo) set_flag(flags, LAYDSPITM(LAYDSPITM_SRTNO + Sort_Style), true);
  set_flag(flags, LAYDSPITM_UPSORT, UpSort_On);
  SET_DISP_FLAGS(flags);
}

void SORT_PROC(void) {
  GUID_CHG();
  SORT_LAYER(Sort_Style, UpSort_On);
  DISP_CATALOG_REFRESH(0);
  DISP_WORK_LAYER(dialogue_layno, INP_KIND);
}

void CON_HIT_ALLOW(bool allow) {
  for (int i : {CTLG_HIT, INFO_HIT, GUID_HIT}) {
    if (allow)
      HIT_BOX_AWAKE(ccb(), HIT_BOX[i]);
    else
      HIT_BOX_SLEEP(ccb(), HIT_BOX[i]);
  }
}

void INPUT_WORK(uint8_t* zdbcb, int32_t* work_layno, bool* cancel_flag) {
  uint16_t flags = 0;
  GET_DISP_FLAGS(&flags);
  DEKA = (flags & bit(LAYDSPITM_GROUP)) != 0;
  dialogue_layno = *work_layno;
  // Sort settings are taken from the flags only when the VERNEW bit is set; otherwise the defaults
  // are stored together with that bit.
  if (flags & bit(LAYDSPITM_VERNEW)) {
    Sort_Style = So_LayNo;
    for (uint8_t t = 0; t < 3; ++t)
      if (flags & bit(LAYDSPITM(LAYDSPITM_SRTNO + t))) {
        Sort_Style = t;
        break;
      }
    UpSort_On = (flags & bit(LAYDSPITM_UPSORT)) != 0;
    BIKO_MODE = (flags & bit(LAYDSPITM_BIKO)) != 0;
    SORT_PROC();
  } else {
    UpSort_On = true;
    Sort_Style = So_LayNo;
    BIKO_MODE = true;
    flags = uint16_t(flags | bit(LAYDSPITM_VERNEW) | bit(LAYDSPITM_SRTNO) | bit(LAYDSPITM_UPSORT) |
                     bit(LAYDSPITM_BIKO));
    SET_DISP_FLAGS(flags);
  }

  int32_t ORDER = DEF_SET;
  int32_t key = 0;
  while (ORDER != QUIT) {
    // The three hit boxes of the table are awake only while a key is being read.
    CON_HIT_ALLOW(ORDER == STATE_SET);
    switch (ORDER) {
      case DEF_SET:
        GET_WORK_LAYNO(work_layno);
        key = 0;
        break;
      case STATE_SET:
        INP_WORK_LAYNO(work_layno, &key);
        break;
      case TXTOUT:
        if (DISP_CHECK_WINDOW()) OUTPUT_LAY_INFO();
        // With key 0 the switch below redraws the work layer and raises DEF_SET to STATE_SET, so
        // input resumes without GET_WORK_LAYNO being called again.
        ORDER = DEF_SET;
        key = 0;
        break;
      default: break;
    }
    dialogue_layno = *work_layno;
    switch (key) {
      case 1:
      case 3:
      case 10:
      case 11:
        DISP_CATALOG_REFRESH(key);
        DISP_WORK_LAYER(*work_layno, INP_KIND);
        break;
      case 0:
        DISP_WORK_LAYER(*work_layno, INP_KIND);
        // In STATE_SET key 0 confirms the entered layer and toggles it; in DEF_SET it only shows
        // the work layer and moves on to input.
        if (ORDER == STATE_SET) {
          if (GET_CUR_WORK() == kWorkDelete && *work_layno == NOT_DEL_LAY_NO)
            ERROR(ccb(), LAY_NO_1_ERR);
          else
            INC_LAY_STATE(LAYNO_TO_LAYCOUNT(*work_layno));
        } else {
          ++ORDER;
        }
        break;
      // The popup closes by itself once an item is chosen; switching it off
      // here would leave the table without its menu until it is reopened.
      case RANGE_INP:
        SETINPKIND();
        DISPRANGEGUIDE(INP_KIND);
        break;
      case FUN_START_LAY: DISPRANGEGUIDE(INP_KIND); break;
      case FUN_FINISH_LAY:
        DISPRANGEGUIDE(INP_KIND);
        RANGE_LAY_DISP_SET();
        DISP_WORK_LAYER(*work_layno, INP_KIND);
        break;
      case ALL_DISP:
      case ALL_NONDISP:
        ALL_LAY_DISP_SET(key == ALL_DISP);
        break;
      case DSPITEM_INP: {
        bool okf = false, win_chg = false;
        // The popup works on copies, so leaving it without okf keeps the present sort.
        uint8_t type = Sort_Style;
        bool up = UpSort_On;
        DITEMSETPOPUP(&okf, &type, &up, &win_chg);
        if (okf) {
          Sort_Style = type;
          UpSort_On = up;
          if (win_chg) reopen_window();
          GUID_CHG();
          SORT_LAYER(Sort_Style, UpSort_On);
          DISP_CATALOG_REFRESH(0);
          DISP_WORK_LAYER(*work_layno, INP_KIND);
        }
        ORDER = DEF_SET;
        key = 0;
        break;
      }
      case OUTTEXT_INP: ORDER = TXTOUT; break;
      case 5:
      case 8:
      case CANCEL: ORDER = QUIT; break;
      case WINDOW_SIZE_CHANGE: {
        DEKA = !DEKA;
        // Read afresh, since SORT_MODE_SET may have stored other flags after the loop began.
        GET_DISP_FLAGS(&flags);
        set_flag(flags, LAYDSPITM_GROUP, DEKA);
        set_flag(flags, LAYDSPITM_NOTE, DEKA);
        SET_DISP_FLAGS(flags);
        reopen_window();
        DISP_CATALOG_REFRESH(0);
        DISP_WORK_LAYER(*work_layno, INP_KIND);
        ORDER = DEF_SET;
        key = 0;
        break;
      }
      case NO_SORT:
      case NAME_SORT:
      case GRP_SORT:
        // NO_SORT gives style 0; the subtraction relies on the sort key codes running downwards in
        // the order of the styles.
        SORT_MODE_SET(uint8_t(NO_SORT - key));
        SORT_PROC();
        break;
      case BIKO_CHG:
        BIKO_MODE = !BIKO_MODE;
        GET_DISP_FLAGS(&flags);
        set_flag(flags, LAYDSPITM_BIKO, BIKO_MODE);
        SET_DISP_FLAGS(flags);
        GUID_CHG();
        DISP_CATALOG_REFRESH(0);
        break;
      default:
        // Information hits are tested first; of what remains, -1 to -10 are lines of the table and
        // other keys are ignored.
        if (HIT_TO_INFO(key)) {
          DSP_LAYER_INFO(zdbcb, HITINFO_TO_LAYNO(key));
        } else if (key >= -10 && key <= -1) {
          toggle_entry(HITPOS_TO_LAYCOUNT(key));
        }
        break;
    }
  }
  *cancel_flag = key == CANCEL;
}

}  // extern "C"
