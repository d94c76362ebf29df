// Main module of the layer editor: the command's start and end, the
// refusal on multi-user drawings edited by layers, and the raster-layer
// display switch of a start under a part number.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace tiertool {

// The command's control block: the console block every window of the
// editor uses, then the drawing block the editor opens its drawing into.
extern CMCB cmcb;
// The file name of the open drawing as the drawing database answers it.
extern char DRAFTNAME[81];
// Drive letters of numbered folders 11 and 9.
extern char CMNDRV;
extern char GX_DRV;
// The answer of MULTIUSERLAYSETTING.
extern bool LAY_LOCK_MODE;
// The part number of the start (0: the full layer editor).
extern int32_t PARTNO;
// The start-up error window and its console block.
extern bool ERR_USE;
extern CCB ERR_CCB;

}  // namespace tiertool

extern "C" {

// COMMAND and CANCELAF are the template's hooks (framework/framework.h).

// True when the open drawing is a multi-user drawing being edited by
// layers (the lock is taken to ask and given back at once).
bool MULTIUSERLAYSETTING(void);
// The two-line refusal window; waits for 5, 7 or 8.
void ERRORMESSAGEDISPLAY(CCB* ccb);

}  // extern "C"
