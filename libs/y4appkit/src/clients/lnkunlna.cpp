// Module LNKUNLNA: the entity and figure databases on one EDB block.
#include "clients/appkit_clients.h"
#include "y4appkit/blocks.h"
#include "y4fdbman/y4fdbman.h"

extern "C" {

void EFADB_LNK(void* edb) {
  auto* b = static_cast<uint8_t*>(edb);
  appkit::E_STT(b);
  FDB_STT(b + 512);
}

void EFADB_UNLNK(void* edb) {
  auto* b = static_cast<uint8_t*>(edb);
  FDB_END(b + 512);
  appkit::E_END(b);
}

}  // extern "C"
