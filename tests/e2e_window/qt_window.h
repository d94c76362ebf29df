// A Qt program of the suite started on the virtual display of the test
// (xvfb-run) on a workspace, its window found by its title with xdotool,
// pictures of the screen kept in the test's output folder.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qortest/host.h"
#include "window_driver.h"

namespace wintest {

// The process that shows a window (its _NET_WM_PID), 0 when not known.
inline pid_t window_pid(const std::string& id) {
  return static_cast<pid_t>(std::atoi(shell("xdotool getwindowpid " + id + " 2>/dev/null").c_str()));
}

// The arguments a process was started with, one a line.
inline std::string command_line(pid_t pid) {
  std::string s = qortest::read_file("/proc/" + std::to_string(pid) + "/cmdline");
  for (char& c : s)
    if (c == '\0') c = '\n';
  return s;
}

// The id of a visible window whose title matches `title` (a regular
// expression of xdotool), waited for up to `seconds`; empty when none came.
inline std::string find_window(const std::string& title, int seconds = 6) {
  return shell("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible --name '" + title +
               "' 2>/dev/null | head -n 1");
}

// A picture of the whole screen as NAME.png in the test's output folder.
inline void screen_picture(const std::string& name, const std::filesystem::path& fallback) {
  const char* out = std::getenv("QOR_TEST_OUTPUT");
  const std::filesystem::path dir = out && *out ? std::filesystem::path(out) : fallback;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  shell("import -window root '" + (dir / (name + ".png")).string() + "'");
}

class QtProgram {
 public:
  explicit QtProgram(const qortest::HostWorkspace& ws) : ws_(ws) {}
  ~QtProgram() {
    if (pid_ > 0) qor::proc::terminate(pid_, 2000);
  }

  // Starts `program` of the build's program folder with `args` on the
  // workspace; true once a window titled `title` shows.
  bool start(const std::string& program, const std::vector<std::string>& args, const std::string& title) {
    std::vector<std::string> argv{ws_.bin() + "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    qor::proc::SpawnOptions opt;
    opt.env = {{"QOR_WORKSPACE", ws_.root().string()}, {"XDG_RUNTIME_DIR", ws_.dir().string()}};
    const int fd = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    opt.stdout_fd = fd;
    opt.stderr_fd = fd;
    pid_ = qor::proc::spawn(argv, opt);
    if (fd >= 0) ::close(fd);
    if (pid_ <= 0) return false;
    id_ = find_window(title);
    return !id_.empty();
  }

  // True while the program runs.
  bool running() {
    if (pid_ <= 0) return false;
    if (qor::proc::wait(pid_, 0) == -1) return true;
    pid_ = 0;
    return false;
  }
  // Waits for the end: the exit code, -1 past the limit.
  int finish(int limit_ms) {
    const int code = qor::proc::wait(pid_, limit_ms);
    if (code >= 0) pid_ = 0;
    return code;
  }

  // A click at a pixel of the window.
  void click(int x, int y) {
    shell("xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  // A double click at a pixel of the window.
  void double_click(int x, int y) {
    shell("xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y) +
          " click --repeat 2 --delay 80 1");
  }
  void picture(const std::string& name) { screen_picture(name, ws_.dir()); }

  const std::string& window() const { return id_; }
  std::string out() const { return qortest::read_file(out_); }

 private:
  const qortest::HostWorkspace& ws_;
  std::filesystem::path out_ = ws_.dir() / "qt-program.txt";
  pid_t pid_ = 0;
  std::string id_;
};

// No message box of the suite ("エラー", "警告") shows now.
inline bool no_message_box() {
  return shell(std::string("timeout 2 xdotool search --onlyvisible --name '") +
               reinterpret_cast<const char*>(u8"^(エラー|警告)$") + "' 2>/dev/null")
      .empty();
}

}  // namespace wintest
