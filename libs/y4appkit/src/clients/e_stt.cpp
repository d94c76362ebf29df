// Start and end of the use of the entity database on an EDB block.
#include "clients/appkit_clients.h"
#include "y4edbdll/y4edbdll.h"

namespace appkit {

void E_STT(uint8_t* edb) {
  uint8_t req[kEdbRequestSize] = {};
  LNKUNLNK(edb);
  SR_DATA(edb, 11, req);
  EDB_BLK_ALC(edb);
}

void E_END(uint8_t* edb) {
  uint8_t req[kEdbRequestSize] = {};
  EDB_BLK_FRE(edb);
  SR_DATA(edb, 12, req);
  UNLNK(edb);
}

}  // namespace appkit
