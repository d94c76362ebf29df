// The call-out to the DXF condition programs DXFOCND and DXFICND.
#include "core/dxfjkn.h"

namespace cnvrtr {

void DXFCNVJKNSETCALL(uint8_t*, int32_t, const uint8_t*, int32_t*) {}

}  // namespace cnvrtr
