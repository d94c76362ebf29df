// Layer delete: every element of the marked layers goes in one call, then
// their definitions; the drawing's current layer and its list of nine
// layers follow. Layer 1 can never be marked here, so it always survives.
#include "laydel.h"


#include "laydb.h"
#include "laysel.h"
#include "qcore/record.h"
#include "tiertool.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr int16_t kCurrentLayerAt = 512;
constexpr int16_t kLayerListAt = 1024;
constexpr int kListCount = 9;
constexpr int kMaxLayer = 999;

}  // namespace

extern "C" {

void LAY_DEL_MAIN(void) {
  using tiertool::cmcb;
  LAYSELDLGINIT("");
  int32_t layno = -1;
  if (LAYSELDLGWAKE() && LAYSELDLGREPSEL(&layno)) {
    UNDO_BLOCK_START(&cmcb);
    uint8_t* dbcb = cmcb.dbcb;
    uint8_t cur[2] = {};
    uint8_t list[2 * kListCount] = {};
    GET_MODE_INF(dbcb, kCurrentLayerAt, cur, 2);
    GET_MODE_INF(dbcb, kLayerListAt, list, sizeof list);
    int16_t M_LAYNO = qor::ld_i16(cur);
    uint8_t layset[125] = {};
    bool any = false;
    for (layno = -1; LAYSELDLGREPSEL(&layno);) {
      if (layno < 0 || layno > kMaxLayer) continue;
      layset[layno / 8] |= uint8_t(1u << (layno % 8));
      any = true;
    }
    if (any) {
      CADUTLDELETEBYLAYERSET(dbcb, layset);
      for (int L = 1; L <= kMaxLayer; ++L) {
        if (!(layset[L / 8] & (1u << (L % 8)))) continue;
        DEL_LAYER(dbcb, int16_t(L));
        if (M_LAYNO == L) M_LAYNO = 1;
        for (int i = 0; i < kListCount; ++i)
          if (qor::ld_i16(list + 2 * i) == L) qor::st_i16(list + 2 * i, -1);
      }
    }
    qor::st_i16(cur, M_LAYNO);
    PUT_MODE_INF(dbcb, kLayerListAt, list, sizeof list);
    PUT_MODE_INF(dbcb, kCurrentLayerAt, cur, 2);
    UNDO_BLOCK_END(&cmcb);
  }
  LAYSELDLGFINI();
}

}  // extern "C"
