// Writes that fail part way: the work runs in a child process whose files
// cannot grow past a given size (RLIMIT_FSIZE, with SIGXFSZ ignored so that
// a write past the limit fails with EFBIG instead of ending the process).
// Root writes into read-only folders, so this is how a test makes a write
// fail for any user.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

namespace qortest {

// Runs `work` (returning an int, the child's exit code) in a child whose
// files cannot grow past `bytes`. The child's exit code, or -1 when it did
// not exit normally.
template <class Work>
int with_file_size_limit(size_t bytes, Work&& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
      static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(work());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace qortest
