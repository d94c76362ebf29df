// One selection-buffer exchange over a link of its own.
#include "framework/framework.h"

extern "C" void SBSNDRCV(int16_t code, uint8_t* body) {
  TCB link{};
  uint8_t header[276] = {};
  qor::st_i16(header, code);
  SRVLNK2(&link, "OPLOGSRV");
  SRVLCK(&link);
  P_SEND(&link, header, 276);
  P_SEND(&link, body, 1024);
  P_RECV(&link, body, 1024);
  SRVUNLCK(&link);
  SRVUNLNK(&link);
}
