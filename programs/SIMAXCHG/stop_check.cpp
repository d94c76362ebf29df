// Stop check during a load (module TEISICHK): the base system's stop flag
// and the one-line window that asks whether to stop or go on.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "simaxchg.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"

namespace simaxchg {

namespace {

// Asks the user whether a running load stops or goes on. The load clears flag 16 with TEISI_INIT,
// polls it with TEISI_CHK and, when it is set, calls TEISI_KAKUNIN, which returns true for stop.
// The window moves the choice between two words on one line.
const char kLine[] = "確認：        継続／停止       ";
// The words stand in columns 14 to 17 and 20 to 23; REVERSE_JOB and the hit boxes use the same
// columns, so all must change together.
const char kColours[] = "1111111111111155554455551111111";

void DISP_STR(CCB* w, int32_t row, int32_t column, const std::string& text) {
  CON_LOCATE(w, row, column);
  DSP_STRING(w, static_cast<int32_t>(text.size()), text.data());
}

void DEF_CON_COLOR(CCB* w, int32_t row, int32_t column, const std::string& colours) {
  CON_LOCATE(w, row, column);
  SET_CON_COLOR(w, static_cast<int32_t>(colours.size()), colours.data());
}

void REVERSE_JOB(CCB* w, bool stop) {
  DISP_STR(w, 0, 0, kLine);
  CON_ATTR(w, 2);
  DISP_STR(w, 0, stop ? 20 : 14, stop ? "停止" : "継続");
  CON_ATTR(w, 0);
}

void GET_FUN_KIND(CCB* w, int32_t row, int32_t column, int32_t& code) {
  CHG_PCUR(w, 3, 3, 3);
  CON_LOCATE(w, row, column);
  GET_FUNCTION(w);
  code = CON_RTN(w);
}

}  // namespace

void TEISI_INIT() { SFLGRST(16); }

// The remainder keeps the five lowest bits, of which 16 is the highest: 48 % 32 is 16 and passes,
// 32 % 32 is 0 and does not.
bool TEISI_CHK() { return SFLGTEST() % 32 >= 16; }

bool TEISI_KAKUNIN() {
  CCB w{};
  CON_OPEN(&w, -30, 1);
  qor::PStr title{};
  qor::pstr_set(title.raw(), "停止処理");
  DSP_TITLE(&w, title.raw());
  DEF_CON_COLOR(&w, 0, 0, kColours);
  int16_t boxes = 0;
  GET_HITBOX_ID(&w, &boxes);
  qor::PStr go{}, stop_text{};
  qor::pstr_set(go.raw(), "継続");
  qor::pstr_set(stop_text.raw(), "停止");
  SET_HIT_LIST(&w, boxes, 0, 14, 0, 17, go.raw(), -1);
  SET_HIT_LIST(&w, boxes, 0, 20, 0, 23, stop_text.raw(), -2);
  HIT_BOX_AWAKE(&w, boxes);
  bool stop = false;
  REVERSE_JOB(&w, stop);
  int32_t code = 0;
  do {
    GET_FUN_KIND(&w, 0, 6, code);
    bool was = stop;
    if (code == 4) {
      stop = true;
    } else if (code == 2) {
      stop = false;
    } else if (code < 0) {
      if (code == -1) stop = false;
      if (code == -2) stop = true;
      // A click both chooses and accepts, so it is turned into code 8, which ends the loop.
      code = 8;
      was = !stop;  // redrawn in any case
    }
    if (stop != was) REVERSE_JOB(&w, stop);
  } while (code != 5 && code != 7 && code != 8);
  HIT_BOX_KILL(&w, boxes);
  CON_CLOSE(&w);
  // Code 7 means go on, even when 停止 is the word shown as chosen.
  return code == 7 ? false : stop;
}

}  // namespace simaxchg
