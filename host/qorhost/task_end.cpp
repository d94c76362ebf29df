/*
 * Flushes pending output, closes the channel, then takes a negative answer from the wait as the
 * sign to terminate the process.
 */
#include "task_end.h"

#include <cstdio>

#include "qcore/process.h"
#include "y4nubexd/nubex.h"

namespace qorhost {

int end_task(TCB* channel, pid_t pid, int wait_ms) {
  std::fflush(stdout);
  TSKCLS(channel);
  const int code = qor::proc::wait(pid, wait_ms);
  if (code < 0) {
    qor::proc::terminate(pid);
    std::printf("task did not end in time; ended by the host\n");
    return -1;
  }
  std::printf("task ended with code %d\n", code);
  return code;
}

}  // namespace qorhost
