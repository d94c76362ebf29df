// Y4CNVRTR and its X build Y4XCNVRT: the drawing converter. Both libraries
// export the same names; each holds its own module state.
//
//   DRAFTCONVERTINIT resets the converter before a run: run flags off, the
//     converter's work folder emptied and removed.
//   DRAFTCONVERTFINISH ends a run: point buffers released, run flags off,
//     work folder emptied and removed.
#pragma once

#include <cstdint>

extern "C" {

void DRAFTCONVERTINIT();
void DRAFTCONVERTFINISH();

}  // extern "C"
