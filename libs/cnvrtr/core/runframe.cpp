#include "core/runframe.h"

#include "cnvrtr/cnvrtr.h"
#include "dxf/dxfin_cond.h"
#include "core/entry.h"
#include "core/newdraft.h"
#include "core/pointbuf.h"
#include "core/workfile.h"
#include "dxfin/fillbuf.h"

namespace cnvrtr {

namespace {

RunFlags g_flags;

}  // namespace

const RunFlags& run_flags() { return g_flags; }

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
  cnvrtr::dxfin::FILL_BUFF_HEAP_FINISH();
  cnvrtr::POINTBUFFERHEEPCLOSE();
  cnvrtr::DXFINLAYERSEARCHFILEDELETE();
  cnvrtr::set_run_flags(false, false);
  cnvrtr::DELWORKDIRECTORY();
  cnvrtr::DEL_MODEINF_BIN();
}
