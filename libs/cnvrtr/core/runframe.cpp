#include "core/runframe.h"

#include "cnvrtr/cnvrtr.h"
#include "core/drivers.h"
#include "core/entry.h"
#include "core/newdraft.h"
#include "core/pointbuf.h"
#include "core/workfile.h"

namespace cnvrtr {

namespace {

RunFlags g_flags;

}  // namespace

const RunFlags& run_flags() { return g_flags; }

// Both builds show progress as the running conversion asks.
bool PROCESSDISPLAY() { return g_flags.prc_disp; }

void set_run_flags(bool prc_disp, bool cur_draf) {
  g_flags.prc_disp = prc_disp;
  g_flags.cur_draf = cur_draf;
}

}  // namespace cnvrtr

// Also removes what an earlier run that ended abnormally left behind.
CNVRTR_EXPORT void DRAFTCONVERTINIT() {
  cnvrtr::set_run_flags(false, false);
  cnvrtr::DELWORKDIRECTORY();
}

CNVRTR_EXPORT void DRAFTCONVERTFINISH() {
  cnvrtr::DXFCONVERTJOKENSETFINISH();
  // The drivers' releases (the DXF reader's fill buffer and the layer
  // search file of its conditions).
  for (const cnvrtr::Driver& d : cnvrtr::drivers())
    if (d.finish) d.finish();
  cnvrtr::POINTBUFFERHEEPCLOSE();
  cnvrtr::set_run_flags(false, false);
  cnvrtr::DELWORKDIRECTORY();
  cnvrtr::DEL_MODEINF_BIN();
}
