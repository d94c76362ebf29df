// Element copy between drawings of the current format: the records as they
// are, with their attribute numbers registered in the target.
#include "drwload/qprmcopy.h"

extern "C" void PRMCOPY_MAIN(uint8_t* source, uint8_t* target) {
  drwopenr::copy_elements(source, target, false);
}
