// Test support of the terminal sessions of this folder: a tmux server of
// the test's own, and the answer of a task as the host reports it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/host.h"

namespace {

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The answers of a host report ("recv N: K bytes: 49 4E ...") as UTF-8.
[[maybe_unused]] std::string answer_text(const std::string& report) {
  std::string bytes;
  size_t at = report.find("recv 1: ");
  if (at == std::string::npos) return "";
  size_t colon = report.find(": ", report.find("byte", at));
  size_t end = report.find('\n', colon);
  std::string hex = report.substr(colon + 2, end - colon - 2);
  for (size_t i = 0; i + 1 < hex.size(); i += 3) {
    if (hex[i] == '(') break;
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return qor::cp932_to_utf8(bytes);
}

[[maybe_unused]] bool have_tmux() {
  qor::proc::SpawnOptions o;
  o.stdout_fd = o.stderr_fd = ::open("/dev/null", O_WRONLY);
  int code = qor::proc::run({"tmux", "-V"}, o);
  ::close(o.stdout_fd);
  return code == 0;
}

// A tmux server of the test's own (its own socket), killed with the object.
class Tmux {
 public:
  Tmux() {
    static std::atomic<int> n{0};
    sock_ = "qortest-" + std::to_string(::getpid()) + "-" + std::to_string(n++);
  }
  ~Tmux() { run({"kill-server"}); }

  int run(const std::vector<std::string>& args, std::string* out = nullptr) {
    std::vector<std::string> argv{"tmux", "-u", "-f", "/dev/null", "-L", sock_};
    argv.insert(argv.end(), args.begin(), args.end());
    char tmpl[] = "/tmp/qortest-tmux.XXXXXX";
    int fd = ::mkstemp(tmpl);
    qor::proc::SpawnOptions o;
    o.stdout_fd = fd;
    o.env = {{"LC_ALL", "C.UTF-8"}};
    pid_t pid = qor::proc::spawn(argv, o);
    int code = pid > 0 ? qor::proc::wait(pid, 10000) : -1;
    if (code < 0 && pid > 0) qor::proc::terminate(pid);
    ::close(fd);
    if (out) *out = qortest::read_file(tmpl);
    ::unlink(tmpl);
    return code;
  }
  // A session "s" of `columns` x `rows` cells running `argv` in a UTF-8
  // terminal with the variables `env` ("NAME=VALUE") added; the pane stays
  // when the program ends. True when tmux made it.
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int columns = 100,
             int rows = 32) {
    std::vector<std::string> cmd{"new-session", "-d", "-s", "s", "-x", std::to_string(columns), "-y",
                                 std::to_string(rows), "-e", "LC_ALL=C.UTF-8", "-e", "TERM=xterm"};
    for (const std::string& e : env) {
      cmd.push_back("-e");
      cmd.push_back(e);
    }
    cmd.insert(cmd.end(), argv.begin(), argv.end());
    if (run(cmd) != 0) return false;
    run({"set-option", "-t", "s", "remain-on-exit", "on"});
    return true;
  }
  void keys(const std::string& literal) { run({"send-keys", "-t", "s", "-l", literal}); }
  void key(const std::string& name) { run({"send-keys", "-t", "s", name}); }
  std::string pane() {
    std::string out;
    run({"capture-pane", "-t", "s", "-p", "-J"}, &out);
    return out;
  }
  // Waits (up to ten seconds) until the pane shows `text`.
  bool shows(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      qor::sleep_ms(50);
    }
    return false;
  }

 private:
  std::string sock_;
};

}  // namespace
