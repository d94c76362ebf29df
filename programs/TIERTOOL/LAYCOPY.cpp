// Layer copy: the marked layers, definitions and elements, to new numbers
// at a constant offset, all into the destination group, the elements
// unchanged in position. One copy is one undo step.
#include "laycopy.h"

#include <cstring>

#include "laydb.h"
#include "laysel.h"
#include "tiertool.h"
#include "warning.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Copies the marked layers by one common offset. LAY_COPY_MAIN proposes the number after the
// highest layer, asks until CHK_LAYNO_OK accepts or the window is cancelled, then copies
// definitions and elements inside one undo block. Each pass over the marks starts LAYSELDLGREPSEL
// at -1 and lets it step to the next marked layer. The marks are still read during the copy, so
// LAYSELDLGFINI comes last.
constexpr int32_t kMaxLayer = 999;

}  // namespace

extern "C" {

int16_t GET_SELECT_LAYER_COUNT(void) {
  int16_t count = 0;
  for (int32_t layno = -1; LAYSELDLGREPSEL(&layno);) ++count;
  return count;
}

bool CHK_LAYNO_OK(int32_t sel_cnt, int32_t chk_layno) {
  int32_t first = -1;
  if (!LAYSELDLGREPSEL(&first)) return true;
  // The first marked layer sets the offset: layers 3 and 5 with destination 10 give 7, so they go
  // to 10 and 12.
  const int32_t OFFSET = chk_layno - first;
  // A single layer may go to an existing one, whose definition CPY_LAYER keeps; with several, each
  // destination must be free.
  if (sel_cnt == 1) {
    if (chk_layno < 0 || chk_layno > kMaxLayer) {
      DISP_ERROR("複写先の層番号が0～999の範囲外になります");
      return false;
    }
    if (chk_layno == first) {
      DISP_ERROR("同じ層は指示できません");
      return false;
    }
    return true;
  }
  for (int32_t L = -1; LAYSELDLGREPSEL(&L);) {
    const int32_t dst = L + OFFSET;
    if (dst < 1 || dst > kMaxLayer) {
      DISP_ERROR("複写先の層番号が1～999の範囲外になります");
      return false;
    }
    int32_t grpno = 0, rtn = 0;
    GET_GRPNO_FROM_LAYNO(tiertool::cmcb.dbcb, dst, &grpno, &rtn);
    if (rtn == 0) {
      DISP_ERROR("複写先の層番号の層が既に存在します");
      return false;
    }
  }
  return true;
}

void LAY_COPY_MAIN(void) {
  using tiertool::cmcb;
  uint8_t* dbcb = cmcb.dbcb;
  LAYSELDLGINIT("");
  int32_t layno = -1;
  if (LAYSELDLGWAKE() && LAYSELDLGREPSEL(&layno)) {
    const int32_t SELCNT = GET_SELECT_LAYER_COUNT();
    int16_t max = 0;
    MAX_LAYER(dbcb, &max);
    int32_t DST_LAYNO = max + 1;
    int32_t DST_GRPNO = 0, rtn = 0;
    char DST_GRPNM[256] = {};
    GET_GRPNO_FROM_LAYNO(dbcb, layno, &DST_GRPNO, &rtn);
    GET_GRPNM_FROM_GRPNO(dbcb, DST_GRPNO, DST_GRPNM, &rtn);
    bool accepted = false;
    // A rejected choice was already written back to these variables, so the window opens again
    // with the user's last input.
    while (LAYANDGRPINPWAKE("層複写", &DST_LAYNO, &DST_GRPNO, DST_GRPNM)) {
      if (CHK_LAYNO_OK(SELCNT, DST_LAYNO)) {
        accepted = true;
        break;
      }
    }
    if (accepted) {
      UNDO_BLOCK_START(&cmcb);
      const int32_t OFFSET = DST_LAYNO - layno;
      PUT_GRPNM(dbcb, DST_GRPNO, DST_GRPNM);
      CADUTLSETMATRIX(dbcb, 0, 0, 0, 0, 0, 1, 1);
      uint8_t odbcb[sizeof cmcb.dbcb];
      std::memcpy(odbcb, dbcb, sizeof odbcb);
      DB_EOF(odbcb);
      for (int32_t L = -1; LAYSELDLGREPSEL(&L);) {
        CPY_LAYER(dbcb, L, L + OFFSET, DST_GRPNO);
        CADUTLTRANSBYLAYER(dbcb, kCadutlCopy, L, odbcb, L + OFFSET);
      }
      UNDO_BLOCK_END(&cmcb);
    }
  }
  LAYSELDLGFINI();
}

}  // extern "C"
