// The operations of the entry module that the shared converter modules
// call. Each build links its own entry module (CNVRTR for Y4CNVRTR, XCNVRT
// for Y4XCNVRT), so the shared modules take the answers of the build they
// are linked into.
#pragma once

#include <cstdint>

#define CNVRTR_EXPORT extern "C" __attribute__((visibility("default")))

namespace cnvrtr {

// True in the standard build: the converter runs inside the base system
// (folders of the log and the work files, clean-up).
bool NUBEXTESSARASYSTEM();
// Progress display wanted for the running conversion (core/runframe.cpp,
// one body for both builds).
bool PROCESSDISPLAY();
// The running conversion works on the drawing open in the host.
bool CURRENTDRAFTOK();
// Standard build: LAY_DISP of the drawing interface; X build: nothing.
void WRAP_LAYDISP(uint8_t* dbcb, int32_t layno, int32_t disp);
// Standard build: closes the condition screens' console window when one is
// open (core/dxfjkn.cpp); X build, which has no console: nothing.
void DXFCONVERTJOKENSETFINISH();

}  // namespace cnvrtr
