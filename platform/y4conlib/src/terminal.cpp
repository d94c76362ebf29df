// The terminal device of the interactive back end (screen.h): the windows
// drawn on the process's terminal with ncursesw, the user's keys and mouse
// read from it, its modes put back however the process ends.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "screen.h"

#undef timeout  // the curses macro

namespace qor::con {

namespace detail {

namespace {

// ------------------------------------------------- terminal modes kept

termios g_saved;
bool g_have_saved = false;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_active = 0;

const char kScreenOff[] = "\033[?1006l\033[?1000l";

// On a fatal signal: mouse reports off, the modes as they were, then the
// signal's own action. Only async-signal-safe calls.
void on_fatal(int sig) {
  if (g_active) {
    static const char reset[] = "\033[?1006l\033[?1000l\033[?1049l\033[?25h\033[0m\r\n";
    ssize_t n = ::write(1, reset, sizeof reset - 1);
    (void)n;
    if (g_have_saved) ::tcsetattr(0, TCSANOW, &g_saved);
    g_active = 0;
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void on_winch(int) { g_resized = 1; }

void restore_at_exit() {
  if (!g_active) return;
  g_active = 0;
  std::fputs(kScreenOff, stdout);
  std::fflush(stdout);
  endwin();
  if (g_have_saved) ::tcsetattr(0, TCSANOW, &g_saved);
}

// ------------------------------------------------------------ the device

class TerminalDevice : public Device {
 public:
  ~TerminalDevice() override { restore_at_exit(); }

  bool start() override {
    if (g_active) return true;
    use_utf8_locale();
    g_have_saved = ::tcgetattr(0, &g_saved) == 0;
    struct sigaction sa{};
    sa.sa_handler = on_winch;
    sigaction(SIGWINCH, &sa, nullptr);  // before curses starts: it keeps ours
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
      struct sigaction f{};
      f.sa_handler = on_fatal;
      sigaction(sig, &f, nullptr);
    }
    if (!newterm(nullptr, stdout, stdin)) return false;
    g_active = 1;
    static bool registered = false;
    if (!registered) std::atexit(restore_at_exit);
    registered = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // sequences are read by the key decoder
    wtimeout(stdscr, 50);
    if (has_colors()) {
      start_color();
      use_default_colors();
    }
    std::fputs("\033[?1000h\033[?1006h", stdout);  // mouse presses, SGR form
    std::fflush(stdout);
    return true;
  }

  int lines() const override { return LINES; }
  int columns() const override { return COLS; }

  bool resized() const override { return g_resized != 0; }

  void resize_if_asked() override {
    if (!g_resized) return;
    g_resized = 0;
    winsize ws{};
    if (::ioctl(0, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
      resizeterm(ws.ws_row, ws.ws_col);
    clearok(stdscr, TRUE);
  }

  void clear() override { erase(); }

  void put(int row, int col, const Glyph& g, const CellStyle& s) override {
    if (g.cells < 0) {  // a whole line, cleared to its end
      move(row, 0);
      clrtoeol();
      attrset(A_NORMAL);
      mvaddstr(row, col, g.utf8.c_str());
      return;
    }
    attr_t a = pair_of(s.fg, s.bg);
    if (s.bold) a |= A_BOLD;
    if (s.reverse) a |= A_REVERSE;
    attrset(a);
    mvaddstr(row, col, g.utf8.c_str());
    attrset(A_NORMAL);
  }

  void caret(int row, int col) override { move(row, col); }
  void show() override { refresh(); }
  void bell() override {
    if (g_active) ::beep();
  }
  void flush() override {
    if (g_active) flushinp();
  }

  int read(InputEvent&) override {
    const int ch = wgetch(stdscr);
    if (ch == ERR) return std::feof(stdin) ? kGone : kIdle;
    return ch >= 0 && ch <= 0xFF ? ch : kNothing;  // KEY_RESIZE and the like
  }

 private:
  static short colour_of(char d) {
    static const short map[10] = {COLOR_BLACK, -1,         COLOR_RED,  COLOR_GREEN, COLOR_YELLOW,
                                  COLOR_BLUE,  COLOR_MAGENTA, COLOR_CYAN, COLOR_WHITE, -1};
    return d >= '0' && d <= '9' ? map[d - '0'] : -1;
  }

  static attr_t pair_of(char fg, char bg) {
    if (!has_colors()) return A_NORMAL;
    int f = fg >= '0' && fg <= '9' ? fg - '0' : 1, b = bg >= '0' && bg <= '9' ? bg - '0' : 0;
    int n = 1 + f * 10 + b;
    if (n >= COLOR_PAIRS) return A_NORMAL;
    init_pair(static_cast<short>(n), colour_of(static_cast<char>('0' + f)),
              b == 0 ? -1 : colour_of(static_cast<char>('0' + b)));
    return COLOR_PAIR(n);
  }
};

}  // namespace

}  // namespace detail

std::unique_ptr<Backend> terminal_backend() {
  return detail::screen_backend(std::make_unique<detail::TerminalDevice>());
}

}  // namespace qor::con
