// Y4CNVRTR and its X build Y4XCNVRT: the drawing converter. Both libraries
// export the same names; each holds its own module state.
//
//   DRAFTCONVERTINIT resets the converter before a run: run flags off, the
//     converter's work folder emptied and removed.
//   DRAFTCONVERTFINISH ends a run: point buffers released, run flags off,
//     work folder emptied and removed.
//
// The conversion and condition exports differ between the builds: the X
// build's are in cnvrtr/cnvrtr_x.h, the standard build's in
// cnvrtr/cnvrtr_std.h (some names are the same with other arguments, so a
// source includes one of the two).
#pragma once

#include <cstdint>

extern "C" {

void DRAFTCONVERTINIT();
void DRAFTCONVERTFINISH();

// The open drawing as a DXF file (a DWG file through the configured
// converter program when `dwgflag` is set). dxffile: the target, length-
// prefixed (at most 80 characters); coord_mode 0 paper, 1 entity
// coordinates; *rtn 0 when done (1102: no room on the target's drive).
// The drawing's composite elements are broken down in place: hand over a
// drawing that may change.
void DXFOUTCONVERTMAIN(uint8_t* dbcb, const uint8_t* dxffile, bool dwgflag, int32_t coord_mode, int32_t* rtn);

}  // extern "C"
