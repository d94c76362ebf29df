// Module LNKUNLNK: the link of an EDB block to the element-database server.
#include "clients/appkit_clients.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

void LNKUNLNK(uint8_t* edb) { SRVLNK2(reinterpret_cast<TCB*>(edb), "ELMSRV  "); }
void UNLNK(uint8_t* edb) { SRVUNLNK(reinterpret_cast<TCB*>(edb)); }

}  // namespace appkit
