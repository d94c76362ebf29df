/*
 * Starts child processes, waits for them and ends them, and caches the process's own id. A pid
 * from spawn has to be collected through wait or terminate, or the ended child stays a zombie; run
 * does both steps. wait folds the outcome into one number, where -1 stands for a timeout as well
 * as for a failure.
 */
#include "qcore/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "qcore/clock.h"

extern char** environ;

namespace qor::proc {

namespace {

std::vector<std::string> merged_env(const SpawnOptions& opt) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view kv(*e);
    std::string_view k = kv.substr(0, kv.find('='));
    bool replaced = false;
    for (const auto& [name, value] : opt.env)
      if (name == k) replaced = true;
    // An inherited variable that opt.env also sets is left out, so the child sees one entry per
    // replaced name.
    if (!replaced) env.emplace_back(kv);
  }
  for (const auto& [name, value] : opt.env) env.push_back(name + "=" + value);
  return env;
}

}  // namespace

pid_t spawn(const std::vector<std::string>& argv, const SpawnOptions& opt) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  // The pointer arrays only borrow their strings, so argv and env must stay unchanged until
  // posix_spawnp returns.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env = merged_env(opt);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (opt.stdin_fd >= 0) posix_spawn_file_actions_adddup2(&fa, opt.stdin_fd, 0);
  if (opt.stdout_fd >= 0) posix_spawn_file_actions_adddup2(&fa, opt.stdout_fd, 1);
  if (opt.stderr_fd >= 0) posix_spawn_file_actions_adddup2(&fa, opt.stderr_fd, 2);
  if (!opt.cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, opt.cwd.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A signal mask survives exec. With an empty one the child can receive the SIGTERM of
  // terminate() even if the parent blocks it.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0].c_str(), &fa, &attr, args.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

int wait(pid_t pid, int timeout_ms, int* term_signal) {
  if (term_signal) *term_signal = 0;
  if (pid <= 0) return -1;
  int status = 0;
  int pidfd = -1;
  if (timeout_ms < 0) {
    pid_t r;
    do {
      r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != pid) return -1;
  } else if (timeout_ms > 0 && (pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) >= 0) {
    // The process's descriptor turns readable when it ends: blocked on,
    // never polled with sleeps (each of which costs a turn on a busy CPU).
    const int64_t until = qor::now_ms() + timeout_ms;
    int r;
    for (;;) {
      // The child is checked before the time left, so one that ends right at the deadline is still
      // collected. A poll that returns early just leads to another turn.
      r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid || (r < 0 && errno != EINTR)) break;
      const int64_t left = until - qor::now_ms();
      if (left <= 0) break;
      pollfd p{pidfd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left));
    }
    ::close(pidfd);
    if (r != pid) return -1;
  } else {
    // Poll with a short sleep; processes of the suite end quickly.
    struct timespec start;
    // Reached with a timeout of 0, which makes it a single look, or when no process descriptor
    // could be opened.
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) break;
      if (r < 0 && errno != EINTR) return -1;
      struct timespec now;
      clock_gettime(CLOCK_MONOTONIC, &now);
      long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
      if (elapsed >= timeout_ms) return -1;
      struct timespec ts{0, 2'000'000};
      nanosleep(&ts, nullptr);
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    if (term_signal) *term_signal = WTERMSIG(status);
    // Death by SIGKILL (9) gives 137; term_signal tells it from a plain exit with code 137.
    return 128 + WTERMSIG(status);
  }
  return -1;
}

int run(const std::vector<std::string>& argv, const SpawnOptions& opt) {
  pid_t pid = spawn(argv, opt);
  return pid < 0 ? -1 : wait(pid);
}

void terminate(pid_t pid, int grace_ms) {
  if (pid <= 0) return;
  if (::kill(pid, SIGTERM) != 0) {
    wait(pid, 0);
    return;
  }
  // SIGKILL cannot be caught or ignored, so the wait after it has no time limit.
  if (wait(pid, grace_ms) == -1) {
    ::kill(pid, SIGKILL);
    wait(pid);
  }
}

namespace {
std::atomic<pid_t> g_self_pid{0};
}  // namespace

pid_t self_pid() {
  // The handler runs in a child made by fork, which then asks again.
  static const bool hooked = [] {
    ::pthread_atfork(nullptr, nullptr, [] { g_self_pid.store(0, std::memory_order_relaxed); });
    return true;
  }();
  (void)hooked;
  // Zero means not known yet. Relaxed order is enough, as threads that race here store the same
  // pid.
  pid_t p = g_self_pid.load(std::memory_order_relaxed);
  if (p == 0) {
    p = ::getpid();
    g_self_pid.store(p, std::memory_order_relaxed);
  }
  return p;
}

}  // namespace qor::proc
