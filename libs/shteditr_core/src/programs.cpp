// Starting other programs (the shell of a drawing picture and the like):
// the program file found in its suite folder, the arguments as a vector,
// never one command line a shell would read.
#include <sys/wait.h>

#include <vector>

#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "shteditr_core/ports.h"
#include "shteditr_core/support.h"

namespace shted {

int64_t SystemClock::NowMs() { return qor::now_ms(); }

SpawnRunner::~SpawnRunner() { reap(); }

void SpawnRunner::reap() {
  std::erase_if(started_, [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool SpawnRunner::Start(const std::vector<std::string>& argv) {
  reap();
  if (argv.empty()) return false;
  const pid_t pid = qor::proc::spawn(argv);
  if (pid < 0) return false;
  started_.push_back(pid);
  return true;
}

int32_t StartProgram(ProcessRunner& runner, const std::string& program, const std::vector<std::string>& args) {
  // "X:\DIR\NAME.EXE": the file itself, else the name as installed here.
  const size_t cut = program.find_last_of("\\/:");
  const std::string folder = cut == std::string::npos ? std::string() : program.substr(0, cut + 1);
  const std::string exe = cut == std::string::npos ? program : program.substr(cut + 1);
  if (exe.empty()) return 1;
  const std::string file = qor::program_file_in(folder, exe);
  if (file.empty()) return 1;
  std::vector<std::string> argv{file};
  argv.insert(argv.end(), args.begin(), args.end());
  return runner.Start(argv) ? 0 : 1;
}

}  // namespace shted
