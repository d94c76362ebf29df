// Module CM_SR: one exchange with the operation-record server over a link
// of its own, linked and unlinked for the request.
#include "appkit_clients.h"
#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

void CM_SEND_RECV(int16_t code, uint8_t* body) {
  TCB link{};
  uint8_t header[kOprcHeaderSize] = {};
  qor::st_i16(header, code);
  SRVLNK2(&link, "OPLOGSRV");
  SRVLCK(&link);
  P_SEND(&link, header, int32_t(kOprcHeaderSize));
  P_SEND(&link, body, int32_t(kOprcBodySize));
  P_RECV(&link, body, int32_t(kOprcBodySize));
  SRVUNLCK(&link);
  SRVUNLNK(&link);
}

}  // namespace appkit
