// Task start-up skeleton: single-run and resident tasks.
//
// A resident task runs three threads: the start-up thread (asleep for
// ever), the main-task thread (MAIN) and the command listener. The listener
// stops the main task through the base system, serves the command, and
// either lets the main task go on or ends the program. Linux cannot suspend
// a thread from outside: the main task is held for good at its next
// base-system call instead, so MAIN never resumes past that point.
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <cstring>
#include <ctime>
#include <string>

#include "framework/framework.h"
#include "y4nubexd/nubex.h"

namespace {

// Exit code of a resident task: the code the system reports for a process
// that is still running (Windows' still-active code).
constexpr int kStillActive = 259;
// Exit code of a resident task whose command event could not be opened.
constexpr int kNoCommandEvent = 1;
// Exit code of a task program started without a starter (from a shell).
constexpr int kNoStarter = 2;
// Exit code of a run that met an error its program did not handle.
constexpr int kUnexpectedError = 70;
// The listener tries to open its command event every 100 ms for this long
// (3 seconds) before it gives up.
constexpr int kEventOpenTries = 30;

pthread_t g_main_thread;
std::atomic<bool> g_restart{false};
// The first of "MAIN returned" and "told to end" runs the clean-up; the
// hooks must run exactly once.
std::atomic<bool> g_ending{false};
int16_t g_cmd_kind = 0;
uint8_t g_cmd_flag = 0;
int16_t g_counter = 0;

void set_thread_priority(int nice_value) {
  // Raising needs privileges; a refusal changes nothing here.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice_value);
}

void sleep_ms(long ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void flush_files() { std::fflush(nullptr); }

[[noreturn]] void end_process(int code = kStillActive) {
  flush_files();
  std::_Exit(code);
}

[[noreturn]] void sleep_forever() {
  for (;;) sleep_ms(1000000);
}

void suspend_main_task() { nubex::suspend_main_task(); }

void say_unexpected(const char* what) {
  std::fprintf(stderr,
               "%s: the task met an unexpected error (%s) and ended; what it had not stored yet is not stored\n",
               program_invocation_short_name, what);
}

// The program's main procedure. An exception that nothing in the program
// took ends the run here instead of the process: the person is told, the
// run ends with a failure code, and nothing after the point where it arose
// is written (the hooks below only close links).
// False when it met such an error.
bool run_main() {
  try {
    MAIN();
    return true;
  } catch (const std::exception& e) {
    say_unexpected(e.what());
  } catch (...) {
    say_unexpected("no description");
  }
  TASK_END_CODE(kUnexpectedError);
  return false;
}

// Ending routine of a resident task told to end (or unable to listen).
[[noreturn]] void ending_routine(int code = kStillActive) {
  g_restart = false;
  StartMainTask();
  CANCELAF();
  TERM();
  CANCELAP();
  TERMNATE();
  CLEAR_CMD_BUF();
  CMD_BUF_POP();
  end_process(code);
}

// A resident task that cannot hear its commands could never be told to
// end: report the trouble with the command event to the base system and
// end the task, clean-up hooks and all, with a failure code.
[[noreturn]] void give_up_listening() {
  WAIT_ENABLE();
  if (g_ending.exchange(true)) sleep_forever();  // MAIN has returned: it ends itself
  StopMainTask();
  suspend_main_task();
  ending_routine(kNoCommandEvent);
}

void command_step() {
  SET_CMD_BUF();
  g_restart = true;
  MOVMEM(MAKEP(TASK_CMDSEG, kTaskCmdKind), &g_cmd_kind, 2);
  if (g_cmd_kind < 1 || g_cmd_kind > 6) return;

  int32_t off = int32_t(kTaskCmdCounters) + 2 * (g_cmd_kind - 1);
  MUTEXLOCK(TASK_MUTEX);
  MOVMEM(MAKEP(TASK_CMDSEG, off), &g_counter, 2);
  g_counter = int16_t(uint16_t(g_counter) + 1u);  // 32767 wraps to -32768
  MOVMEM(&g_counter, MAKEP(TASK_CMDSEG, off), 2);
  MUTEXFREE(TASK_MUTEX);

  int32_t sem = qor::ld_i32(TASK_RECORD + kTaskRecordSemaphore);
  SEMSET(sem);
  qor::st_i32(TASK_RECORD + kTaskRecordWaitResult, SEMWAIT(sem));

  MOVMEM(MAKEP(TASK_CMDSEG, kTaskCmdFlag), &g_cmd_flag, 1);
  if (g_cmd_flag & 1) {
    CLEAR_CMD_BUF();
    CMD_BUF_POP();
    return;
  }
  if (g_ending.exchange(true)) sleep_forever();  // MAIN has returned: it ends itself
  suspend_main_task();
  ending_routine();
}

void* main_task_thread(void*) {
  RABER_INIT(&RABX, &RABY, &RABA);
  const bool ran = run_main();
  if (g_ending.exchange(true)) sleep_forever();  // the listener is ending the program
  CANCELAF();
  TERM();
  CANCELAP();
  TERMNATE();
  CMD_BUF_POP();
  end_process(ran ? kStillActive : kUnexpectedError);
}

void* listener_thread(void*) {
  std::string name = "SEM_CMD_" + std::to_string(qor::ld_i16(TASK_RECORD + kTaskRecordTaskNo));
  if (name.size() > 80) name.resize(80);
  int32_t event = 0;
  // An event that cannot be opened is tried again for a while, then the
  // task gives up.
  for (int tries = 1; OPENSEM(name.c_str(), &event) != 0; ++tries) {
    if (tries >= kEventOpenTries) give_up_listening();
    sleep_ms(100);
  }
  set_thread_priority(-20);
  OPEN_ENABLE();
  for (;;) {
    while (!nubex::event_wait(event, -1)) sleep_ms(10);
    if (!nubex::event_reset(event)) WAIT_ENABLE();
    StopMainTask();
    SET_ENABLE();
    nubex::event_reset(event);
    command_step();
    if (g_restart) StartMainTask();
    set_thread_priority(-20);
  }
}

}  // namespace

extern "C" int TASKHEAD() {
  // Without a starter there is nobody to take the parameters from or to
  // answer: the program says how it is started and does nothing.
  if (nubex::refuse_bare_start()) return kNoStarter;
  int32_t task_type = 0;
  void* block = nullptr;
  if (GETSHRSEG("SHAREMEM_TASK_TYPE", &block, 0) == 0 && block) {
    MOVMEM(block, &task_type, 4);
    FREESEG(block);
  }
  TASKH2_START(TASK_SELF_ID, &TASK_CMDSEG, &TASK_MUTEX, TASK_RECORD);

  if (task_type == 1) {
    pthread_t listener;
    pthread_create(&g_main_thread, nullptr, main_task_thread, nullptr);
    pthread_create(&listener, nullptr, listener_thread, nullptr);
    set_thread_priority(19);
    sleep_forever();
  }

  RABER_INIT(&RABX, &RABY, &RABA);
  run_main();
  CANCELAF();
  TERM();
  CANCELAP();
  TERMNATE();
  flush_files();
  return TASK_END_CODE_OF_RUN();
}
