// Deletion of a drawing element with all that it holds, and the set lookup
// of a primitive.
#include "svtxedit.h"
#include "y4appkit/drawout.h"

// Y4APPKIT's deletion walks a set's members (nested sets first, each set
// once, so a set that holds itself ends the walk) on copies of the block.
extern "C" void PRM_ID_DEL(uint8_t* dbcb, int32_t* element_id) {
  if (*element_id > 0) DEL_PRM_ID(dbcb, *element_id);
  *element_id = -1;
}

// SEK_SPID: the registration table (DBL_PRC, DB_MEM_2) is never filled here.
extern "C" int32_t GET_SETPID_FM_FIP(int32_t /*kind*/, int32_t /*primitive_id*/) { return -1; }
