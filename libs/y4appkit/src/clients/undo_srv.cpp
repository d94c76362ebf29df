// Module UNDO_SRV: the undo list of the task's operations on the server.
#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

namespace {
int32_t g_cursor = 0;  // read position of the start/middle/end walk
}

void CLR_UNDO_OPRC() {
  uint8_t body[kOprcBodySize] = {};
  OPRC_SEND_RECV(134, body);
}

void ADD_UNDO_OPRC(int32_t id) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i32(body + 64, id);
  OPRC_SEND_RECV(135, body);
}

void REPS_UNDO_OPRC() { g_cursor = 0; }

void REPM_UNDO_OPRC(int32_t* id) {
  uint8_t body[kOprcBodySize] = {};
  qor::st_i16(body + 111, int16_t(g_cursor));
  OPRC_SEND_RECV(136, body);
  *id = qor::ld_i32(body + 64);
  ++g_cursor;
}

void REPE_UNDO_OPRC() {}

}  // namespace appkit
