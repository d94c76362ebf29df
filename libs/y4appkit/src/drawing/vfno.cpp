// The current view frame of the kept drawing: its mode information at 514.
#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4appkit/blocks.h"
#include "y4appkit/drawcoord.h"
#include "y4dbcal/y4dbcal.h"

namespace {
constexpr int16_t kModeFrame = 0x202;
}

extern "C" {

void SET_VFNO(int16_t frame) {
  if (!CHK_DBCB()) return;
  uint8_t b[2];
  qor::st_i16(b, frame);
  PUT_MODE_INF(appkit::kept_dbcb(), kModeFrame, b, 2);
}

int16_t CUR_VFNO(void) {
  if (!CHK_DBCB()) return 0;
  uint8_t b[2] = {};
  GET_MODE_INF(appkit::kept_dbcb(), kModeFrame, b, 2);
  return qor::ld_i16(b);
}

}  // extern "C"
