// An in-process log of the calls a stand-in library answered, for tests:
// switched on (and emptied) by the test, one line per call, read back as a
// copy. Each library keeps its own log.
#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace qor {

class CallLog {
 public:
  bool on() const { return on_.load(std::memory_order_relaxed); }
  void start() {
    std::lock_guard lock(mu_);
    lines_.clear();
    on_ = true;
  }
  void stop() { on_ = false; }
  void note(std::string line) {
    if (!on()) return;
    std::lock_guard lock(mu_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mu_);
    return lines_;
  }
  int count(const std::string& line) const {
    std::lock_guard lock(mu_);
    return int(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  std::atomic<bool> on_{false};
  mutable std::mutex mu_;
  std::vector<std::string> lines_;
};

}  // namespace qor
