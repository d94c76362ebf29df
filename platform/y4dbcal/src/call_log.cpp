// The process's call log (y4dbcal/call_log.h).
#include "y4dbcal/call_log.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace y4dbcal {

namespace {
std::atomic<bool> g_on{false};
std::mutex g_mu;
std::vector<std::string> g_log;
}  // namespace

void note_call(const char* name) {
  if (!g_on.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(g_mu);
  g_log.emplace_back(name);
}

void call_log_on() {
  std::lock_guard lock(g_mu);
  g_log.clear();
  g_on = true;
}

void call_log_off() { g_on = false; }

std::vector<std::string> call_log() {
  std::lock_guard lock(g_mu);
  return g_log;
}

int call_count(const std::string& name) {
  std::lock_guard lock(g_mu);
  return int(std::count(g_log.begin(), g_log.end(), name));
}

}  // namespace y4dbcal
