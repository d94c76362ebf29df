// A task run by the host in its window (`qorhost run NAME --window`) on the
// virtual display of the test (xvfb-run), driven by mouse and keys with
// xdotool. Each action waits until the console waits again: the host runs
// with QOR_CONSOLE_SAVE_SCRIPT, which notes a `snapshot` line before each
// action, and QOR_CONSOLE_RECORD, which keeps those snapshots.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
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

// The crossing of the fixtures (a line from (50, 100) to (350, 100) crossed
// by one from (200, 20) to (200, 250)) read into B:\CROSS.DRW on A3 paper;
// the converter's answer.
inline qortest::Run make_cross_drawing(qortest::HostWorkspace& host) {
  qortest::write_file(qor::host_path("B:\\CROSS.DXF").path,
                      qortest::read_file(std::string(E2E_WINDOW_FIXTURES) + "/cross.dxf"));
  return host.host({"convert", "DXF2NEWDRAFTCONVERT", "B:\\CROSS.DXF", "B:\\CROSS.DRW", "0", "297", "420", "0", "0",
                    "1", "0", "0"});
}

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

// A picture of the screen: its pixels as 0xRRGGBB.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;

  // -1 outside the picture.
  long at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return long(rgb[size_t(y) * size_t(width) + size_t(x)]);
  }
  static bool dark(long c) { return c >= 0 && (((c >> 16) & 0xFF) < 160 || ((c >> 8) & 0xFF) < 160 || (c & 0xFF) < 160); }
  // Dark pixels of a rectangle (see WindowRun::ink).
  int ink(int x, int y, int w, int h) const {
    int n = 0;
    for (int Y = y; Y < y + h; ++Y)
      for (int X = x; X < x + w; ++X) n += dark(at(X, Y));
    return n;
  }
  // A binary PPM (P6, 8 bits a channel); empty when it is none.
  static Picture from_ppm(const std::string& b) {
    Picture p;
    std::istringstream in(b);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic >> p.width >> p.height >> maxval) || magic != "P6" || maxval != 255) return {};
    in.get();
    const size_t at = size_t(in.tellg()), n = size_t(p.width) * size_t(p.height);
    if (b.size() < at + 3 * n) return {};
    p.rgb.resize(n);
    for (size_t k = 0; k < n; ++k) {
      const auto* q = reinterpret_cast<const uint8_t*>(b.data() + at + 3 * k);
      p.rgb[k] = uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
    }
    return p;
  }
};

class WindowRun {
 public:
  explicit WindowRun(qortest::HostWorkspace& host) : host_(host) {}
  ~WindowRun() {
    if (pid_ > 0) qor::proc::terminate(pid_, 2000);
  }

  // Starts the host; true once its window is shown and the console waits.
  // `view` is --view's size when given.
  bool start(std::vector<std::string> args, const qortest::Env& env = {}, std::string view = {}) {
    if (view.empty()) view = std::to_string(kViewW) + "x" + std::to_string(kViewH);
    args.insert(args.end(), {"--window", "--view", view});
    qor::proc::SpawnOptions opt;
    opt.env = env;
    opt.env.emplace_back("QOR_CONSOLE_SAVE_SCRIPT", saved_.string());
    opt.env.emplace_back("QOR_CONSOLE_RECORD", record_.string());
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
  int waited() const { return waited_; }

  // A click at a pixel of the window (button 1 left, 2 middle, 3 right).
  void click(int x, int y, int button = 1, bool shift = false) {
    std::string c = "xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y);
    if (shift) c += " keydown shift";
    c += " click " + std::to_string(button);
    if (shift) c += " keyup shift";
    shell(c);
  }
  void wheel_up(int x, int y) { click(x, y, 4); }
  // The pointer moved to a pixel of the window, no button held.
  void move(int x, int y) {
    shell("xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y));
  }
  // A drag with `button` held from one pixel of the window to another.
  void drag(int x0, int y0, int x1, int y1, int button) {
    const std::string b = std::to_string(button);
    shell("xdotool mousemove --window " + id_ + " " + std::to_string(x0) + " " + std::to_string(y0) + " mousedown " +
          b + " mousemove --window " + id_ + " " + std::to_string((x0 + x1) / 2) + " " + std::to_string((y0 + y1) / 2) +
          " mousemove --window " + id_ + " " + std::to_string(x1) + " " + std::to_string(y1) + " mouseup " + b);
  }
  // The window given another size, as a person drags its corner.
  void resize(int width, int height) {
    shell("xdotool windowsize --sync " + id_ + " " + std::to_string(width) + " " + std::to_string(height));
  }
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

  // Pixels of a rectangle of the screen whose colour is dark in some
  // channel (below 160): the ink of lines (grey ones too) and texts on the
  // light paper.
  int ink(int x, int y, int w, int h) { return picture().ink(x, y, w, h); }

  // The whole screen as it shows now.
  Picture picture() {
    const fs::path ppm = host_.dir() / "screen.ppm";
    shell("import -window root -depth 8 'ppm:" + ppm.string() + "'");
    return Picture::from_ppm(qortest::read_file(ppm));
  }

  // The close button of a window manager: the window is asked to close
  // (WM_DELETE_WINDOW), as a manager asks it.
  void close_asked() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
      if (c) xcb_disconnect(c);
      return;
    }
    auto atom = [c](const char* name) {
      xcb_intern_atom_reply_t* r =
          xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
      const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
      std::free(r);
      return a;
    };
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(std::strtoul(id_.c_str(), nullptr, 10));
    ev.type = atom("WM_PROTOCOLS");
    ev.data.data32[0] = atom("WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    // a round trip, so that the server has sent the request on before the
    // connection goes (it may drop what a closed connection left unread)
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
  }
  // The window destroyed from outside, with no close asked.
  void destroy() { shell("xdotool windowclose " + id_ + " 2>/dev/null"); }
  // The id of the close question's window once it shows ("" when none
  // came within the limit).
  std::string question(int limit_ms = 3000) {
    const int64_t end = qor::now_ms() + limit_ms;
    while (qor::now_ms() < end) {
      std::istringstream in(shell("xdotool search --onlyvisible --name 'qorhost: ' 2>/dev/null"));
      for (std::string w; in >> w;)
        if (w != id_) return w;
      qor::sleep_ms(30);
    }
    return {};
  }
  // Keys to another window of the host (the question).
  void key_to(const std::string& window, const std::string& keys) {
    shell("xdotool windowfocus --sync " + window + " && xdotool key --clearmodifiers " + keys);
  }
  // Whether a process of this run (one that has the run's workspace in its
  // environment) is still there.
  bool anything_left() const {
    const std::string mark = "QOR_WORKSPACE=" + host_.root().string();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
      const std::string env = qortest::read_file(e.path() / "environ");
      for (size_t at = env.find(mark); at != std::string::npos; at = env.find(mark, at + 1))
        if (at + mark.size() == env.size() || env[at + mark.size()] == '\0' || env[at + mark.size()] == '/')
          return true;
    }
    return false;
  }
  pid_t pid() const { return pid_; }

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
