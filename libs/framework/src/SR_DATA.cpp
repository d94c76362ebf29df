// One exchange with the entity-database manager on the link that heads the
// caller's entity-database block; the reply's copy of the block replaces it.
#include <cstring>

#include "framework/framework.h"

extern "C" void SR_DATA(uint8_t* edb, int16_t code, uint8_t* request) {
  TCB* link = reinterpret_cast<TCB*>(edb);
  std::memcpy(request, edb, kEdbSize);
  qor::st_i16(request + 1536, code);
  SRVLCK(link);
  P_SEND(link, request, kEdbRequestSize);
  P_RECV(link, request, kEdbRequestSize);
  SRVUNLCK(link);
  std::memcpy(edb, request, kEdbSize);
}
