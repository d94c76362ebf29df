// Module O_LNK, the library's own copy: its link to the operation-record
// server and the exchange of one request on it. The exchange itself is the
// one the task framework's copy calls on its own link.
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

void oprc_exchange(TCB* link, int16_t code, uint8_t* body) {
  uint8_t header[kOprcHeaderSize] = {};
  qor::st_i16(header, code);
  SRVLCK(link);
  P_SEND(link, header, int32_t(kOprcHeaderSize));
  P_SEND(link, body, int32_t(kOprcBodySize));
  P_RECV(link, body, int32_t(kOprcBodySize));
  SRVUNLCK(link);
}

void OPRC_SEND_RECV(int16_t code, uint8_t* body) { oprc_exchange(&g_link, code, body); }

}  // namespace appkit
