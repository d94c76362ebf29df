// The cut of the whole selection: one break point, so that the cut is one
// undo step, then every selected element still in the drawing is cut into
// the piece store and written back from it.
#include "cmdtmpl/cmdtmpl.h"
#include "cutter.h"
#include "cutter_main.h"
#include "pidbuf.h"
#include "writeback.h"
#include "y4dbcal/y4dbcal.h"

namespace cutter {

namespace {
// An element that would give more pieces or crossings than the stores
// hold is left whole, and the user is told that the buffer was full.
constexpr int32_t kTooManyPieces = 154;
}  // namespace

void CUTTER_CALC(uint8_t* dbcb) {
  if (PRMID_BUFF_CNT() == 0 || BOUNDARY_BUFFER_CNT() == 0) return;
  DATA_BASE_BREAK_POINT(dbcb);
  bool refused = false;
  for (int i = 1; i <= PRMID_BUFF_CNT(); ++i) {
    uint8_t flag = 0;
    int32_t pid = -1;
    bool found = false;
    PRMID_BUFF_GET(i, &flag, &pid, &found);
    if (!found || pid == -1) continue;
    int32_t at = 0;
    if (DB_SEEK(dbcb, pid) != 0 || DB_RTN(dbcb, &at) != 0) continue;
    if (CUT_BUFFER_FIGURE(dbcb, pid) == CutOutcome::Refused) {
      refused = true;
      continue;
    }
    CUT_BUFFER_DBPUT(dbcb, pid);
  }
  if (refused) ERROR_DISP(&cmcb.ccb, kTooManyPieces);
}

}  // namespace cutter
