// The layer editor's drawing services: one undo block per operation, the
// layer-group names, and the copy of a layer definition.
#pragma once

#include <cstdint>

#include "laybuff.h"  // LAYTRNS, the layer placement record
#include "y4conlib/y4conlib.h"

namespace tiertool {

// The placement of a new layer: no offset, scale 1:1, no rotation.
inline constexpr LAYTRNS kDefaultTrans{0, 0, 1000, 1000, 0, 1, 1, 0, 0};

}  // namespace tiertool

extern "C" {

// The drawing itself is opened and closed by the template's DATA_BASE_INIT
// and DATA_BASE_FINISH (cmdtmpl/db_srv.h); the latter ends a block left
// open. Each operation brackets its changes with these two.
void UNDO_BLOCK_START(CMCB* cmcb);
void UNDO_BLOCK_END(CMCB* cmcb);

// The group of a layer; *rtn 0 when the layer is defined.
void GET_GRPNO_FROM_LAYNO(uint8_t* dbcb, int32_t layno, int32_t* grpno, int32_t* rtn);
// The name of a group (256 bytes, zero-terminated); *rtn -1 when it has none.
void GET_GRPNM_FROM_GRPNO(uint8_t* dbcb, int32_t grpno, char* grpnm, int32_t* rtn);
void PUT_GRPNM(uint8_t* dbcb, int32_t grpno, const char* grpnm);
// Copies the definition of layer slayno to dlayno in group dgrpno; an
// existing dlayno keeps its own definition. The auxiliary layer (0) gives
// an unnamed layer of colour dlayno, line width 1 and the default placement.
void CPY_LAYER(uint8_t* dbcb, int32_t slayno, int32_t dlayno, int32_t dgrpno);

}  // extern "C"
