// Link of the program to the operation-record server, and its exchange.
#include "framework/framework.h"
#include "framework/outside.h"
#include "y4appkit/edb_client.h"

namespace {
TCB g_link;
}

extern "C" {

void OPRC_LNK(OCB*) {
  fw::call_log("OPRC_LNK");
  SRVLNK2(&g_link, "OPLOGSRV");
}

void OPRC_UNLNK(OCB*) {
  fw::call_log("OPRC_UNLNK");
  SRVUNLNK(&g_link);
}

// The exchange is Y4APPKIT's, on the program's own link.
void OPRC_SEND_RECV(int16_t code, uint8_t* body) { appkit::oprc_exchange(&g_link, code, body); }

}  // extern "C"
