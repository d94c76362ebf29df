// Debug output: each text becomes one line of the trace file named by
// QOR_DEBUG_TRACE, else of the log run/debug.log of the open workspace, or
// of standard error when there is neither; never of standard output.
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "qcore/run_log.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"

extern "C" void W32SOUTPUTDEBUGSTRING(const uint8_t* text255) {
  char z[256];
  _StringtoAsciiz(z, text255);
  std::string line = qor::cp932_to_utf8(z);
  line += '\n';
  static std::mutex mu;
  std::lock_guard<std::mutex> lock(mu);
  const char* trace = std::getenv("QOR_DEBUG_TRACE");
  if (trace && *trace) {
    // Appended and closed at once, so that every line is kept whatever
    // happens to the process after it.
    if (FILE* f = std::fopen(trace, "ab")) {
      std::fwrite(line.data(), 1, line.size(), f);
      std::fclose(f);
    }
    return;
  }
  line.pop_back();
  if (qor::append_run_log("debug.log", line)) return;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}
