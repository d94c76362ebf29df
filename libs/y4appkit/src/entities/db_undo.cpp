// Undo blocks of the drawing database: the first step of a block opens it,
// each later step sets a break point.
#include "y4appkit/undo.h"
#include "y4dbcal/y4dbcal.h"

namespace {
// Whether the current block was opened.
bool g_open = false;

uint8_t* dbcb_of(void* dbcb) { return static_cast<uint8_t*>(dbcb); }
}  // namespace

extern "C" {

void STT_DB_UNDO(void*) { g_open = false; }

void SET_DB_UNDO(void* dbcb) {
  if (!g_open) DB_BLOCK_START(dbcb_of(dbcb));
  else DEF_BREAK_POINT(dbcb_of(dbcb));
  g_open = true;
}

void RECOVER_DB(void* dbcb) { DB_STEP_RECOVER(dbcb_of(dbcb)); }

void END_DB_UNDO(void* dbcb) {
  // Closing forgets the block, so that the next one opens a block of its
  // own rather than marking a step in this one.
  if (g_open) DB_BLOCK_END(dbcb_of(dbcb));
  g_open = false;
}

}  // extern "C"
