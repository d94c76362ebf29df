// Processes: a program is started from an argument vector (never a shell
// string), waited for, and its exit code read.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace qor::proc {

struct SpawnOptions {
  std::vector<std::pair<std::string, std::string>> env;  // added or replaced
  std::string cwd;                                       // empty: inherit
  int stdin_fd = -1, stdout_fd = -1, stderr_fd = -1;     // -1: inherit
};

// Starts argv[0] (searched in PATH when it holds no "/"). Returns the
// process id, or -1 when the program could not be started.
pid_t spawn(const std::vector<std::string>& argv, const SpawnOptions& opt = {});

// Waits for the process. Returns its exit code, 128 + the signal when it
// was killed, or -1 when `timeout_ms` (>= 0) passed first or it is not ours.
// `term_signal`, when given, gets the signal that ended it (0 otherwise),
// so that a killed process is told from one that exited with 128 + n.
int wait(pid_t pid, int timeout_ms = -1, int* term_signal = nullptr);

// spawn and wait; -1 when it could not be started.
int run(const std::vector<std::string>& argv, const SpawnOptions& opt = {});

// Ends a process: SIGTERM, then SIGKILL after `grace_ms`; reaps it.
void terminate(pid_t pid, int grace_ms = 500);

// This process's id, kept after the first call and asked again in a child
// made by fork (no system call on the way of a check made per call).
pid_t self_pid();

}  // namespace qor::proc
