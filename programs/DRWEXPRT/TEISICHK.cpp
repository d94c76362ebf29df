// The stop request of the write-out: system flag 16, raised by the user
// while drawings are written, and its confirmation window.
#include "consub.h"
#include "drwexprt.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt {
namespace {

constexpr int32_t kStopFlag = 16;

void show_word(CCB* ccb, bool stop, int32_t attribute) {
  CON_ATTR(ccb, attribute);
  DISP_STR(ccb, 0, stop ? 20 : 14, qor::PStr(stop ? "停止" : "継続").raw());
  CON_ATTR(ccb, 0);
}

void select(CCB* ccb, bool* stop, bool to_stop) {
  show_word(ccb, *stop, 0);
  *stop = to_stop;
  show_word(ccb, *stop, 2);
}

}  // namespace

void TEISI_INIT() { SFLGRST(kStopFlag); }

bool TEISI_CHK() {
  if ((SFLGTEST() & 31) < kStopFlag) return false;
  bool stop = TEISI_KAKUNIN();
  SFLGRST(kStopFlag);
  return stop;
}

bool TEISI_KAKUNIN() {
  CCB ccb{};
  // Placed at the cursor, one row high and wide enough for its 31-column
  // line.
  CON_OPEN(&ccb, -31, 1);
  DSP_TITLE(&ccb, qor::PStr("停止処理").raw());
  DEF_CON_COLOR(&ccb, 0, 0, qor::PStr("1111111111111155554455551111111").raw());
  DISP_STR(&ccb, 0, 0, qor::PStr("確認：        継続／停止       ").raw());
  int16_t id = 0;
  GET_HITBOX_ID(&ccb, &id);
  drwexprt::SET_HIT_FUNC(&ccb, id, 0, 14, 3, -1);
  drwexprt::SET_HIT_FUNC(&ccb, id, 0, 20, 3, -2);
  HIT_BOX_AWAKE(&ccb, id);
  bool stop = false;
  show_word(&ccb, stop, 2);
  int32_t code = 0;
  for (;;) {
    drwexprt::GET_FUN_KIND(&ccb, 0, 6, &code);
    if (code == 4) {
      select(&ccb, &stop, true);
    } else if (code == 2) {
      select(&ccb, &stop, false);
    } else if (code < 0) {
      select(&ccb, &stop, code == -2);
      code = 8;
      break;
    } else if (code == 5 || code == 7 || code == 8) {
      break;
    }
  }
  HIT_BOX_ALLKILL(&ccb);
  CON_CLOSE(&ccb);
  return code == 7 ? false : stop;
}

}  // namespace drwexprt
