// The current folder of a frame kind and its choice, in the argument order
// of the data-file programs (folder first).
#include <cstring>

#include "qcore/text.h"
#include "y4cfrmsv/y4cfrmsv.h"

extern "C" {

void CFRM_CUR_GET(uint8_t* folder80, char* drive, int32_t kind) {
  CFRM_CUR_GET2(kind, 81, drive, folder80);
}

bool CFRM_SEL_FDFOLDER(uint8_t* folder80, char* drive, int32_t kind, int32_t mode) {
  return CFRM_SEL(mode, kind, drive, folder80);
}

}  // extern "C"
