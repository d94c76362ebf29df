// The process's call log (y4dbcal/call_log.h).
#include "y4dbcal/call_log.h"

#include "qcore/call_log.h"

namespace y4dbcal {

namespace {
qor::CallLog g_log;
}  // namespace

// Records the name only while the log is switched on; otherwise the call changes nothing, neither
// the lines nor the counts.
void note_call(const char* name) {
  if (g_log.on()) g_log.note(name);
}

void call_log_on() { g_log.start(); }
void call_log_off() { g_log.stop(); }
std::vector<std::string> call_log() { return g_log.lines(); }
int call_count(const std::string& name) { return g_log.count(name); }

}  // namespace y4dbcal
