// Starting other programs (the shell of a drawing picture and the like):
// the program file found in its suite folder, the arguments as a vector,
// never one command line a shell would read.
#include <sys/wait.h>

#include <vector>

#include "progrunner/progrunner.h"
#include "qcore/clock.h"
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
  const std::string file = prun::ResolveProgram(program);
  if (file.empty()) return 1;
  std::vector<std::string> argv{file};
  argv.insert(argv.end(), args.begin(), args.end());
  return runner.Start(argv) ? 0 : 1;
}

}  // namespace shted
