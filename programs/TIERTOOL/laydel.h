// Layer delete: the elements and definitions of the marked layers; the
// current layer and the nine-layer list follow.
#pragma once

extern "C" {

void LAY_DEL_MAIN(void);

}  // extern "C"
