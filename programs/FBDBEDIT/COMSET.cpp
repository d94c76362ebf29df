// Hand-over of the program's blocks to the application support library
// (module COMSET).
#include "edbdel.h"
#include "framework/framework.h"
#include "y4appkit/blocks.h"

namespace fbdbedit {

void COMMON_INIT() {
  SET_EDB(EDB);
  SET_OCB(&PROGRAM_OCB);
}

void COMMON_FINI() { DEL_OCB(&PROGRAM_OCB); }

}  // namespace fbdbedit
