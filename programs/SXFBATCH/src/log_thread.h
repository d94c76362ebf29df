// The thread that starts the log viewer and watches it: it ends the viewer
// when it is asked to stop (a new log view, the end of the window).
#pragma once

#include <QThread>
#include <string>

namespace sxfbatch {

class LogThread : public QThread {
 public:
  // `viewer` a host path, `log` a suite path.
  LogThread(std::string viewer, unsigned long long owner, std::string log)
      : viewer_(std::move(viewer)), owner_(owner), log_(std::move(log)) {}
  // Asks the thread to end (it ends the viewer) and waits for it.
  void stop();

 protected:
  void run() override;

 private:
  std::string viewer_;
  unsigned long long owner_;
  std::string log_;
};

}  // namespace sxfbatch
