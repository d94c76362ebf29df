// XCNVRT: the entry module of the X build Y4XCNVRT, which runs without the
// base system's host: it never works on a host's drawing and leaves layer
// display alone.
#include "core/entry.h"

namespace cnvrtr {

bool NUBEXTESSARASYSTEM() { return false; }

bool CURRENTDRAFTOK() { return false; }

void WRAP_LAYDISP(uint8_t*, int32_t, int32_t) {}

void DXFCONVERTJOKENSETFINISH() {}

}  // namespace cnvrtr
