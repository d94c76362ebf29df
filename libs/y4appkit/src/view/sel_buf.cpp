// The walk through selection buffer 2: the selected entities of one figure
// kind, one per call.
#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4appkit/entities.h"
#include "y4appkit/lookups.h"
#include "y4appkit/mode_select.h"
#include "y4cmnacs/y4cmnacs.h"

namespace {

constexpr int8_t kBuffer = 2;
constexpr int32_t kFace = 37, kFaceWanted = 38, kFaceKind = 207;

int32_t g_fk = 0;
int32_t g_count = 0;
int32_t g_index = 0;

// The answer item `index` gives for the wanted kind, 0 when it gives none.
int32_t match(int32_t index) {
  uint8_t item[32] = {};
  SB_REP(kBuffer, index, item);
  if (item[0] != 2) return 0;
  int32_t eid = qor::ld_i32(item + 1), jk = 0, fk = 0, fip = 0;
  uint8_t enm[41] = {};
  void* edb = appkit::kept_edb();
  RD_INF_FM_EID(edb, &eid, &jk, enm, &fk, &fip);
  if (eid == 0) return 0;
  if (g_fk == 0) return eid;
  if (g_fk == kFaceWanted) {
    if (fk != kFace) return 0;
    int32_t jid = 0, jfk = 0, jfip = 0;
    RD_INF_FM_ENM(edb, kFaceKind, enm, &jid, &jfk, &jfip);
    return jid;
  }
  return fk == g_fk ? eid : 0;
}

}  // namespace

extern "C" {

void STT_SLEBUF(int32_t fk) {
  g_fk = fk;
  g_index = 0;
  g_count = 0;
  SB_CNT(kBuffer, &g_count);
}

void GET_SLEBUF(int32_t* eid) {
  int32_t found = 0;
  while (found == 0 && g_index < g_count) found = match(++g_index);
  if (eid) *eid = found;
}

void END_SLEBUF(void) {}

}  // extern "C"
