// The log viewer's thread.
#include "log_thread.h"

#include "qcore/process.h"

namespace sxfbatch {

void LogThread::run() {
  if (log_.empty() || viewer_.empty()) return;
  const pid_t pid = qor::proc::spawn({viewer_, std::to_string(owner_), log_});
  if (pid < 0) return;
  bool ended = false;
  while (!isInterruptionRequested()) {
    // A result of -1 keeps the loop going, so a request to stop is noticed between two waits.
    // Another result counts as the viewer's end and skips terminate.
    if (qor::proc::wait(pid, 50) != -1) {
      ended = true;
      break;
    }
  }
  if (!ended) qor::proc::terminate(pid);
  viewer_.clear();
  log_.clear();
  owner_ = 0;
}

void LogThread::stop() {
  requestInterruption();
  wait();
}

}  // namespace sxfbatch
