// The C++ side of the console library: where the user's input comes from,
// screen snapshots and the call log.
//
// The window model (cells, colours, hit boxes, popups, fields) is the
// library's own; a back end supplies the user's side. The headless back end
// plays a script (docs/console-scripts.md): by default the file named by the
// environment variable QOR_CONSOLE_SCRIPT, or a script set here by a test.
// With QOR_CONSOLE_RECORD set, the call log and every snapshot the script
// asks for are appended to that file as they happen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor::con {

// What the console waits for.
enum class FieldKind : uint8_t {
  Function,  // GET_FUNCTION, CON_SCAN: no typed value
  Int, Real, Length, Dms, Text, Pair, YesNo,
};

struct InputRequest {
  int window = 0;  // window number, 0 when the block names no window
  FieldKind kind = FieldKind::Function;
  int line = 0, column = 0, width = 0;
};

// One action of the user.
struct InputEvent {
  enum class Kind : uint8_t {
    Typed,    // text (code page 932) typed, ended with `code`
    Key,      // ended with `code`, nothing typed
    Pick,     // a point read: x, y, radius; `shift` for a shift pick
    Click,    // a click at line, column of window `index` (0: the waiting one)
    Button,   // title-bar button `index` (1-based)
    Popup,    // popup item `index` (1-based) or the item labelled `text`
    End,      // no more input: the input ends with kEndCode
  };
  Kind kind = Kind::End;
  std::string text;
  int32_t code = 0;
  double x = 0, y = 0, radius = 0;
  bool shift = false;
  int line = 0, column = 0, index = 0;
};

// Status of an input when the user's side has no more input.
constexpr int32_t kEndCode = 7;
// Inputs past the end after which the process is ended (exit code 86) so
// that a program looping on its input cannot hang a test.
constexpr int kEndLimit = 1000;

class Console;

// The user's side. `next` is called, on the thread of the input call, each
// time the console waits; it may call the console's hooks (snapshot, cursor
// pattern, grid, main-window size) and read the screen with snapshot() or
// window_line() (a terminal front end draws from these) before it answers.
// An event that does not end the input (a click on no box, a refused typed
// value) makes the console call `next` again.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual InputEvent next(Console& con, const InputRequest& req) = 0;
  virtual void beep() {}
  // ERROR_DISP: the numbered message (code page 932; empty for number 0,
  // which only sounds). A back end that shows no messages just beeps.
  virtual void error_message(int number, std::string_view text) {
    (void)number;
    (void)text;
    beep();
  }
  // KEY_FLUSH: forget keys typed ahead (a script keeps its lines).
  virtual void flush() {}
};

// Hooks a back end may use.
class Console {
 public:
  virtual ~Console() = default;
  virtual void take_snapshot(std::string_view name) = 0;
  virtual void choose_pattern(int index) = 0;  // 1 to 3 of CHG_PCUR's three
  virtual void set_grid(double pitch) = 0;
  virtual void set_main_window(int lines, int columns) = 0;
  // A line for the call log (a script line not understood, ...).
  virtual void note(std::string_view text) = 0;
};

// The headless back end over a script text (UTF-8).
std::unique_ptr<Backend> script_backend(std::string_view script);

// The interactive back end on the process's terminal (docs/console-scripts.md,
// "Terminal"). The console takes it by itself when QOR_CONSOLE=tty and
// standard input is a terminal; with QOR_CONSOLE_SAVE_SCRIPT set, every
// action is appended to that file as a script line.
std::unique_ptr<Backend> terminal_backend();

// The interactive back end in the host's window (`qorhost run NAME
// --window`): the same screen and keys as the terminal's, over the socket
// `fd` the host handed down (y4conlib/window_link.h). The console takes it
// by itself when QOR_CONSOLE=window and QOR_CONSOLE_FD names the socket.
std::unique_ptr<Backend> window_backend(int fd);

// What follows the pointer in the host's view (a rubber band, a drag): while
// one is set, the window back end asks the window for the pointer's moves
// and, while the console waits for input, hands each one to it as the
// drawing point under the pointer. Null stops it; the other back ends have
// no pointer and never call it.
using PointerFollower = void (*)(double x, double y);
void follow_pointer(PointerFollower follower);
PointerFollower pointer_follower();

// A read-only view of one open window for a front end that draws it.
struct ScreenCell {
  uint8_t byte = ' ';
  uint8_t kind = 0;  // 0 single byte, 1 lead, 2 trail of a double-byte character
  char colour = '1', back = '0';
  uint8_t attr = 0;  // 1 bold, 2 reversed
};
struct ScreenBox {
  int window, line1, col1, line2, col2;
  int32_t code;
};
struct ScreenWindow {
  int id = 0, lines = 0, columns = 0;
  bool placed = false;  // opened with a place (CON_OPEN_MODE_SET)
  int top = 0, left = 0;
  std::string title, labels;  // code page 932
  struct Button {
    int start, width;
    int32_t code;
  };
  std::vector<Button> buttons;
  std::vector<ScreenCell> cells;  // lines x columns
  int cursor_line = 0, cursor_column = 0;
  std::vector<std::string> popup;  // item texts (code page 932) when the popup is on
  std::vector<ScreenBox> boxes;    // boxes of the awake hit-box groups
};
// Every open window in the order they were opened (not the window-less
// links), and the main window's size.
std::vector<ScreenWindow> screen_windows();
void main_window_size(int& lines, int& columns);

// A window that acts on a click on one of its hit boxes (a list shown
// beside a screen): `handler` gets the clicked line and column before the
// waiting input, in whichever window it waits, ends with the box's code.
// It lasts as long as the window; an empty handler removes it. A handler
// may call the console.
using ClickHandler = std::function<void(int line, int column)>;
void on_click(const void* ccb, ClickHandler handler);

// Replace the back end (a terminal front end, or a test's own).
void set_backend(std::unique_ptr<Backend> backend);
// Play this script (UTF-8 text) from its start.
void use_script(std::string_view script);
// Play the script in a host file; false when it cannot be read (the input
// then ends at once).
bool use_script_file(const std::string& host_path);

// Close every window and forget all state, logs and snapshots; the next
// input takes the script from QOR_CONSOLE_SCRIPT again unless one is set.
void reset();

// Snapshot of every open window as UTF-8 text (format in
// docs/console-scripts.md); user-defined characters appear as <Fxxx>.
std::string snapshot();
// Snapshots taken by the script's `snapshot` lines, in order.
std::vector<std::string> snapshots();
// The call log: one line per console call, oldest first (a process keeps
// the last 100000 to 200000 lines; the record file keeps all).
std::vector<std::string> call_log();
void clear_log();

// Screen text of one window line (UTF-8, without the frame), for tests.
std::string window_line(int window, int line);
// Number of the window a block names, or 0.
int window_of(const void* ccb);

// The glyph installed with VIOSETFONT for a user-defined character code
// (0xF040..0xF9FC): one text row per pixel row, '#' set and '.' clear;
// empty when none is installed.
std::vector<std::string> user_glyph(uint16_t code);

// What the terminal shows for a user-defined character that has no glyph
// installed (UTF-8 that fills the character's two cells): a symbol of the
// same meaning or a short label, by the character's fixed code or by the
// pattern of "CADGAIJI.PAT" the character was handed out for; a general
// mark for any other. One table holds them all (src/standins.cpp).
std::string user_char_stand_in(uint16_t code);
// The same for a double-byte code of the console's font outside the
// user-defined range that has no code page 932 form (the kind icons of
// the attribute change); empty for any other code.
std::string unassigned_char_stand_in(uint16_t code);

// Code page 932 text to the snapshot form: UTF-8 with user-defined
// characters (lead bytes 0xF0 to 0xF9) as <Fxxx>.
std::string show_text(std::string_view cp932);

// The text of ERROR_DISP's numbered message (code page 932): empty for 0
// (the error sound alone), a general text for a number without its own.
std::string error_text(int number);

// Texts of values as the console shows them (also used by the fields).
std::string format_int(int32_t value, int width);
std::string format_real(double value, int places, int decimals);
enum class DmsForm : uint8_t { Signed, Absolute, Direction };
std::string format_dms(double radians, int width, int decimals, DmsForm form);
// Packed degrees D.MMSS (optionally signed) to radians; false when the text
// is not such a value.
bool parse_dms(std::string_view text, double& radians);

}  // namespace qor::con
