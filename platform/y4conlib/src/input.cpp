// Waiting for the user: choosing the back end (a script unless a test sets
// one), the events it gives, and the calls that read what the last input
// left.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "internal.h"
#include "qcore/text.h"

namespace qor::con {

namespace detail {

namespace {

// Waits for one input on behalf of a console call and keeps the result for later queries.
// backend() chooses a back end if none is set; read_input asks it for events until one ends the
// field, and finish stores the status and pick position in the window, where CON_RTN and rtn2 read
// them. Refused text, clicks on nothing and unknown buttons or popup items are logged and the wait
// goes on. The other exports read or set settings of the window or the shared state.
Backend& backend() {
  State& s = st();
  if (!s.backend) {
    // A person at a terminal (QOR_CONSOLE=tty) or at the host's window
    // (QOR_CONSOLE=window), else the script.
    const char* mode = std::getenv("QOR_CONSOLE");
    if (mode && std::string_view(mode) == "tty" && ::isatty(0)) s.backend = terminal_backend();
    if (mode && std::string_view(mode) == "window") {
      // The socket is this process's alone: a task it starts gets none.
      const char* fd = std::getenv("QOR_CONSOLE_FD");
      char* end = nullptr;
      const long n = fd && *fd ? std::strtol(fd, &end, 10) : -1;
      // Takes a whole decimal number from 3 to 65535: strtol must stop at the end of the text, and
      // 0 to 2 are the standard streams. Otherwise the back end stays unset and the choice goes on
      // to the script.
      if (end && !*end && n > 2 && n < 65536) {
        ::unsetenv("QOR_CONSOLE_FD");
        s.backend = window_backend(static_cast<int>(n));
      }
    }
  }
  if (!s.backend) {
    const char* path = std::getenv("QOR_CONSOLE_SCRIPT");
    if (path && *path) {
      // use_script_file stores the back end itself through set_backend, which takes the lock; the
      // mutex is recursive, so a caller may already hold it. On failure s.backend is still null
      // and the check below fills it.
      if (!use_script_file(path)) s.add_log("# script file not readable: " + std::string(path));
    }
    if (!s.backend) s.backend = script_backend("");
  }
  return *s.backend;
}

void finish(CCB* ccb, Window* w, int32_t status, bool point, double x = 0, double y = 0,
            double r = 0) {
  if (w) {
    w->status = status;
    // Only a pick passes a position; for other input the defaults clear the last one, so CON_RTN2
    // then gives zeros.
    w->px = x;
    w->py = y;
    w->pr = r;
  }
  ccb->fun = static_cast<int16_t>(status);
  ccb->rd = point;
}

}  // namespace

// Wait for the user's input and end the field; returns the status.
int32_t read_input(CCB* ccb, const char* name, const std::string& args, FieldKind kind,
                   int width, Accept accept, void* ctx) {
  State& s = st();
  Window* w = win(ccb);
  if (!w) {
    s.add_log(std::string(name) + " #-" + (args.empty() ? "" : " " + args) + ": -> " +
              std::to_string(kEndCode) + " (no window)");
    if (ccb) finish(ccb, nullptr, kEndCode, false);
    return kEndCode;
  }
  // accept can move the cursor, so the field's start is kept to set it before each try and after a
  // refusal.
  int fl = w->line, fc = w->col;
  if (kind == FieldKind::Function || kind == FieldKind::YesNo) note_message_window(*w);
  InputRequest req{w->id, kind, fl, fc, width};
  std::string head =
      std::string(name) + " #" + std::to_string(w->id) + (args.empty() ? "" : " " + args) + ": ";
  for (;;) {
    InputEvent ev = backend().next(s, req);
    w = win(ccb);  // the back end may not close windows, but stay safe
    if (!w) return kEndCode;
    using K = InputEvent::Kind;
    switch (ev.kind) {
      case K::End: {
        // The count runs across calls until set_backend clears it. The first kEndLimit ends return
        // kEndCode and the next one stops the process, since a program that asks again on kEndCode
        // would loop forever.
        if (++s.end_count > kEndLimit) {
          std::fprintf(stderr, "console: input asked %d times after the script ended\n",
                       kEndLimit);
          std::fflush(stderr);
          std::_Exit(86);
        }
        s.add_log(head + "end of input -> " + std::to_string(kEndCode));
        finish(ccb, w, kEndCode, false);
        return kEndCode;
      }
      case K::Key:
        s.add_log(head + "key -> " + std::to_string(ev.code));
        finish(ccb, w, ev.code, false);
        return ev.code;
      case K::Pick: {
        // 951 needs both shift at the pick and the window's flag; after CON_SHIFT_READ_OP with 0 a
        // shifted pick gives 6.
        int32_t code = ev.shift && w->shift_read ? 951 : 6;
        s.add_log(head + "pick " + fmt(ev.x) + ' ' + fmt(ev.y) + ' ' + fmt(ev.radius) + " -> " +
                  std::to_string(code));
        finish(ccb, w, code, true, ev.x, ev.y, ev.radius);
        return code;
      }
      case K::Click: {
        // Index 0 means the waiting window. Another index tests that window's boxes, yet the
        // result still goes to the waiting one.
        int target = ev.index ? ev.index : w->id;
        std::string where = std::to_string(ev.line) + ',' + std::to_string(ev.column) +
                            (ev.index ? " #" + std::to_string(ev.index) : "");
        const HitBox* b = hit_at(target, ev.line, ev.column);
        if (!b) {
          s.add_log(head + "click " + where + " hits nothing");
          continue;
        }
        if (b->code != 0) {
          // Copied out because the handler may change the hit groups and leave b dangling.
          const int32_t code = b->code;
          s.add_log(head + "click " + where + " -> " + std::to_string(code));
          if (auto t = s.windows.find(target); t != s.windows.end() && t->second.on_click) {
            ClickHandler handler = t->second.on_click;  // the handler may close its window
            handler(ev.line, ev.column);
            // The handler may have closed the waiting window as well, so it is looked up again
            // before finish writes to it.
            w = win(ccb);
            if (!w) return kEndCode;
          }
          finish(ccb, w, code, false);
          return code;
        }
        ev.kind = K::Typed;  // a box without code enters its text
        ev.text = b->text;
        ev.code = 0;
        [[fallthrough]];
      }
      case K::Typed: {
        // A Function wait skips the check and store of the text, so accept is not called; the
        // other kinds need a non-null accept.
        if (kind != FieldKind::Function) {
          w->line = fl;
          w->col = fc;
          if (!accept(ctx, *w, ev.text)) {
            s.add_log(head + "type " + quote(ev.text) + " refused");
            s.add_log("BUZZER #" + std::to_string(w->id));
            backend().beep();
            w->line = fl;
            w->col = fc;
            continue;
          }
        }
        s.add_log(head + "type " + quote(ev.text) + " -> " + std::to_string(ev.code));
        finish(ccb, w, ev.code, false);
        return ev.code;
      }
      case K::Button: {
        // Button numbers start at 1: with three buttons, 1 to 3 map to elements 0 to 2, while 0 or
        // 4 keeps the wait going.
        if (ev.index < 1 || ev.index > static_cast<int>(w->buttons.size())) {
          s.add_log(head + "button " + std::to_string(ev.index) + " does not exist");
          continue;
        }
        int32_t code = w->buttons[ev.index - 1].code;
        s.add_log(head + "button " + std::to_string(ev.index) + " -> " + std::to_string(code));
        finish(ccb, w, code, false);
        return code;
      }
      case K::Popup: {
        const PopupItem* item = nullptr;
        if (w->popup_on) {
          if (!ev.text.empty()) {
            // A text takes precedence over the index. Both sides are trimmed, and the first of
            // several equal items wins.
            for (auto& p : w->popup)
              if (trim(p.text) == trim(ev.text)) {
                item = &p;
                break;
              }
          } else if (ev.index >= 1 && ev.index <= static_cast<int>(w->popup.size())) {
            item = &w->popup[ev.index - 1];
          }
        }
        std::string which = ev.text.empty() ? std::to_string(ev.index) : quote(ev.text);
        if (!item) {
          s.add_log(head + "popup " + which + " not offered");
          continue;
        }
        s.add_log(head + "popup " + which + " -> " + std::to_string(item->code));
        finish(ccb, w, item->code, false);
        return item->code;
      }
    }
  }
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------- C++ interface

void set_backend(std::unique_ptr<Backend> b) {
  Lock l(st().mu);
  // The assignment destroys the old back end, so a reference got from backend() earlier must not
  // be used after it.
  st().backend = std::move(b);
  st().end_count = 0;
}

void on_click(const void* ccb, ClickHandler handler) {
  Lock l(st().mu);
  if (auto t = st().windows.find(ccb_window(ccb)); t != st().windows.end())
    t->second.on_click = std::move(handler);
}

void use_script(std::string_view script) { set_backend(script_backend(script)); }

bool use_script_file(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  // A file that cannot be opened leaves the present back end in place.
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  use_script(text);
  return true;
}

}  // namespace qor::con

// =============================================================== exports

using namespace qor;
using namespace qor::con;
using namespace qor::con::detail;

extern "C" {

int32_t CON_RTN(CCB* ccb) {
  Lock l(st().mu);
  Window* w = win(ccb);
  int32_t s = w ? w->status : kEndCode;
  st().add_log("CON_RTN " + wname(ccb) + " -> " + std::to_string(s));
  return s;
}

static int32_t rtn2(CCB* ccb, const char* name, double* x, double* y, double* r) {
  Lock l(st().mu);
  Window* w = win(ccb);
  int32_t s = w ? w->status : kEndCode;
  // Without a window the position is zeros beside kEndCode. Each of the three out pointers may be
  // null.
  double px = w ? w->px : 0, py = w ? w->py : 0, pr = w ? w->pr : 0;
  if (x) *x = px;
  if (y) *y = py;
  if (r) *r = pr;
  st().add_log(std::string(name) + ' ' + wname(ccb) + " -> " + std::to_string(s) + ' ' +
               fmt(px) + ' ' + fmt(py) + ' ' + fmt(pr));
  return s;
}

int32_t CON_RTN2(CCB* ccb, double* x, double* y, double* radius) {
  return rtn2(ccb, "CON_RTN2", x, y, radius);
}

int32_t CON_RTN3(CCB* ccb, double* x, double* y, double* radius) {
  return rtn2(ccb, "CON_RTN3", x, y, radius);
}

void CHG_PCUR(CCB* ccb, int32_t a, int32_t b, int32_t c) {
  Lock l(st().mu);
  st().add_log("CHG_PCUR " + wname(ccb) + ' ' + std::to_string(a) + ' ' + std::to_string(b) +
               ' ' + std::to_string(c));
  if (Window* w = win(ccb)) {
    w->pcur[0] = a;
    w->pcur[1] = b;
    w->pcur[2] = c;
  }
}

static void get_pcur(CCB* ccb, const char* name, int32_t* pattern) {
  Lock l(st().mu);
  Window* w = win(ccb);
  // pattern_index counts from 1 and is shared by all windows, so it must be 1 to 3 here. With a
  // new window's 1, 2, 4, index 3 gives 4.
  int32_t p = w ? w->pcur[st().pattern_index - 1] : 0;
  if (pattern) *pattern = p;
  st().add_log(std::string(name) + ' ' + wname(ccb) + " -> " + std::to_string(p));
}

void GET_PCUR(CCB* ccb, int32_t* pattern) { get_pcur(ccb, "GET_PCUR", pattern); }
void GET_PCUR2(CCB* ccb, int32_t* pattern) { get_pcur(ccb, "GET_PCUR2", pattern); }

void GRID_COORD(CCB* ccb, double x, double y, double* gx, double* gy) {
  Lock l(st().mu);
  double g = st().grid;
  // Rounds to the nearest multiple of the grid, halves away from zero: with grid 2.5, 6 becomes 5
  // and -1.25 becomes -2.5. The grid must not be 0.
  double rx = std::round(x / g) * g, ry = std::round(y / g) * g;
  if (gx) *gx = rx;
  if (gy) *gy = ry;
  st().add_log("GRID_COORD " + wname(ccb) + ' ' + fmt(x) + ' ' + fmt(y) + " -> " + fmt(rx) +
               ' ' + fmt(ry));
}

void CON_SET_PICK_OP(CCB* ccb, int32_t on) {
  Lock l(st().mu);
  st().add_log("CON_SET_PICK_OP " + wname(ccb) + ' ' + std::to_string(on));
  if (Window* w = win(ccb)) w->pick_op = on;
}

void CON_SHIFT_READ_OP(CCB* ccb, int32_t on) {
  Lock l(st().mu);
  st().add_log("CON_SHIFT_READ_OP " + wname(ccb) + ' ' + std::to_string(on));
  if (Window* w = win(ccb)) w->shift_read = on;
}

void REF_QTOOLST(CCB* ccb, int32_t kind) {
  Lock l(st().mu);
  st().add_log("REF_QTOOLST " + wname(ccb) + ' ' + std::to_string(kind));
  if (Window* w = win(ccb)) w->qtool = kind;
}

void REF_QTOOLED(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("REF_QTOOLED " + wname(ccb));
  // 0 is also the value a new window starts with.
  if (Window* w = win(ccb)) w->qtool = 0;
}

}  // extern "C"
