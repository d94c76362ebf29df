// DXFJKN: the DXF condition screens of the standard build.
#include "core/dxfjkn.h"

#include "core/entry.h"

namespace cnvrtr {

void DXFINCONVERTJOKENSET(uint8_t*, bool*, double*, double*, bool*, double*, int32_t*, int32_t* rtn) {
  *rtn = -1;
}

void DXFOUTCONVERTJOKENSET(uint8_t*, int32_t*, int32_t* rtn) { *rtn = -1; }

void DXFCONVERTJOKENSETFINISH() {}

}  // namespace cnvrtr
