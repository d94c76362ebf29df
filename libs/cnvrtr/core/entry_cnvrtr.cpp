// CNVRTR: the entry module of the standard build Y4CNVRTR, which runs
// inside the base system and on the host's drawings.
#include "core/entry.h"
#include "core/runframe.h"
#include "y4dbcal/layerdata.h"

namespace cnvrtr {

bool NUBEXTESSARASYSTEM() { return true; }

bool CURRENTDRAFTOK() { return run_flags().cur_draf; }

void WRAP_LAYDISP(uint8_t* dbcb, int32_t layno, int32_t disp) {
  LAY_DISP(dbcb, static_cast<int16_t>(layno), static_cast<int16_t>(disp));
}

}  // namespace cnvrtr
