// Module DZW_CAL: the run of the drawing-writer task SECLNDRW.
#include <cstdint>
#include <cstring>
#include <vector>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4appkit/drawlink.h"
#include "y4appkit/entities.h"
#include "y4edbdll/y4edbdll.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kQueueMax = 500;
constexpr int16_t kIds = 11, kUndoStart = 3, kUndoEnd = 4, kEnd = 99;

// The run, process-wide. No result of the channel calls is examined.
struct Run {
  TCB channel{};
  bool active = false;
  std::vector<int32_t> queue;  // kQueueMax ids while a run is active
  int32_t count = 0;
} g;

void send_code(int16_t code) {
  uint8_t b[2];
  qor::st_i16(b, code);
  P_SEND(&g.channel, b, 2);
}

void read_answer() {
  uint8_t answer = 0;
  P_RECV(&g.channel, &answer, 1);
}

// Request 11 with the queued ids; the queue is empty afterwards.
void send_queue() {
  send_code(kIds);
  uint8_t n[2];
  qor::st_i16(n, int16_t(g.count));
  P_SEND(&g.channel, n, 2);
  std::vector<uint8_t> ids(size_t(g.count) * 4);
  for (int32_t i = 0; i < g.count; ++i) qor::st_i32(ids.data() + 4 * i, g.queue[size_t(i)]);
  P_SEND(&g.channel, ids.data(), int32_t(ids.size()));
  read_answer();
  g.count = 0;
}

}  // namespace

extern "C" {

void STT_DRF(void) {
  g.active = true;
  std::memset(&g.channel, 0, sizeof g.channel);
  TSKOPEN(&g.channel, "A:SECLNDRW.EXE ", " ");
  g.count = 0;
  g.queue.assign(kQueueMax, 0);
}

void WRT_DRF(int32_t jk, int32_t eid) {
  if (!g.active) return;
  // |EID|; the one id without a magnitude names no entity.
  int32_t id = eid == INT32_MIN ? 0 : (eid < 0 ? -eid : eid);
  int32_t lvl0 = 0;
  EDB_CHK_LVL0(appkit::kept_edb(), id, &lvl0);
  int32_t jid = GET_JID_FM_EID(appkit::kept_edb(), jk, lvl0);
  if (g.count + 1 > kQueueMax) send_queue();
  g.queue[size_t(g.count++)] = jid;
}

void UNDOS_DRF(void) {
  if (!g.active) return;
  send_code(kUndoStart);
  read_answer();
}

void UNDOE_DRF(void) {
  if (!g.active) return;
  if (g.count > 0) send_queue();
  send_code(kUndoEnd);
  read_answer();
}

void END_DRF(void) {
  if (!g.active) return;
  if (g.count > 0) send_queue();
  g.queue.clear();
  g.queue.shrink_to_fit();
  g.active = false;
  send_code(kEnd);
  read_answer();
  TSKCLS(&g.channel);
}

}  // extern "C"
