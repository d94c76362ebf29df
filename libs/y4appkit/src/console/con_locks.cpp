// Module LOCKS: the console's input-only lock and the entity-database lock,
// one call each.
#include "clients/appkit_clients.h"
#include "y4appkit/console.h"

extern "C" {

void LOCK_INPUT_ONLY(void) { IONLY_LOCK(); }
void UNLOCK_INPUT_ONLY(void) { IONLY_UNLOCK(); }
void AP_EDB_DBLOCK_STT(uint8_t* edb) { appkit::DBLOCK(edb); }
void AP_EDB_DBLOCK_END(uint8_t* edb) { appkit::DBLOCK_2(edb); }

}  // extern "C"
