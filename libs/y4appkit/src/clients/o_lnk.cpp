// Module O_LNK, the library's own copy: its link to the operation-record
// server and the exchange of one request on it.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

namespace {
TCB g_link;
}

void OPRC_LNK(const uint8_t*) { SRVLNK2(&g_link, "OPLOGSRV"); }
void OPRC_UNLNK(const uint8_t*) { SRVUNLNK(&g_link); }

void OPRC_SEND_RECV(int16_t code, uint8_t* body) {
  uint8_t header[kOprcHeaderSize] = {};
  qor::st_i16(header, code);
  SRVLCK(&g_link);
  P_SEND(&g_link, header, int32_t(kOprcHeaderSize));
  P_SEND(&g_link, body, int32_t(kOprcBodySize));
  P_RECV(&g_link, body, int32_t(kOprcBodySize));
  SRVUNLCK(&g_link);
}

}  // namespace appkit
