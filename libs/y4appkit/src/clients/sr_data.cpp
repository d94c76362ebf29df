// Module SR_DATA: one exchange with the element-database server.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

void SR_DATA(uint8_t* edb, int16_t code, uint8_t* request) {
  std::memcpy(request, edb, kEdbSize);
  qor::st_i16(request + kEdbRequestCode, code);
  // No result of the lock, send or receive is looked at: a failed exchange
  // leaves the request as it was sent.
  TCB* link = reinterpret_cast<TCB*>(edb);
  SRVLCK(link);
  P_SEND(link, request, int32_t(kEdbRequestSize));
  P_RECV(link, request, int32_t(kEdbRequestSize));
  SRVUNLCK(link);
  std::memcpy(edb, request, kEdbSize);
}

}  // namespace appkit
