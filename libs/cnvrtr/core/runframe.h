// The run flags of the conversion run frame. DRAFTCONVERTINIT and
// DRAFTCONVERTFINISH (exports, include/cnvrtr/cnvrtr.h) clear them; an
// export sets them once its checks have passed.
#pragma once

namespace cnvrtr {

struct RunFlags {
  bool prc_disp = false;  // PRC_DISP: progress display wanted
  bool cur_draf = false;  // CUR_DRAF: the run works on the host's drawing
};

// The flags of the running conversion (both false outside a run).
const RunFlags& run_flags();
// Frame step 4: the export's PrcDisp and whether it works on the host's drawing.
void set_run_flags(bool prc_disp, bool cur_draf);

}  // namespace cnvrtr
