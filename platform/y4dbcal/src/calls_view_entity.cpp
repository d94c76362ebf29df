// The view calls about entities and view modes: the elements of an entity
// drawn again, the selection reference mode, the skeleton-mark display.
#include <map>
#include <mutex>

#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

std::mutex g_mu;
std::map<int32_t, uint8_t> g_refmode;  // by view

}  // namespace

extern "C" {

void EID_REFRESH_STT(uint8_t* dbcb) {
  Cmd cmd;
  run(C_EID_REFRESH_STT, dbcb, cmd);
}

void EID_REFRESH_MDL(uint8_t* dbcb, int32_t entity) {
  if (!dbcb) return;
  note_call("EID_REFRESH_MDL");
  if (entity == 0) return;
  // The walk keeps no position of its own: each step starts from the
  // element found, so a link table of any size ends.
  int32_t element = -1;
  LNK_ETOP(dbcb, entity, &element);
  while (element > 0) {
    ID_DIRECT_DISP(dbcb, element);
    const int32_t before = element;
    LNK_ETOP_NXT(dbcb, &element);
    if (element <= before) break;
  }
}

void EID_REFRESH_END(uint8_t* dbcb) {
  Cmd cmd;
  run(C_EID_REFRESH_END, dbcb, cmd);
}

void SLCT_REFMOD_REP(int32_t view, uint8_t* mode) {
  note_call("SLCT_REFMOD_REP");
  std::lock_guard lock(g_mu);
  auto it = g_refmode.find(view);
  put(mode, it == g_refmode.end() ? uint8_t(0) : it->second);
}

void SLCT_REFMOD_DEF(int32_t view, uint8_t mode) {
  note_call("SLCT_REFMOD_DEF");
  std::lock_guard lock(g_mu);
  g_refmode[view] = mode;
}

void LAY_DISP_SKLTN_MARK(int32_t, int32_t, int32_t) { note_call("LAY_DISP_SKLTN_MARK"); }

}  // extern "C"
