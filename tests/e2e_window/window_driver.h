// A task run by the host in its window (`qorhost run NAME --window`) on the
// virtual display of the test (xvfb-run), driven by mouse and keys with
// xdotool. Each action waits until the console waits again: the host runs
// with QOR_CONSOLE_SAVE_SCRIPT, which notes a `snapshot` line before each
// action, and QOR_CONSOLE_RECORD, which keeps those snapshots.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace wintest {

namespace fs = std::filesystem;

// The view of every run, and the console's cells: IPA Gothic at 16 pixels
// gives cells of 8 x 17 (checked against the window's width).
constexpr int kViewW = 480, kViewH = 360, kCellW = 8, kCellH = 17;

inline int count_lines(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = 0; (at = text.find(line + "\n", at)) != std::string::npos; at += line.size())
    if (at == 0 || text[at - 1] == '\n') ++n;
  return n;
}

inline std::string shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class WindowRun {
 public:
  explicit WindowRun(qortest::HostWorkspace& host) : host_(host) {}
  ~WindowRun() {
    if (pid_ > 0) qor::proc::terminate(pid_, 2000);
  }

  // Starts the host; true once its window is shown and the console waits.
  bool start(std::vector<std::string> args, const qortest::Env& env = {}) {
    args.insert(args.end(), {"--window", "--view", std::to_string(kViewW) + "x" + std::to_string(kViewH)});
    qor::proc::SpawnOptions opt;
    opt.env = env;
    opt.env.emplace_back("QOR_CONSOLE_SAVE_SCRIPT", saved_.string());
    opt.env.emplace_back("QOR_CONSOLE_RECORD", record_.string());
    opt.env.emplace_back("XDG_RUNTIME_DIR", host_.dir().string());
    const int fd = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    opt.stdout_fd = fd;
    opt.stderr_fd = fd;
    pid_ = qor::proc::spawn(host_.argv(args), opt);
    if (fd >= 0) ::close(fd);
    if (pid_ <= 0) return false;
    id_ = shell("timeout 6 xdotool search --sync --onlyvisible --name 'qorhost: ' 2>/dev/null | head -n 1");
    return !id_.empty() && waits(1);
  }

  // Until the console has waited `n` times in all.
  bool waits(int n, int limit_ms = 6000) {
    const int64_t end = qor::now_ms() + limit_ms;
    while (count_lines(qortest::read_file(saved_), "snapshot") < n) {
      if (qor::now_ms() > end) return false;
      qor::sleep_ms(20);
    }
    waited_ = n;
    return true;
  }
  // The next wait after an action.
  bool next() { return waits(waited_ + 1); }

  // A click at a pixel of the window (button 1 left, 2 middle, 3 right).
  void click(int x, int y, int button = 1, bool shift = false) {
    std::string c = "xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y);
    if (shift) c += " keydown shift";
    c += " click " + std::to_string(button);
    if (shift) c += " keyup shift";
    shell(c);
  }
  void wheel_up(int x, int y) { click(x, y, 4); }
  // A click on a cell of the console (its screen line and column).
  void click_cell(int line, int column, int button = 1) {
    click(kViewW + column * kCellW + kCellW / 2, line * kCellH + kCellH / 2, button);
  }
  void key(const std::string& keys) {
    shell("xdotool windowfocus --sync " + id_ + " && xdotool key --clearmodifiers " + keys);
  }
  void type(const std::string& text) {
    shell("xdotool windowfocus --sync " + id_ + " && xdotool type --delay 20 -- '" + text + "'");
  }
  // The window's width and height in pixels.
  std::pair<int, int> size() {
    const std::string g = shell("xdotool getwindowgeometry " + id_ + " | sed -n 's/.*Geometry: //p'");
    const size_t x = g.find('x');
    if (x == std::string::npos) return {0, 0};
    return {std::atoi(g.c_str()), std::atoi(g.c_str() + x + 1)};
  }
  // A picture of the screen in the test's output folder, for looking at.
  void screenshot(const std::string& name) {
    const char* out = std::getenv("QOR_TEST_OUTPUT");
    const fs::path dir = out && *out ? fs::path(out) : host_.dir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    shell("import -window root '" + (dir / (name + ".png")).string() + "'");
  }

  // The colour (0xRRGGBB) of a pixel of the window as the screen shows it
  // (the window stands at the screen's top left: there is no window
  // manager); -1 when it cannot be read.
  long pixel(int x, int y) {
    const fs::path png = host_.dir() / "pixel.png";
    const std::string t = shell("import -window root '" + png.string() + "' && convert '" + png.string() +
                                "' -format '%[hex:p{" + std::to_string(x) + "," + std::to_string(y) + "}]' info:");
    return t.size() == 6 ? std::strtol(t.c_str(), nullptr, 16) : -1;
  }

  // Waits for the host to end: its exit code (-1 past the limit) and output.
  int finish(int limit_ms = 8000) {
    const int code = qor::proc::wait(pid_, limit_ms);
    if (code >= 0) pid_ = 0;
    return code;
  }
  std::string out() const { return qortest::read_file(out_); }
  std::string saved() const { return qortest::read_file(saved_); }
  std::string record() const { return qortest::read_file(record_); }
  // The lines of the saved script that are actions.
  std::vector<std::string> actions() const {
    std::vector<std::string> v;
    std::string s = saved(), l;
    for (char c : s) {
      if (c != '\n') {
        l += c;
        continue;
      }
      if (l != "snapshot") v.push_back(l);
      l.clear();
    }
    return v;
  }

 private:
  qortest::HostWorkspace& host_;
  fs::path saved_ = host_.dir() / "saved.txt", record_ = host_.dir() / "record.txt", out_ = host_.dir() / "host.txt";
  pid_t pid_ = 0;
  std::string id_;
  int waited_ = 0;
};

}  // namespace wintest
