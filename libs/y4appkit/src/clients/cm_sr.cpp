// Module CM_SR: one exchange with the operation-record server over a link
// of its own, linked and unlinked for the request. The answer is taken into
// a copy and handed on only when the link, lock, sends and receive all
// succeeded; otherwise the body stays as it was and the failing status is
// returned.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

int32_t CM_SEND_RECV(int16_t code, uint8_t* body) {
  TCB link{};
  uint8_t header[kOprcHeaderSize] = {};
  uint8_t answer[kOprcBodySize];
  qor::st_i16(header, code);
  int32_t rc = SRVLNK2(&link, "OPLOGSRV");
  if (rc != 0) return rc;
  rc = SRVLCK(&link);
  if (rc == 0) {
    std::memcpy(answer, body, sizeof answer);
    rc = P_SEND(&link, header, int32_t(kOprcHeaderSize));
    if (rc == 0) rc = P_SEND(&link, answer, int32_t(kOprcBodySize));
    if (rc == 0) rc = P_RECV(&link, answer, int32_t(kOprcBodySize));
    SRVUNLCK(&link);
  }
  SRVUNLNK(&link);
  if (rc == 0) std::memcpy(body, answer, sizeof answer);
  return rc;
}

}  // namespace appkit
