// Link of the program to the operation-record server, and its exchange.
#include <cstring>

#include "framework/framework.h"
#include "framework/outside.h"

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

void OPRC_SEND_RECV(int16_t code, uint8_t* body) {
  uint8_t header[276] = {};
  qor::st_i16(header, code);
  SRVLCK(&g_link);
  P_SEND(&g_link, header, 276);
  P_SEND(&g_link, body, 1024);
  P_RECV(&g_link, body, 1024);
  SRVUNLCK(&g_link);
}

}  // extern "C"
