// A program run on a pseudo-terminal of its own: what it writes to the
// terminal is read all the time (so it never blocks), the test types bytes,
// resizes the terminal and reads its modes. The program is ended with the
// object. Link with util (forkpty).
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qcore/clock.h"

namespace qortest {

class PtyProcess {
 public:
  PtyProcess() = default;
  ~PtyProcess() { stop(); }
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Starts argv on a terminal of rows x cols with the variables added.
  bool start(const std::vector<std::string>& argv,
             const std::vector<std::pair<std::string, std::string>>& env, int rows = 32,
             int cols = 100) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      for (auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> a;
      for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
      a.push_back(nullptr);
      ::execv(a[0], a.data());
      ::_exit(127);
    }
    return true;
  }

  void type(const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
      ssize_t n = ::write(master_, bytes.data() + off, bytes.size() - off);
      if (n <= 0) return;
      off += static_cast<size_t>(n);
    }
  }

  // Reads what the program wrote for `ms` milliseconds.
  void pump(int ms) {
    int64_t until = qor::now_ms() + ms;
    for (;;) {
      int left = static_cast<int>(until - qor::now_ms());
      if (left <= 0) return;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, std::min(left, 20)) > 0) {
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) screen_.append(buf, static_cast<size_t>(n));
        else ::usleep(5000);  // the program has closed its side
      }
    }
  }

  // Pumps until `done` holds or `ms` passed; the last answer of `done`.
  bool wait_for(const std::function<bool()>& done, int ms) {
    int64_t until = qor::now_ms() + ms;
    while (!done()) {
      if (qor::now_ms() >= until) return false;
      pump(20);
    }
    return true;
  }

  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);  // the program gets SIGWINCH
  }

  bool modes(termios& t) const { return ::tcgetattr(master_, &t) == 0; }

  // The exit status once it has ended (waits up to `ms`); -1 if still running.
  int wait_exit(int ms) {
    int64_t until = qor::now_ms() + ms;
    while (pid_ > 0) {
      int st = 0;
      pid_t r = ::waitpid(pid_, &st, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        code_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        break;
      }
      if (qor::now_ms() >= until) return -1;
      pump(20);
    }
    return code_;
  }

  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      if (wait_exit(2000) < 0 && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
      }
    }
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

  const std::string& screen() const { return screen_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int code_ = -1;
  std::string screen_;
};

}  // namespace qortest
