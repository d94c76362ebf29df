// The process's call log (y4vobuff/call_log.h).
#include "y4vobuff/call_log.h"

#include <atomic>
#include <charconv>
#include <mutex>

#include "internal.h"

namespace y4vobuff {

namespace {
std::atomic<bool> g_on{false};
std::mutex g_mu;
std::vector<std::string> g_log;
}  // namespace

bool logging() { return g_on.load(std::memory_order_relaxed); }

LogLine::LogLine(const char* name) : on_(logging()) {
  if (on_) line_ = name;
}

LogLine::~LogLine() {
  if (!on_) return;
  std::lock_guard lock(g_mu);
  g_log.push_back(std::move(line_));
}

LogLine& LogLine::i(int64_t v) {
  if (on_) line_ += " " + std::to_string(v);
  return *this;
}

LogLine& LogLine::r(double v) {
  if (!on_) return *this;
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  line_ += ' ';
  line_.append(buf, res.ptr);
  return *this;
}

LogLine& LogLine::s(std::string_view v) {
  if (on_) {
    line_ += " \"";
    line_ += v;
    line_ += '"';
  }
  return *this;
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

std::vector<std::string> call_names() {
  std::vector<std::string> names;
  for (const std::string& line : call_log()) names.push_back(line.substr(0, line.find(' ')));
  return names;
}

}  // namespace y4vobuff
