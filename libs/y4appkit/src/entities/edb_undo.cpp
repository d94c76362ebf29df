// Undo blocks of the entity and figure databases. Only the figure database
// takes changes back; the entity database's own undo steps are called too
// but keep nothing.
#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "y4appkit/undo.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit;

namespace {
// Step marks asked for since the block started; the first is not recorded.
int32_t g_steps = 0;
}  // namespace

extern "C" {

void STT_EDB_UNDO(void* edb) {
  FDB_BLOCK_STT(fdb_of(edb));
  UNDO(0);
  g_steps = 0;
}

void DEF_EDB_UNDO(void* edb) {
  ++g_steps;
  if (g_steps > 1) FDB_BLOCK_STP(fdb_of(edb));
  UNDO_DEF(0);
}

void END_EDB_UNDO(void* edb) {
  FDB_BLOCK_END(fdb_of(edb));
  UNDO_END(0);
}

void RECOVER_EDB(void* edb) {
  FDB_UNDO_STP(fdb_of(edb));
  UNDO_RCV(0);
}

}  // extern "C"
