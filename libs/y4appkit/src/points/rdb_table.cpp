// The point name chosen in a relational table through the table-maintenance
// program, and the hand-over of the drawing-database block to a child task.
#include <cstring>

#include "y4appkit/testsupport/host_tasks_internal.h"
#include "y4appkit/sheet_input.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {
constexpr int32_t kDbcbSize = 284;
constexpr size_t kNameSize = 41;
}  // namespace

extern "C" {

void MOT_RDB_JKN(void*, int16_t jk, uint8_t* name40) {
  TCB tcb{};
  uint8_t answer[kNameSize] = {};
  if (TSKOPEN(&tcb, "A:TBLMAINT.EXE ", " ") == 0) {
    const int16_t first = 1, kind = jk;
    uint8_t name[kNameSize] = {};
    std::memcpy(name, name40, size_t(name40[0] > 40 ? 40 : name40[0]) + 1);
    if (name[0] > 40) name[0] = 40;
    bool sent = P_SEND(&tcb, &first, 2) == 0 && P_SEND(&tcb, &kind, 2) == 0 &&
                P_SEND(&tcb, name, int32_t(kNameSize)) == 0;
    // A program that ended, or never answers within the host answer wait,
    // gives no name rather than a wait for ever.
    nubex::Bytes m;
    if (sent && nubex::receive(&tcb, m, appkit::host_answer_wait()) == 0 &&
        m.size() == kNameSize && m[0] <= 40)
      std::memcpy(answer, m.data(), kNameSize);
    TSKCLS(&tcb);
  }
  std::memcpy(name40, answer, size_t(answer[0]) + 1);
}

void DBCB_P_SEND(TCB* channel, void* dbcb) { P_SEND(channel, dbcb, kDbcbSize); }

void DBCB_C_RECV(TCB* channel, void* dbcb) {
  if (C_RECV(channel, dbcb, kDbcbSize) == 0) TCB_SET(static_cast<TCB*>(dbcb));
}

void DBCB_C_SEND(TCB*, void* dbcb) { TCB_UNSET(static_cast<TCB*>(dbcb)); }

void DBCB_P_RECV(TCB*, void*) {}

}  // extern "C"
