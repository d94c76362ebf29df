// Wait for any key.
#include "conmods/twin.h"

namespace TW_NS {

void i_scn(CCB* ccb, int32_t* status) {
  int32_t scratch = 0;
  CON_SCAN(ccb, &scratch);
  int32_t s = CON_RTN(ccb);
  if (status) *status = s;
}

}  // namespace TW_NS

extern "C" void TW_NAME(I_SCAN, CS_I_SCN)(CCB* ccb, int32_t* status) { TW_NS::i_scn(ccb, status); }
