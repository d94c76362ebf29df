// SECLNDRW: the drawing-writer task of Y4APPKIT's STT_DRF .. END_DRF. It
// opens its starter's drawing ("********") and the entity database, then
// serves requests until request 99 or the end of its channel, answering
// each with one byte (0):
//   11  count (16-bit) and count x 32-bit entity ids: the figure of each
//       entity is written into the drawing (WRT_DB_FID); id 0 and entities
//       without a figure write nothing
//   3   opens an undo block of the drawing, 4 closes it
//   99  closes the drawing (its changes go back to the starter's drawing)
//       before the answer, then ends
// Each request is written to the call log (QOR_CALL_LOG): "SECLNDRW 11
// <count> <first id> <last id>", "SECLNDRW 3", "SECLNDRW 4", "SECLNDRW 99".
#include <cstdint>
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/drawfig.h"
#include "y4appkit/drawlink.h"
#include "y4appkit/entities.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kBatchMax = 500;

TCB g_channel{};
bool g_drawing = false;  // the starter's drawing is open in DBCB

void answer() {
  uint8_t zero = 0;
  C_SEND(&g_channel, &zero, 1);
}

void open_drawing() {
  g_drawing = DB_OPEN(DBCB, "********") == 0;
  if (!g_drawing) {
    fw::call_log("SECLNDRW", "no drawing");
    return;
  }
  SET_DBCB(DBCB);
  DB_LNK(DBCB);
  EFADB_LNK(EDB);
  SET_EDB(EDB);
}

void close_drawing() {
  if (!g_drawing) return;
  g_drawing = false;
  DB_UNLNK(DBCB);
  EFADB_UNLNK(EDB);
  DB_CLOSE(DBCB);
}

void write_figure(int32_t id) {
  if (!g_drawing || id == 0) return;
  int32_t fk = 0, fip = 0;
  GET_FIP_FM_EID(EDB, id, &fk, &fip);
  if (fip == 0) return;
  WRT_DB_FID(DBCB, EDB, fk, fip);
}

// Request 11: the count, then the ids.
void write_batch() {
  uint8_t n[2] = {};
  C_RECV(&g_channel, n, 2);
  int32_t count = qor::ld_i16(n);
  if (count < 0) count = 0;
  if (count > kBatchMax) count = kBatchMax;
  uint8_t ids[kBatchMax * 4] = {};
  if (count > 0) C_RECV(&g_channel, ids, count * 4);
  std::string line = "11 " + std::to_string(count);
  if (count > 0)
    line += " " + std::to_string(qor::ld_i32(ids)) + " " + std::to_string(qor::ld_i32(ids + 4 * (count - 1)));
  fw::call_log("SECLNDRW", line.c_str());
  for (int32_t i = 0; i < count; ++i) write_figure(qor::ld_i32(ids + 4 * i));
}

}  // namespace

extern "C" void MAIN() {
  CTSKOPN(&g_channel);
  open_drawing();
  for (;;) {
    uint8_t code[2] = {};
    if (C_RECV(&g_channel, code, 2) != 0) break;  // the starter is gone
    int16_t request = qor::ld_i16(code);
    switch (request) {
      case 11:
        write_batch();
        break;
      case 3:
        fw::call_log("SECLNDRW", "3");
        if (g_drawing) DB_BLOCK_START(DBCB);
        break;
      case 4:
        fw::call_log("SECLNDRW", "4");
        if (g_drawing) DB_BLOCK_END(DBCB);
        break;
      case 99:
        fw::call_log("SECLNDRW", "99");
        close_drawing();
        answer();
        return;
      default:
        fw::call_log("SECLNDRW", ("unknown " + std::to_string(request)).c_str());
        break;
    }
    answer();
  }
  close_drawing();
}

extern "C" void CANCELAF() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SECLNDRW",
                                      "the drawing-writer task of the application library: draws entities "
                                      "on request; the library's drawing-writer calls (STT_DRF to END_DRF) "
                                      "start it.",
                                      "Writes: elements into its starter's drawing.")))
    return 0;
  return TASKHEAD();
}
