// The print system's outside programs: found in a suite folder, and
// started from a command line.
#include "prntools/programs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <system_error>

#include "prntools/prntools.h"
#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "qcore/process.h"

namespace prntools {

std::string program_path(const std::string& dir, const std::string& exe) {
  return qor::program_file_in(dir, exe);
}

pid_t start_program(const char* command_line) {
  if (!command_line || !*command_line) return -1;
  std::vector<std::string> words = prun::CommandWords(command_line);
  if (words.empty()) return -1;
  const std::string file = prun::ResolveProgram(words.front());
  if (file.empty() || ::access(file.c_str(), X_OK) != 0) return -1;
  words.front() = file;
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  qor::proc::SpawnOptions opt;
  opt.stdin_fd = null;
  const pid_t pid = qor::proc::spawn(words, opt);
  if (null >= 0) ::close(null);
  return pid;
}

}  // namespace prntools

extern "C" int32_t TqdDos_RunProgram(const char* command_line, bool wait, uint32_t* exit_code) {
  constexpr int32_t kNoCommandLine = -9446, kStartFailed = -9447;
  if (exit_code) *exit_code = 0;
  if (!command_line || !*command_line || prun::CommandWords(command_line).empty()) return kNoCommandLine;
  const pid_t pid = prntools::start_program(command_line);
  if (pid < 0) return kStartFailed;
  if (!wait) {
    // nobody waits for it here: reaped in the background when it ends
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return 0;
  }
  const int rc = qor::proc::wait(pid);
  if (exit_code) *exit_code = static_cast<uint32_t>(rc);
  return 0;
}
