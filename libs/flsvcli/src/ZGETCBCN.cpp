// The cabinet's current position and its entries. The position values
// last fetched are kept for the entry lookups.
#include "cabinet_path.h"

namespace {
int32_t g_top = 0;
int32_t g_inner = 0;
}

extern "C" {

void ZGETCBCN(int32_t* count) {
  GET_TCP(1, &g_top);
  GET_ICP(1, g_top, &g_inner);
  GET_LCNT(1, g_top, g_inner, count);
}

// Also called ZGETCBCN_TPN by the drawing write-out.
void ZGETCBSN(int32_t index, int32_t* sheet) { GET_TPN(1, g_top, g_inner, index, sheet); }

}  // extern "C"
