// A drawing-base mode item of the operation-record server (request 4, a
// header alone each way).
#include "framework/framework.h"

extern "C" void DRFB_MODE_GET(int16_t item, int32_t* value) {
  TCB link{};
  uint8_t header[276] = {};
  qor::st_i16(header, 4);
  qor::st_i16(header + 258, item);
  SRVLNK2(&link, "OPLOGSRV");
  SRVLCK(&link);
  P_SEND(&link, header, 276);
  P_RECV(&link, header, 276);
  SRVUNLCK(&link);
  SRVUNLNK(&link);
  *value = qor::ld_i16(header + 260);
}
