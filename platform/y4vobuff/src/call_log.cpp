// The process's call log (y4vobuff/call_log.h).
#include "y4vobuff/call_log.h"

#include <charconv>

#include "internal.h"
#include "qcore/call_log.h"

namespace y4vobuff {

namespace {
// Builds each log line in a LogLine object and hands it to one process-wide log when that object
// is destroyed. Arguments are appended by chained calls, which add nothing if logging was off when
// the line began.
qor::CallLog g_log;
}  // namespace

bool logging() { return g_log.on(); }

LogLine::LogLine(const char* name) : on_(logging()) {
  if (on_) line_ = name;
}

LogLine::~LogLine() {
  if (on_) g_log.note(std::move(line_));
}

LogLine& LogLine::i(int64_t v) {
  if (on_) line_ += " " + std::to_string(v);
  return *this;
}

LogLine& LogLine::r(double v) {
  if (!on_) return *this;
  char buf[40];
  // to_chars writes no terminating zero, so res.ptr marks the end; 0.1 comes out as 0.1 and 100.0
  // as 100.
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

void call_log_on() { g_log.start(); }
void call_log_off() { g_log.stop(); }
std::vector<std::string> call_log() { return g_log.lines(); }

std::vector<std::string> call_names() {
  std::vector<std::string> names;
  // A line without arguments has no blank; find then gives npos and the whole line is the name.
  for (const std::string& line : call_log()) names.push_back(line.substr(0, line.find(' ')));
  return names;
}

}  // namespace y4vobuff
