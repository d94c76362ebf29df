/*
 * Keeps the session key in the QOR_SESSION environment variable, which child processes inherit,
 * and derives from it the folder for a session's run files and logs. Each set_session_key moves a
 * counter, by which a change can be noticed.
 */
#include "qcore/session.h"

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "qcore/paths.h"
#include "qcore/run_log.h"

namespace qor {

namespace {
std::atomic<uint64_t> g_session_generation{1};
}  // namespace

void set_session_key(const char* key) {
  if (key && *key) ::setenv("QOR_SESSION", key, 1);
  else ::unsetenv("QOR_SESSION");
  g_session_generation.fetch_add(1, std::memory_order_acq_rel);
}

uint64_t session_generation() { return g_session_generation.load(std::memory_order_acquire); }

std::string session_key() {
  const char* s = std::getenv("QOR_SESSION");
  return s ? std::string(s) : std::string();
}

std::filesystem::path session_run_dir() {
  std::filesystem::path run = Workspace::run_dir();
  if (run.empty()) return run;
  // A key "ab/../7-x" gives the folder "ab7-x"; if no character is left, the run folder itself is
  // used.
  std::string folder;
  // Only the characters of an owner tag: no key leaves the folder.
  for (unsigned char c : session_key())
    if (std::isalnum(c) || c == '-') folder += char(c);
  return folder.empty() ? run : run / "sessions" / folder;
}

std::filesystem::path session_log_path(const std::string& name) {
  std::filesystem::path dir = session_run_dir();
  return dir.empty() ? dir : dir / name;
}

bool append_session_log(const std::string& name, const std::string& line) {
  return append_log_line(session_log_path(name), line);
}

}  // namespace qor
