// The entity-input services as one group (EDB_SRV0_INIT, EDB_SRV0_FINI)
// and the library's entity-editing start and end that bracket them.
#include "clients/appkit_clients.h"
#include "y4appkit/console.h"
#include "y4appkit/entity_input.h"

extern "C" {

void EDB_SRV0_INIT(void* edb) {
  EDB_NEXT_KIND_INIT(edb);
  EDB_KNDNAM_INIT(edb);
}

void EDB_SRV0_FINI(void* edb) {
  EDB_NEXT_KIND_FINI(edb);
  EDB_KNDNAM_FINI(edb);
}

void CUT_EDB_STT() {
  EDB_SRV0_INIT(appkit::kept_edb());
  DEF_NO_NM_LIMIT(5, 10);
}

void CUT_EDB_END() { EDB_SRV0_FINI(appkit::kept_edb()); }

}  // extern "C"
