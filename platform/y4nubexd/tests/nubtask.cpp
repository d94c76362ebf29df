// Test task of the base system, started by name as "A:NUBTASK.EXE".
//
// It opens its side of the channel, receives an 8-character tag and acts
// on it:
//   "SUM     "  receives one byte and a 32-bit integer (two more messages)
//              and answers one byte: the sum of all 13 bytes received, or
//              0xEE when a message was not of the length asked for;
//   "ECHO    "  answers every further message with the same bytes until
//              the channel ends;
//   "DIE     "  receives one more message and ends at once with code 3,
//              without answering;
//   "TYPE    "  answers the 4-byte task type of SHAREMEM_TASK_TYPE;
//   "SYSMEM  "  answers the 82 bytes of system memory slot 0xFC50;
//   "SERVER  "  links to the server named by the next 8-byte message,
//              takes a count byte and that many messages, sends them to the
//              server under the lock and answers the server's reply;
//   "NOTICE  "  sends the end notice of a command to "Nubex" and answers 1;
//   "COMMAND "  registers as a task, answers 1, takes one command the way a
//              resident task does (event, counter under the task mutex,
//              semaphore hand-over) and ends with 100 x (counter - 1) +
//              10 x flag + kind, the counter's new value also in system
//              memory slot 0xF000 of its session;
//   "MUTEX   "  takes a 32-bit task mutex handle, locks it, answers 1 and
//              ends while holding it;
//   "ENV     "  answers 1 when nothing the starter handed down is left in
//              the environment for programs the task starts, else 0;
//   "ORPHAN  "  starts the test server program as "ECHOSRV", answers 1 and
//              ends without closing it (its host must end it).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("NUBTASK",
                                      "a test task of the base system (\"A:NUBTASK.EXE\"): answers the "
                                      "tagged requests of the base-system tests.",
                                      "Reads and writes: only its task channel.")))
    return 0;
  TCB tcb;
  if (CTSKOPN(&tcb) != 0) return 2;
  char tag[8];
  if (C_RECV(&tcb, tag, 8) != 0) return 2;
  std::string t(tag, 8);
  if (t == "SUM     ") {
    uint8_t kind = 0;
    int32_t value = 0;
    int bad = 0;
    bad |= C_RECV(&tcb, &kind, 1);
    bad |= C_RECV(&tcb, &value, 4);
    uint8_t sum = 0;
    for (char c : t) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    sum = static_cast<uint8_t>(sum + kind);
    for (int i = 0; i < 4; ++i) sum = static_cast<uint8_t>(sum + ((value >> (8 * i)) & 0xFF));
    uint8_t answer = bad ? 0xEE : sum;
    C_SEND(&tcb, &answer, 1);
  } else if (t == "ECHO    ") {
    nubex::Bytes msg;
    while (nubex::receive(&tcb, msg) == 0) C_SEND(&tcb, msg.data(), static_cast<int32_t>(msg.size()));
  } else if (t == "DIE     ") {
    uint8_t b[16];
    C_RECV(&tcb, b, sizeof b);
    return 3;
  } else if (t == "TYPE    ") {
    void* seg = nullptr;
    GETSHRSEG("SHAREMEM_TASK_TYPE", &seg, 0);
    int32_t type = seg ? *static_cast<int32_t*>(seg) : -1;
    FREESEG(seg);
    C_SEND(&tcb, &type, 4);
  } else if (t == "SYSMEM  ") {
    uint8_t slot[82] = {};
    SYS_MEM_GET(0xFC50, slot, 82);
    C_SEND(&tcb, slot, 82);
  } else if (t == "SERVER  ") {
    char name[9] = {};
    C_RECV(&tcb, name, 8);
    uint8_t count = 0;
    C_RECV(&tcb, &count, 1);
    std::vector<nubex::Bytes> parts(count);
    for (auto& p : parts) nubex::receive(&tcb, p);
    TCB link;
    SRVLNK2(&link, name);
    SRVLCK(&link);
    for (auto& p : parts) P_SEND(&link, p.data(), static_cast<int32_t>(p.size()));
    nubex::Bytes reply;
    nubex::receive(&link, reply, 5000);
    SRVUNLCK(&link);
    SRVUNLNK(&link);
    C_SEND(&tcb, reply.data(), static_cast<int32_t>(reply.size()));
  } else if (t == "COMMAND ") {
    char self[8];
    int32_t seg = 0, mutex = 0;
    uint8_t rec[kTaskRecordSize];
    TASKH2_START(self, &seg, &mutex, rec);
    int32_t ev = 0;
    std::string name = "SEM_CMD_" + std::to_string(qor::ld_i16(rec));
    OPENSEM(name.c_str(), &ev);
    uint8_t one = 1;
    C_SEND(&tcb, &one, 1);
    if (!nubex::event_wait(ev, 10000)) return 2;
    nubex::event_reset(ev);
    int16_t kind = 0;
    MOVMEM(MAKEP(seg, kTaskCmdKind), &kind, 2);
    if (kind < 1 || kind > 6) return 0;
    int16_t counter = 0;
    MUTEXLOCK(mutex);
    MOVMEM(MAKEP(seg, kTaskCmdCounters + 2 * (kind - 1)), &counter, 2);
    ++counter;
    MOVMEM(&counter, MAKEP(seg, kTaskCmdCounters + 2 * (kind - 1)), 2);
    MUTEXFREE(mutex);
    SYS_MEM_PUT(0xF000, &counter, 2);
    int32_t sem = qor::ld_i32(rec + kTaskRecordSemaphore);
    SEMSET(sem);
    SEMWAIT(sem);
    uint8_t flag = 0;
    MOVMEM(MAKEP(seg, kTaskCmdFlag), &flag, 1);
    return 100 * (counter - 1) + flag * 10 + kind;
  } else if (t == "MUTEX   ") {
    int32_t handle = 0;
    C_RECV(&tcb, &handle, 4);
    uint8_t ok = MUTEXLOCK(handle) == 0 ? 1 : 0;
    C_SEND(&tcb, &ok, 1);
    return 0;
  } else if (t == "ENV     ") {
    uint8_t clean = 1;
    for (const char* v : {"QOR_TASK_FD", "QOR_TASK_TYPE", "QOR_PARENT_TASK", "QOR_SERVER_NAME"})
      if (std::getenv(v)) clean = 0;
    C_SEND(&tcb, &clean, 1);
  } else if (t == "ORPHAN  ") {
    TCB link;
    char own[8];
    TASKH2_START(own, nullptr, nullptr, nullptr);
    uint8_t ok = REGSRVOPN(&link, own, "ECHOSRV ", "A:NUBSRV.EXE   ") == 0 ? 1 : 0;
    C_SEND(&tcb, &ok, 1);
  } else if (t == "NOTICE  ") {
    TCB link;
    SRVLNK2(&link, "Nubex   ");
    int16_t notice = 40;
    P_SEND(&link, &notice, 2);
    uint8_t one = 1;
    C_SEND(&tcb, &one, 1);
  }
  return 0;
}
