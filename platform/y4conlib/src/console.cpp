// The console: windows of character cells, fields, hit boxes, popups, and
// the exported calls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"

namespace qor::con {

namespace {

// open_window stamps this mark into the caller's block after the window number. ccb_window takes a
// number from a block only when the mark is there, so a zeroed block or one holding other data is
// not mistaken for an open window.
constexpr char kMark[4] = {'Q', 'C', 'O', 'N'};
constexpr size_t kLogLimit = 200000;  // lines of the call log kept in memory

// One cell holds one byte of code page 932 text, so a double-byte character takes two neighbours:
// kind 1 and, directly to its right, kind 2. Code that overwrites or cuts cells must keep the pair
// whole; clear_half and resize do this by turning an orphaned half into a blank.
struct Cell {
  uint8_t b = ' ';
  char colour = '1';
  uint8_t attr = 0;
  uint8_t kind = 0;  // 0 single, 1 lead, 2 trail
  char back = '0';   // background colour
};

// Corners are inclusive cells, so l1 = l2 and c1 = c2 still covers one cell. A code of 0 has a
// special meaning in read_input: the click enters `text` into the waiting field instead of ending
// it with a code.
struct HitBox {
  int l1, c1, l2, c2;
  std::string text;
  int32_t code;
};

// The boxes count for clicks only while the group is awake. `window` is the owner: group() refuses
// the id to another window's block, and close_window removes the group with its window.
struct HitGroup {
  int window = 0;
  bool awake = false;
  std::vector<HitBox> boxes;
};

struct PopupItem {
  std::string text;
  int32_t code;
};

// State of one window, found by number through the control block. The cursor may stand outside the
// cells, as CON_LOCATE and write_text do not limit it; output there is dropped because at() gives
// null.
struct Window {
  int id = 0;
  bool device = false;
  int lines = 0, columns = 0;
  std::vector<Cell> cells;
  int line = 0, col = 0;  // cursor
  // -1 means that written text leaves the colours already in the cells. The attribute has no such
  // value: put_cell stores it with each character written.
  int colour = -1, attr = 0;
  std::string title, labels;
  bool has_mode = false;
  ConModeRec mode{};
  std::vector<ConButton> buttons;
  std::vector<PopupItem> popup;
  bool popup_on = true;
  int pcur[3] = {1, 2, 4};
  int type = 0, pick_op = 1, shift_read = 1, qtool = 0;
  // Result of the last input, kept until the next one replaces it, so CON_RTN and CON_RTN2 can be
  // called repeatedly. The point below is set to 0, 0, 0 by an ending that read no point.
  int32_t status = 0;
  double px = 0, py = 0, pr = 0;

  // Bounds check for cell access: null outside the window, and for every position of a window
  // without cells. The pointer is good only until resize replaces the vector.
  Cell* at(int l, int c) {
    if (l < 0 || c < 0 || l >= lines || c >= columns) return nullptr;
    return &cells[static_cast<size_t>(l) * columns + c];
  }
};

class State final : public Console {
 public:
  // Recursive because locked calls enter other locking functions: an input call holds it when
  // backend() loads the script, which goes through use_script_file to set_backend, where it is
  // locked again. Input calls also hold it while they wait, so a call from another thread stands
  // still until the input ends.
  std::recursive_mutex mu;
  // A map, not a vector, because references to windows must survive the opening of others. The
  // same holds for the groups below, whose order by id also decides which of two overlapping boxes
  // gets a click.
  std::map<int, Window> windows;
  int next_window = 1;
  std::map<int, HitGroup> groups;
  int next_group = 1;
  // Labels from SET_BUTTON_IMAGE wait here for the next window opened, which takes them and leaves
  // this empty, so they serve one window only.
  std::string pending_labels;
  // Counts from 1, as get_pcur subtracts 1 before indexing: the starting value 1 gives pcur[0].
  int pattern_index = 1;
  double grid = 1.0;
  int main_lines = 25, main_cols = 80;
  int ionly = 0;
  std::unique_ptr<Backend> backend;
  std::vector<std::string> log, snaps;
  // Inputs answered with "end of input" since the back end was set; read_input stops the process
  // when there are too many. It is shared by the windows, not kept for each.
  int end_count = 0;
  bool env_read = false;
  std::string record;

  // The variable is looked up at the first log line rather than at start-up, and once only, until
  // reset() clears the flag. A program can therefore still set it before its first console call.
  void read_env() {
    if (env_read) return;
    env_read = true;
    if (const char* r = std::getenv("QOR_CONSOLE_RECORD"); r && *r) record = r;
  }
  // The file is opened and closed for each piece of text, so what was logged is already handed
  // over when read_input ends the process with _Exit, which runs no destructors.
  void append_record(const std::string& text) {
    if (record.empty()) return;
    std::ofstream(record, std::ios::app | std::ios::binary) << text;
  }
  // The record file gets each line, while the copy in memory is trimmed. At 200000 lines the
  // oldest 100000 go in one step, so the costly shift of the vector happens once per 100000 lines
  // and not on each call.
  void add_log(std::string line) {
    read_env();
    append_record(line + "\n");
    if (log.size() >= kLogLimit)  // a long-running task keeps the newer half
      log.erase(log.begin(), log.begin() + static_cast<long>(kLogLimit / 2));
    log.push_back(std::move(line));
  }

  // Console hooks for the back end.
  void take_snapshot(std::string_view name) override;
  void choose_pattern(int index) override { pattern_index = index; }
  void set_grid(double pitch) override { grid = pitch; }
  void set_main_window(int lines, int columns) override {
    main_lines = lines;
    main_cols = columns;
  }
  void note(std::string_view text) override { add_log("# " + std::string(text)); }
};

State& st() {
  // Allocated and never deleted, so that console calls made from static destructors while the
  // process ends still find a live state. The first call creates it, and C++ makes that
  // initialisation thread-safe.
  static State* s = new State;  // kept to the end of the process
  return *s;
}

using Lock = std::lock_guard<std::recursive_mutex>;

// ------------------------------------------------------------ text helpers

std::string quote(std::string_view cp932) {
  // The text becomes UTF-8 before anything is escaped. In code page 932 the second byte of a
  // character can equal a backslash (0x5C); escaping the raw bytes would tear such characters
  // apart.
  std::string s = show_text(cp932), out = "\"";
  for (char c : s) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') (out += '\\') += c;
    else out += c;
  }
  return out + "\"";
}

// Ten significant digits keep rounding noise out of the log: 0.1 + 0.2 is written as 0.3, and
// 1234567.123 still appears whole.
std::string fmt(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string pstr_of(const uint8_t* p, size_t cap = 255) {
  // A null text counts as an empty one, so DSP_TITLE with null clears the title. The result is a
  // copy, which lets the console keep it after the caller reuses its buffer.
  if (!p) return {};
  std::string_view v = pstr_view(p);
  return std::string(v.substr(0, std::min(v.size(), cap)));
}

// ---------------------------------------------------------------- windows

int ccb_window(const void* ccb) {
  // Turns a block into a window number, 0 for "no window": a null block, a block without the mark,
  // or one whose window is closed. The number is read from the block's bytes, not its address, so
  // copies work too. Most calls rely on the 0 to log "#-" and then do nothing.
  if (!ccb) return 0;
  const CCB* c = static_cast<const CCB*>(ccb);
  if (std::memcmp(c->spare + 4, kMark, 4) != 0) return 0;
  int32_t id = ld_i32(c->spare);
  return st().windows.count(id) ? id : 0;
}

Window* win(const CCB* ccb) {
  int id = ccb_window(ccb);
  return id ? &st().windows[id] : nullptr;
}

std::string wname(const CCB* ccb) {
  int id = ccb_window(ccb);
  return id ? "#" + std::to_string(id) : "#-";
}

// Cells are copied into a new vector by line and column, because a changed column count shifts the
// index of each cell after the first line. The old sizes must stay in `w` until the copy is done,
// since w.at() computes with them. The cursor is left where it was, even when it is now outside.
void resize(Window& w, int columns, int lines) {
  columns = std::max(columns, 0);
  lines = std::max(lines, 0);
  std::vector<Cell> cells(static_cast<size_t>(columns) * lines);
  for (int l = 0; l < std::min(lines, w.lines); ++l)
    for (int c = 0; c < std::min(columns, w.columns); ++c)
      cells[static_cast<size_t>(l) * columns + c] = *w.at(l, c);
  w.cells = std::move(cells);
  w.columns = columns;
  w.lines = lines;
  for (int l = 0; l < lines && columns > 0; ++l) {  // no half character at the edge
    // Shrinking from 10 to 5 columns can keep a lead byte at column 4 and drop its trail byte at
    // column 5. The lead is then blanked, keeping its two colours.
    Cell* e = w.at(l, columns - 1);
    if (e->kind == 1) *e = Cell{' ', e->colour, 0, 0, e->back};
  }
}

Window& open_window(CCB* ccb, int columns, int lines, bool device) {
  State& s = st();
  // Numbers go up and are not given again after a close, so a stale block cannot reach a window
  // opened later. Only reset() starts again from 1.
  int id = s.next_window++;
  Window& w = s.windows[id];
  w.id = id;
  w.device = device;
  resize(w, columns, lines);
  w.labels = std::move(s.pending_labels);
  s.pending_labels.clear();
  if (ccb) {
    // The whole block is wiped first, the caller's task control bytes included, and only then
    // marked. A block that still names an open window loses that number here; the old window stays
    // open.
    std::memset(ccb, 0, sizeof(CCB));
    ccb->ID = 'W';
    st_i32(ccb->spare, id);
    std::memcpy(ccb->spare + 4, kMark, 4);
  }
  return w;
}

void close_window(int id) {
  // The window's groups have to go with it. Erasing through the returned iterator keeps the loop
  // valid.
  State& s = st();
  s.windows.erase(id);
  for (auto it = s.groups.begin(); it != s.groups.end();)
    it = it->second.window == id ? s.groups.erase(it) : std::next(it);
}

char colour_char(int colour) {
  // One character per cell keeps the colour rows of a snapshot aligned with the text rows: 7 gives
  // '7', 10 gives 'A', 35 gives 'Z'. Numbers outside 0 to 35 show as '?'.
  if (colour >= 0 && colour <= 9) return static_cast<char>('0' + colour);
  if (colour >= 10 && colour <= 35) return static_cast<char>('A' + colour - 10);
  return '?';
}

// Put one cell's worth, mending a double-byte character it overwrites half of.
void clear_half(Window& w, int l, int c) {
  // Blanks the other half when the cell at l, c belongs to a double-byte character, and leaves
  // that cell itself to the caller. It must run before the new byte is put, because it judges by
  // the old `kind`.
  Cell* x = w.at(l, c);
  if (!x) return;
  if (x->kind == 2) {
    if (Cell* p = w.at(l, c - 1)) *p = Cell{' ', p->colour, p->attr, 0, p->back};
  } else if (x->kind == 1) {
    if (Cell* n = w.at(l, c + 1)) *n = Cell{' ', n->colour, n->attr, 0, n->back};
  }
}

void put_cell(Window& w, int l, int c, uint8_t b, uint8_t kind) {
  Cell* x = w.at(l, c);
  if (!x) return;
  x->b = b;
  x->kind = kind;
  // With colour -1 the cell keeps its own colour. The background is not touched by text at all;
  // only CON_BACK_COLOR, CON_CLEAR and new cells set it.
  if (w.colour >= 0) x->colour = colour_char(w.colour);
  x->attr = static_cast<uint8_t>(w.attr);
}

// Write text at the cursor (see DSP_STRING).
void write_text(Window& w, std::string_view t) {
  // The cursor moves on even where nothing can be drawn, and there is no wrapping: text past the
  // right edge is lost until a CR brings the column back to 0. LF changes only the line, so a new
  // line from its start needs both.
  for (size_t i = 0; i < t.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(t[i]);
    if (c == '\r') {
      w.col = 0;
    } else if (c == '\n') {
      ++w.line;
    } else if (is_lead(c) && i + 1 < t.size() && t[i + 1] != '\r' && t[i + 1] != '\n') {
      uint8_t d = static_cast<uint8_t>(t[++i]);
      if (w.at(w.line, w.col) && w.at(w.line, w.col + 1)) {
        // Both cells are mended before either is written. If the new lead and trail were put
        // first, clear_half on the second cell would see kind 2 and blank the lead just written.
        clear_half(w, w.line, w.col);
        clear_half(w, w.line, w.col + 1);
        put_cell(w, w.line, w.col, c, 1);
        put_cell(w, w.line, w.col + 1, d, 2);
      } else if (w.at(w.line, w.col)) {  // only half fits: a blank, never half a character
        // In a window of 10 columns with the cursor at column 9, the character leaves a blank at 9
        // and the cursor goes to 11, just as if it had been drawn whole.
        clear_half(w, w.line, w.col);
        put_cell(w, w.line, w.col, ' ', 0);
      }
      w.col += 2;
    } else {
      if (w.at(w.line, w.col)) {
        clear_half(w, w.line, w.col);
        // Control characters and a lead byte without a partner become blanks, so that a cell of
        // kind 0 never holds half a character.
        put_cell(w, w.line, w.col, c < 0x20 || is_lead(c) ? ' ' : c, 0);
      }
      ++w.col;
    }
  }
}

void write_at(Window& w, int line, int col, std::string_view t) {
  w.line = line;
  w.col = col;
  write_text(w, t);
}

std::string render_cells(Window& w, int l) {
  std::string out;
  for (int c = 0; c < w.columns; ++c) {
    Cell* x = w.at(l, c);
    // Both bytes must go to show_text together, as neither means anything alone. The extra ++c
    // skips the trail cell. A trail without its lead shows as a blank.
    if (x->kind == 1 && c + 1 < w.columns) {
      char two[2] = {static_cast<char>(x->b), static_cast<char>(w.at(l, c + 1)->b)};
      out += show_text(std::string_view(two, 2));
      ++c;
    } else if (x->kind == 0) {
      out += show_text(std::string_view(reinterpret_cast<char*>(&x->b), 1));
    } else {
      out += ' ';
    }
  }
  return out;
}

std::string render(Window& w) {
  std::ostringstream o;
  // Snapshots are plain text meant for comparing, so the order of the parts and the separators are
  // a format. Title, buttons, backgrounds, attributes, hit boxes and popup appear only when there
  // is something to show.
  o << "window #" << w.id << ' ' << w.columns << 'x' << w.lines;
  if (w.has_mode)
    o << " at " << w.mode.base1 << ',' << w.mode.base2 << " marks " << w.mode.move_mark << '/'
      << w.mode.title_mark << '/' << w.mode.close_mark;
  if (!w.title.empty()) o << " title " << quote(w.title);
  o << '\n';
  if (!w.labels.empty() || !w.buttons.empty()) {
    o << "buttons " << quote(w.labels);
    for (auto& b : w.buttons) o << ' ' << b.start << '+' << b.width << ':' << b.code;
    o << '\n';
  }
  o << "cursor " << w.line << ',' << w.col << " colour " << w.colour << " attribute " << w.attr
    << '\n';
  for (int l = 0; l < w.lines; ++l) o << '|' << render_cells(w, l) << "|\n";
  o << "colours\n";
  bool attrs = false;
  for (int l = 0; l < w.lines; ++l) {
    o << '|';
    for (int c = 0; c < w.columns; ++c) {
      o << w.at(l, c)->colour;
      // Noted while the colours are written, to decide below whether an attribute block is needed
      // at all.
      attrs = attrs || w.at(l, c)->attr;
    }
    o << "|\n";
  }
  bool backs = false;
  for (auto& c : w.cells) backs = backs || c.back != '0';
  if (backs) {
    o << "backgrounds\n";
    for (int l = 0; l < w.lines; ++l) {
      o << '|';
      for (int c = 0; c < w.columns; ++c) o << w.at(l, c)->back;
      o << "|\n";
    }
  }
  if (attrs) {
    o << "attributes\n";
    for (int l = 0; l < w.lines; ++l) {
      o << '|';
      // One digit per cell to keep the columns aligned, so an attribute of 12 shows as 2.
      for (int c = 0; c < w.columns; ++c) o << static_cast<int>(w.at(l, c)->attr % 10);
      o << "|\n";
    }
  }
  for (auto& [id, g] : st().groups) {
    if (g.window != w.id) continue;
    o << "hits " << id << (g.awake ? " awake" : " asleep");
    for (auto& b : g.boxes) {
      o << ' ' << b.l1 << ',' << b.c1 << '-' << b.l2 << ',' << b.c2 << ':' << b.code;
      if (!b.text.empty()) o << quote(b.text);
    }
    o << '\n';
  }
  if (!w.popup.empty()) {
    o << "popup" << (w.popup_on ? "" : " off");
    for (auto& p : w.popup) o << ' ' << quote(std::string(trim(p.text))) << ':' << p.code;
    o << '\n';
  }
  return o.str();
}

std::string render_all() {
  std::string out;
  for (auto& [id, w] : st().windows)
    if (!w.device) out += render(w);
  return out;
}

void State::take_snapshot(std::string_view name) {
  // The picture is stored before it is logged, so an unnamed snapshot takes its place in the list
  // as its name: the third one logs "snapshot 3". add_log must also come before append_record,
  // because it is what reads the record file's name from the environment.
  std::string s = render_all();
  snaps.push_back(s);
  add_log("snapshot " + std::string(name.empty() ? std::to_string(snaps.size()) : name));
  append_record("--- snapshot " + std::string(name) + "\n" + s + "---\n");
}

// ------------------------------------------------------------------ input

Backend& backend() {
  // The back end is made at the first input. One given by set_backend wins, then the file named in
  // QOR_CONSOLE_SCRIPT, then an empty script. An unreadable file is logged and replaced by the
  // empty script, so it is not tried again at the next input.
  State& s = st();
  if (!s.backend) {
    const char* path = std::getenv("QOR_CONSOLE_SCRIPT");
    if (path && *path) {
      if (!use_script_file(path)) s.add_log("# script file not readable: " + std::string(path));
    }
    if (!s.backend) s.backend = script_backend("");
  }
  return *s.backend;
}

// Every ending for an open window passes through here, so the window and the control block agree.
// The block has only 16 bits: a popup code of 40000 reads as -25536 in `fun`, while CON_RTN
// returns 40000 from the window.
void finish(CCB* ccb, Window* w, int32_t status, bool point, double x = 0, double y = 0,
            double r = 0) {
  if (w) {
    w->status = status;
    w->px = x;
    w->py = y;
    w->pr = r;
  }
  ccb->fun = static_cast<int16_t>(status);
  ccb->rd = point;
}

// The typed value's check and store: true when accepted.
using Accept = bool (*)(void* ctx, Window& w, const std::string& typed);

const HitBox* hit_at(int window, int line, int col) {
  // The first match wins: groups in order of their ids, then boxes in the order they were added.
  // Where boxes overlap, the one in the lowest awake group is hit. The pointer is into the group's
  // vector and must be used before boxes are added or removed.
  for (auto& [id, g] : st().groups) {
    if (g.window != window || !g.awake) continue;
    for (auto& b : g.boxes)
      if (line >= b.l1 && line <= b.l2 && col >= b.c1 && col <= b.c2) return &b;
  }
  return nullptr;
}

// Wait for the user's input and end the field; returns the status.
int32_t read_input(CCB* ccb, const char* name, const std::string& args, FieldKind kind,
                   int width, Accept accept, void* ctx) {
  // Events are taken in a loop until one ends the field. Refused text, a click on nothing, and a
  // button or popup item that does not exist are logged and waited past. The caller must hold the
  // lock, and `ctx` must be the structure that `accept` expects.
  State& s = st();
  Window* w = win(ccb);
  if (!w) {
    s.add_log(std::string(name) + " #-" + (args.empty() ? "" : " " + args) + ": -> " +
              std::to_string(kEndCode) + " (no window)");
    // The block is filled even without a window, so a program that reads `fun` sees the same
    // cancel status that is returned.
    if (ccb) finish(ccb, nullptr, kEndCode, false);
    return kEndCode;
  }
  // The field starts where the cursor stands on entry. The place is saved because the accept
  // functions draw at the cursor and a refused entry has to start from here again.
  int fl = w->line, fc = w->col;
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
        // A program that asks again after each cancel would loop forever once its script is used
        // up. The first kEndLimit ends are answered normally and the next one stops the process;
        // _Exit flushes nothing, hence the fflush before it.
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
        // Shift reading is a setting of the waiting window, on by default. When CON_SHIFT_READ_OP
        // has turned it off, a shift pick gives 6 like a plain one.
        int32_t code = ev.shift && w->shift_read ? 951 : 6;
        s.add_log(head + "pick " + fmt(ev.x) + ' ' + fmt(ev.y) + ' ' + fmt(ev.radius) + " -> " +
                  std::to_string(code));
        finish(ccb, w, code, true, ev.x, ev.y, ev.radius);
        return code;
      }
      case K::Click: {
        // A click may name another window by number; then that window's boxes are searched. The
        // result still goes to the window that waits, as `w` and `ccb` are unchanged.
        int target = ev.index ? ev.index : w->id;
        std::string where = std::to_string(ev.line) + ',' + std::to_string(ev.column) +
                            (ev.index ? " #" + std::to_string(ev.index) : "");
        const HitBox* b = hit_at(target, ev.line, ev.column);
        if (!b) {
          s.add_log(head + "click " + where + " hits nothing");
          continue;
        }
        if (b->code != 0) {
          s.add_log(head + "click " + where + " -> " + std::to_string(b->code));
          finish(ccb, w, b->code, false);
          return b->code;
        }
        // The click is turned into typed text with status 0 and falls into the next case, so the
        // box's text is checked and may be refused exactly as if the user had typed it.
        ev.kind = K::Typed;  // a box without code enters its text
        ev.text = b->text;
        ev.code = 0;
        [[fallthrough]];
      }
      case K::Typed: {
        // A wait without a field has nothing to check or draw, so typed text ends it with the
        // event's own code and `accept` is not called.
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
        // A text is compared with blanks trimmed on both sides, and the first equal item wins;
        // without a text the index counts from 1. While the popup is off, `item` stays null and
        // each choice is reported as not offered.
        if (w->popup_on) {
          if (!ev.text.empty()) {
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

// ---------------------------------------------------------------- fields

bool parse_int(const std::string& t, int32_t& v) {
  // Takes an optional sign and digits, with blanks around them allowed. `v` is written only on
  // success, so a refused entry leaves the caller's value as it was.
  std::string_view s = trim(t);
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  long long x = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    x = x * 10 + (s[i] - '0');
    // The test inside the loop stops long digit strings before they overflow `x`. The limit is one
    // above INT32_MAX so that "-2147483648" gets through; "2147483648" also leaves the loop but is
    // refused by the range test after the sign.
    if (x > 2147483648LL) return false;
  }
  if (s[0] == '-') x = -x;
  if (x > INT32_MAX || x < INT32_MIN) return false;
  v = static_cast<int32_t>(x);
  return true;
}

bool parse_real(const std::string& t, double& v) {
  std::string_view s = trim(t);
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool digit = false, dot = false;
  // strtod would also take exponents, hexadecimal and words such as "inf", so the characters are
  // checked first. "-.5" and "5." pass; "1e5", "1.2.3" and a lone "." are refused.
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') digit = true;
    else if (s[k] == '.' && !dot) dot = true;
    else return false;
  }
  if (!digit) return false;
  v = std::strtod(std::string(s).c_str(), nullptr);
  return true;
}

// The field structures carry what the accept function needs through the untyped `ctx`. They live
// on the calling function's stack, which is enough because read_input returns before they go.
struct IntField {
  int32_t* value;
  int width;
};
bool accept_int(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<IntField*>(ctx);
  int32_t v = 0;
  if (t.empty()) return true;  // Enter alone keeps the value
  if (!parse_int(t, v)) return false;
  // The sign counts as part of the width: "-12" is refused in a field of 2. A width of 0 or less
  // sets no limit.
  if (f->width > 0 && static_cast<int>(trim(t).size()) > f->width) return false;
  *f->value = v;
  write_text(w, format_int(v, f->width));
  return true;
}

struct RealField {
  double* value;
  int places, decimals;
};
bool accept_real(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<RealField*>(ctx);
  double v = 0;
  if (t.empty()) return true;
  if (!parse_real(t, v)) return false;
  *f->value = v;
  // The number is drawn from the stored value, not from the typed characters, so the field looks
  // the same as after DSP_REAL.
  write_text(w, format_real(v, f->places, f->decimals));
  return true;
}

struct DmsField {
  double* value;
  int width, decimals;
  DmsForm form;
  bool unsigned_only;
};
bool accept_dms(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<DmsField*>(ctx);
  double v = 0;
  if (t.empty()) return true;
  if (!parse_dms(t, v)) return false;
  // Tested before the store, so an angle refused for its sign leaves the caller's value alone.
  if (f->unsigned_only && v < 0) return false;
  *f->value = v;
  write_text(w, format_dms(v, f->width, f->decimals, f->form));
  return true;
}

struct TextField {
  int32_t* length;
  char* chars;  // GET_STRING: characters; null for the scrolling field
  uint8_t* pstr;
  int max, shown;
};
std::string fit(std::string_view t, int width) {
  // The cut falls on a whole character. Three double-byte characters (6 bytes) in a width of 5
  // become two of them (4 bytes) and one blank.
  std::string s(t.substr(0, safe_cut(t, static_cast<size_t>(std::max(width, 0)))));
  if (static_cast<int>(s.size()) < width) s.append(width - s.size(), ' ');
  return s;
}
bool accept_text(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<TextField*>(ctx);
  // Text longer than the field is cut, not refused, and `max` counts bytes. For GET_STRING the
  // bytes are copied without a terminator, so the caller must go by the returned length.
  std::string s(std::string_view(t).substr(0, safe_cut(t, static_cast<size_t>(std::max(f->max, 0)))));
  if (f->chars) {
    std::memcpy(f->chars, s.data(), s.size());
  } else {
    pstr_set(f->pstr, s);
    // Read back so that the length reported and the text shown are those really stored.
    s = pstr_of(f->pstr);
  }
  *f->length = static_cast<int32_t>(s.size());
  write_text(w, fit(s, f->shown));
  return true;
}

struct PairField {
  double *x, *y;
  int line, cx, cy;
};
std::string xy_text(double v) { return format_real(v, 7, 4); }
bool accept_pair(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<PairField*>(ctx);
  if (t.empty()) return true;
  // The comma becomes a blank, so "12.5,30" and "12.5 30" both give x = 12.5 and y = 30. Both
  // numbers are parsed before either is stored, so "12.5 abc" changes neither. A single number
  // fails on the empty second word, and a third word is refused as well.
  std::string a = t;
  std::replace(a.begin(), a.end(), ',', ' ');
  std::istringstream in(a);
  std::string sx, sy, more;
  in >> sx >> sy;
  double x = 0, y = 0;
  if (in >> more || !parse_real(sx, x) || !parse_real(sy, y)) return false;
  *f->x = x;
  *f->y = y;
  write_at(w, f->line, f->cx, xy_text(x));
  write_at(w, f->line, f->cy, xy_text(y));
  return true;
}

struct YesNo {
  bool typed = false, yes = false;
};
bool accept_yn(void* ctx, Window&, const std::string& t) {
  std::string_view s = trim(t);
  // Exactly one letter is wanted, so Enter alone is refused here, unlike in the number fields.
  // Setting the bit 0x20 folds the case: 'Y' is 0x59 and becomes 0x79, 'y'.
  if (s.size() != 1) return false;
  char c = static_cast<char>(s[0] | 0x20);
  if (c != 'y' && c != 'n') return false;
  static_cast<YesNo*>(ctx)->typed = true;
  static_cast<YesNo*>(ctx)->yes = c == 'y';
  return true;
}

// Passed by the calls that wait without a field. They use FieldKind::Function, for which
// read_input does not call it, so their null `ctx` is never touched.
bool accept_none(void*, Window&, const std::string&) { return true; }

void dms_input(CCB* ccb, const char* name, double* angle, int32_t width, int32_t decimals,
               int32_t mode, DmsForm form, bool unsigned_only) {
  Lock l(st().mu);
  DmsField f{angle, width, decimals, form, unsigned_only};
  read_input(ccb, name, std::to_string(width) + ' ' + std::to_string(decimals) + ' ' +
             std::to_string(mode), FieldKind::Dms, width, accept_dms, &f);
}

void dms_output(CCB* ccb, const char* name, double angle, int32_t width, int32_t decimals,
                int32_t mode, DmsForm form) {
  Lock l(st().mu);
  // The text is formatted and logged before the window is looked up, so the log shows what a
  // program tried to display even when its block names no window.
  std::string t = format_dms(angle, width, decimals, form);
  st().add_log(std::string(name) + ' ' + wname(ccb) + ' ' + fmt(angle) + ' ' +
               std::to_string(width) + ' ' + std::to_string(decimals) + ' ' +
               std::to_string(mode) + ' ' + quote(t));
  if (Window* w = win(ccb)) write_text(*w, t);
}

void real_input(CCB* ccb, const char* name, FieldKind kind, double* value, int places,
                int decimals, const std::string& args) {
  Lock l(st().mu);
  RealField f{value, places, decimals};
  read_input(ccb, name, args, kind, places + std::max(decimals, 0), accept_real, &f);
}

void real_output(CCB* ccb, const char* name, double value, int places, int decimals, int mode) {
  Lock l(st().mu);
  std::string t = format_real(value, places, decimals);
  st().add_log(std::string(name) + ' ' + wname(ccb) + ' ' + fmt(value) + ' ' +
               std::to_string(places) + ' ' + std::to_string(decimals) + ' ' +
               std::to_string(mode) + ' ' + quote(t));
  if (Window* w = win(ccb)) write_text(*w, t);
}

// Apply `f` to every cell of the rectangle that lies in the window.
template <class F>
void each_cell(Window& w, int32_t line1, int32_t col1, int32_t line2, int32_t col2, F f) {
  // The corners are clipped to the window first, so *w.at() cannot be null inside the loops.
  // Corners in reverse order give an empty loop, and no cell changes.
  for (int ln = std::max(line1, 0); ln <= std::min(line2, w.lines - 1); ++ln)
    for (int c = std::max(col1, 0); c <= std::min(col2, w.columns - 1); ++c) f(*w.at(ln, c));
}

std::string rect(int32_t a, int32_t b, int32_t c, int32_t d) {
  return std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(c) + ' ' +
         std::to_string(d);
}

std::string args3(int a, int b, int c) {
  return std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(c);
}

void simple(CCB* ccb, const std::string& what) {
  Lock l(st().mu);
  st().add_log(what + ' ' + wname(ccb));
}

}  // namespace

// ---------------------------------------------------------- C++ interface

void set_backend(std::unique_ptr<Backend> b) {
  Lock l(st().mu);
  st().backend = std::move(b);
  // A new script gets the full allowance of inputs after its end.
  st().end_count = 0;
}

void use_script(std::string_view script) { set_backend(script_backend(script)); }

bool use_script_file(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  use_script(text);
  return true;
}

void reset() {
  State& s = st();
  Lock l(s.mu);
  // Windows and numbering are forgotten, but the callers' control blocks are not. A block from
  // before still carries its mark and number, and would name a new window that gets the same
  // number, so it has to be opened again. Clearing env_read below makes the next log line look up
  // the record file anew.
  s.windows.clear();
  s.groups.clear();
  s.next_window = s.next_group = 1;
  s.pending_labels.clear();
  s.pattern_index = 1;
  s.grid = 1.0;
  s.main_lines = 25;
  s.main_cols = 80;
  s.ionly = 0;
  s.backend.reset();
  s.log.clear();
  s.snaps.clear();
  s.end_count = 0;
  s.env_read = false;
  s.record.clear();
}

std::string snapshot() {
  Lock l(st().mu);
  return render_all();
}

std::vector<std::string> snapshots() {
  Lock l(st().mu);
  return st().snaps;
}

std::vector<std::string> call_log() {
  Lock l(st().mu);
  return st().log;
}

void clear_log() {
  Lock l(st().mu);
  st().log.clear();
}

std::string window_line(int window, int line) {
  Lock l(st().mu);
  auto it = st().windows.find(window);
  if (it == st().windows.end() || line < 0 || line >= it->second.lines) return {};
  return render_cells(it->second, line);
}

int window_of(const void* ccb) {
  Lock l(st().mu);
  return ccb_window(ccb);
}

std::string show_text(std::string_view s) {
  std::string out, run;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    // Lead bytes 0xF0 to 0xF9 are user-defined characters without a fixed Unicode meaning, so
    // their code is shown: F0 40 becomes "<F040>". The text collected so far is converted first,
    // to keep the order.
    if (c >= 0xF0 && c <= 0xF9 && i + 1 < s.size()) {
      out += cp932_to_utf8(run);
      run.clear();
      char buf[8];
      std::snprintf(buf, sizeof buf, "<%02X%02X>", c, static_cast<uint8_t>(s[i + 1]));
      out += buf;
      ++i;
    } else if (is_lead(c) && i + 1 < s.size()) {
      // Both bytes are taken in one step. A trail byte can itself look like a lead byte and would
      // otherwise start a false pair.
      run += s[i];
      run += s[++i];
    } else {
      run += s[i];
    }
  }
  return out + cp932_to_utf8(run);
}

}  // namespace qor::con

// =============================================================== exports

using namespace qor;
using namespace qor::con;

extern "C" {

void CON_OPEN(CCB* ccb, int32_t columns, int32_t lines) {
  Lock l(st().mu);
  if (!ccb) return;
  Window& w = open_window(ccb, columns, lines, false);
  st().add_log("CON_OPEN #" + std::to_string(w.id) + ' ' + std::to_string(columns) + ' ' +
               std::to_string(lines));
}

void CON_OPEN2(CCB* ccb) {
  Lock l(st().mu);
  if (!ccb) return;
  Window& w = open_window(ccb, 0, 0, true);
  st().add_log("CON_OPEN2 #" + std::to_string(w.id));
}

void CON_OPEN_MODE_SET(CCB* ccb, const ConModeRec* rec) {
  Lock l(st().mu);
  if (!ccb || !rec) return;
  // The caller's record is copied, so later changes to it do not reach the window. This also
  // allows a record at any address.
  ConModeRec m = ld_rec<ConModeRec>(rec);
  Window& w = open_window(ccb, m.columns, m.lines, false);
  w.has_mode = true;
  w.mode = m;
  st().add_log("CON_OPEN_MODE_SET #" + std::to_string(w.id) + " move " +
               std::to_string(m.move_mark) + " title " + std::to_string(m.title_mark) +
               " base " + std::to_string(m.base1) + ' ' + std::to_string(m.base2) + " close " +
               std::to_string(m.close_mark) + " size " + std::to_string(m.columns) + ' ' +
               std::to_string(m.lines) + " colours " + std::to_string(m.colour_flags) +
               " tabs " + std::to_string(m.tab_count) + " change " +
               std::to_string(m.change_present) + ' ' + std::to_string(m.change_code));
}

void CON_CLOSE(CCB* ccb) {
  Lock l(st().mu);
  // The name is taken before the close; afterwards the block no longer leads to a window and the
  // log would say "#-".
  std::string n = wname(ccb);
  if (int id = ccb_window(ccb)) close_window(id);
  st().add_log("CON_CLOSE " + n);
}

void CON_ERREND(CCB* ccb) { simple(ccb, "CON_ERREND"); }

void CON_CLEAR(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("CON_CLEAR " + wname(ccb));
  if (Window* w = win(ccb)) {
    // Resets text, colours, attributes and backgrounds of the cells. The colour and attribute
    // chosen for the next output stay in force.
    std::fill(w->cells.begin(), w->cells.end(), Cell{});
    w->line = w->col = 0;
  }
}

void CHG_WINDSIZE(CCB* ccb, int32_t columns, int32_t lines) {
  Lock l(st().mu);
  st().add_log("CHG_WINDSIZE " + wname(ccb) + ' ' + std::to_string(columns) + ' ' +
               std::to_string(lines));
  if (Window* w = win(ccb)) resize(*w, columns, lines);
}

void CHG_WND_TYPE(CCB* ccb, int32_t type) {
  Lock l(st().mu);
  st().add_log("CHG_WND_TYPE " + wname(ccb) + ' ' + std::to_string(type));
  if (Window* w = win(ccb)) w->type = type;
}

void DSP_TITLE(CCB* ccb, const uint8_t* title) {
  Lock l(st().mu);
  std::string t = pstr_of(title);
  st().add_log("DSP_TITLE " + wname(ccb) + ' ' + quote(t));
  if (Window* w = win(ccb)) w->title = t;
}

void DSP_TITLE_AND_BUTTON(CCB* ccb, const uint8_t* title, const uint8_t* labels) {
  Lock l(st().mu);
  std::string t = pstr_of(title), b = pstr_of(labels);
  st().add_log("DSP_TITLE_AND_BUTTON " + wname(ccb) + ' ' + quote(t) + ' ' + quote(b));
  if (Window* w = win(ccb)) {
    w->title = t;
    w->labels = b;
  }
}

void SET_BUTTON_IMAGE(const uint8_t* labels) {
  Lock l(st().mu);
  st().pending_labels = pstr_of(labels);
  st().add_log("SET_BUTTON_IMAGE " + quote(st().pending_labels));
}

void SET_WINDOW_FUNCTION(CCB* ccb, const ConButtonTable* table) {
  Lock l(st().mu);
  if (!table) return;
  int16_t n = ld_i16(&table->count);
  // The count is limited before any entry is read, as the table has room for four. The new list
  // replaces the old one, so a count of 0 takes the buttons away.
  n = std::clamp<int16_t>(n, 0, 4);
  std::string line = "SET_WINDOW_FUNCTION " + wname(ccb) + ' ' + std::to_string(n);
  std::vector<ConButton> b;
  for (int i = 0; i < n; ++i) {
    ConButton e = ld_rec<ConButton>(&table->entry[i]);
    b.push_back(e);
    line += " (" + std::to_string(e.start) + ',' + std::to_string(e.width) + ',' +
            std::to_string(e.code) + ')';
  }
  st().add_log(line);
  if (Window* w = win(ccb)) w->buttons = b;
}

void GETMAINWINDOWLINECOLM(int32_t* lines, int32_t* columns) {
  Lock l(st().mu);
  if (lines) *lines = st().main_lines;
  if (columns) *columns = st().main_cols;
  st().add_log("GETMAINWINDOWLINECOLM -> " + std::to_string(st().main_lines) + ' ' +
               std::to_string(st().main_cols));
}

void DEV_FUNC(CCB* ccb, int32_t kind, int32_t value) {
  Lock l(st().mu);
  st().add_log("DEV_FUNC " + wname(ccb) + ' ' + std::to_string(kind) + ' ' +
               std::to_string(value));
}

void IONLY_LOCK(void) {
  Lock l(st().mu);
  ++st().ionly;
  st().add_log("IONLY_LOCK");
}

void IONLY_UNLOCK(void) {
  Lock l(st().mu);
  if (st().ionly > 0) --st().ionly;
  st().add_log("IONLY_UNLOCK");
}

void BUZZER(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("BUZZER " + wname(ccb));
  // The member is tested instead of calling backend(), so a sound before the first input does not
  // create the back end and fix the choice of script too early. The call is logged either way.
  if (st().backend) st().backend->beep();
}

void KEY_FLUSH(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("KEY_FLUSH " + wname(ccb));
  if (st().backend) st().backend->flush();
}
void CON_BUF_FLASH(CCB* ccb) { simple(ccb, "CON_BUF_FLASH"); }

// ------------------------------------------------------------------ output

void CON_LOCATE(CCB* ccb, int32_t line, int32_t column) {
  Lock l(st().mu);
  st().add_log("CON_LOCATE " + wname(ccb) + ' ' + std::to_string(line) + ' ' +
               std::to_string(column));
  if (Window* w = win(ccb)) {
    w->line = line;
    w->col = column;
  }
}

void CON_ERASE(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2) {
  Lock l(st().mu);
  st().add_log("CON_ERASE " + wname(ccb) + ' ' + std::to_string(line1) + ' ' +
               std::to_string(col1) + ' ' + std::to_string(line2) + ' ' + std::to_string(col2));
  Window* w = win(ccb);
  if (!w) return;
  for (int ln = std::max(line1, 0); ln <= std::min(line2, w->lines - 1); ++ln)
    for (int c = std::max(col1, 0); c <= std::min(col2, w->columns - 1); ++c) {
      // Needed at the edges: when the rectangle starts on a trail byte or ends on a lead byte, the
      // other half lies outside it and must become a blank too. Unlike CON_CLEAR, the cells keep
      // their colours and backgrounds.
      clear_half(*w, ln, c);
      Cell* x = w->at(ln, c);
      *x = Cell{' ', x->colour, 0, 0, x->back};
    }
}

void DSP_STRING(CCB* ccb, int32_t length, const void* text) {
  Lock l(st().mu);
  std::string_view t;
  // A length of 0 or less, or a null text, counts as empty text. Otherwise the length alone
  // decides how much is read, so zero bytes do not end the text; they show as blanks.
  if (length > 0 && text) t = std::string_view(static_cast<const char*>(text), length);
  st().add_log("DSP_STRING " + wname(ccb) + ' ' + std::to_string(length) + ' ' + quote(t));
  if (Window* w = win(ccb)) write_text(*w, t);
}

void DSP_INT(CCB* ccb, int32_t value, int32_t width) {
  Lock l(st().mu);
  std::string t = format_int(value, width);
  st().add_log("DSP_INT " + wname(ccb) + ' ' + std::to_string(value) + ' ' +
               std::to_string(width));
  if (Window* w = win(ccb)) write_text(*w, t);
}

void DSP_REAL(CCB* ccb, double value, int32_t places, int32_t decimals, int32_t mode) {
  real_output(ccb, "DSP_REAL", value, places, decimals, mode);
}

void DSP_LENGTH(CCB* ccb, double value) { real_output(ccb, "DSP_LENGTH", value, 4, 4, 0); }

void DSP_LENGTH2(CCB* ccb, double value, int32_t places, int32_t decimals, int32_t mode) {
  real_output(ccb, "DSP_LENGTH2", value, places, decimals, mode);
}

void DSP_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode) {
  dms_output(ccb, "DSP_DMS", angle, width, decimals, mode, DmsForm::Signed);
}

void DSP_ABS_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode) {
  dms_output(ccb, "DSP_ABS_DMS", angle, width, decimals, mode, DmsForm::Absolute);
}

void DSP_DIRECT_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode) {
  dms_output(ccb, "DSP_DIRECT_DMS", angle, width, decimals, mode, DmsForm::Direction);
}

void DISP_XY2(CCB* ccb, double x, double y) {
  Lock l(st().mu);
  st().add_log("DISP_XY2 " + wname(ccb) + ' ' + fmt(x) + ' ' + fmt(y));
  if (Window* w = win(ccb)) write_text(*w, xy_text(x) + ' ' + xy_text(y));
}

void DISP_XY3(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, double x, double y) {
  Lock l(st().mu);
  st().add_log("DISP_XY3 " + wname(ccb) + ' ' + std::to_string(line) + ' ' +
               std::to_string(col_x) + ' ' + std::to_string(col_y) + ' ' + fmt(x) + ' ' + fmt(y));
  if (Window* w = win(ccb)) {
    write_at(*w, line, col_x, xy_text(x));
    write_at(*w, line, col_y, xy_text(y));
  }
}

void CON_COLOR(CCB* ccb, int32_t colour) {
  Lock l(st().mu);
  st().add_log("CON_COLOR " + wname(ccb) + ' ' + std::to_string(colour));
  if (Window* w = win(ccb)) w->colour = colour < 0 ? -1 : colour;
}

void CON_ATTR(CCB* ccb, int32_t attribute) {
  Lock l(st().mu);
  st().add_log("CON_ATTR " + wname(ccb) + ' ' + std::to_string(attribute));
  if (Window* w = win(ccb)) w->attr = std::clamp(attribute, 0, 255);
}

void SET_CON_COLOR(CCB* ccb, int32_t length, const void* digits) {
  Lock l(st().mu);
  std::string_view t;
  if (length > 0 && digits) t = std::string_view(static_cast<const char*>(digits), length);
  st().add_log("SET_CON_COLOR " + wname(ccb) + ' ' + std::to_string(length) + ' ' + quote(t));
  Window* w = win(ccb);
  if (!w) return;
  // Works on copies of the cursor, so the next output still starts where it stood. The digits go
  // into the cells unchanged, one per cell, and a double-byte character therefore needs two.
  int ln = w->line, c = w->col;
  for (char d : t) {
    if (d == '\r') {
      c = 0;
    } else if (d == '\n') {
      ++ln;
    } else {
      if (Cell* x = w->at(ln, c)) x->colour = d;
      ++c;
    }
  }
}

void CON_BACK_COLOR(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                    int32_t colour) {
  Lock l(st().mu);
  st().add_log("CON_BACK_COLOR " + wname(ccb) + ' ' + rect(line1, col1, line2, col2) + ' ' +
               std::to_string(colour));
  if (Window* w = win(ccb))
    each_cell(*w, line1, col1, line2, col2, [&](Cell& x) { x.back = colour_char(colour); });
}

void CON_ATTR_COLOR(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                    int32_t attribute) {
  Lock l(st().mu);
  st().add_log("CON_ATTR_COLOR " + wname(ccb) + ' ' + rect(line1, col1, line2, col2) + ' ' +
               std::to_string(attribute));
  if (Window* w = win(ccb))
    each_cell(*w, line1, col1, line2, col2,
              [&](Cell& x) { x.attr = static_cast<uint8_t>(std::clamp(attribute, 0, 255)); });
}

void CON_REFRESH_WINDOW_BOX(CCB* ccb, int32_t line1, int32_t col1, int32_t line2,
                            int32_t col2) {
  Lock l(st().mu);
  st().add_log("CON_REFRESH_WINDOW_BOX " + wname(ccb) + ' ' + rect(line1, col1, line2, col2));
}

int32_t VIOSETFONT(const void* record, int32_t handle) {
  Lock l(st().mu);
  uint16_t width = 0, height = 0;
  if (record) {
    width = ld_u16(static_cast<const uint8_t*>(record) + 4);
    height = ld_u16(static_cast<const uint8_t*>(record) + 6);
  }
  st().add_log("VIOSETFONT " + std::to_string(handle) + ' ' + std::to_string(width) + 'x' +
               std::to_string(height));
  return 0;
}

void ERROR_DISP(CCB* ccb, int32_t number) {
  Lock l(st().mu);
  st().add_log("ERROR_DISP " + wname(ccb) + ' ' + std::to_string(number));
  if (st().backend) st().backend->beep();
}

void STFORMAT(uint8_t* text, int32_t width) {
  if (!text) return;
  // The text is limited to what the record can hold before it is padded. fit() returns a copy, so
  // writing back over the text it was made from does no harm. No console state is used, so no lock
  // is taken.
  width = std::clamp(width, 0, 80);  // the text holds 80 characters
  std::string s = fit(pstr_view(text), width);
  pstr_set(text, s);
}

// -------------------------------------------------------------------- input

void GET_INT(CCB* ccb, int32_t* value, int32_t width) {
  Lock l(st().mu);
  int32_t scratch = 0;
  // With a null `value` the input still runs normally, with display and status, and the number
  // goes to the scratch variable. The other number and angle calls do the same.
  IntField f{value ? value : &scratch, width};
  read_input(ccb, "GET_INT", std::to_string(width), FieldKind::Int, width, accept_int, &f);
}

void GET_REAL(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode) {
  double scratch = 0;
  real_input(ccb, "GET_REAL", FieldKind::Real, value ? value : &scratch, places, decimals,
             args3(places, decimals, mode));
}

void GET_REAL2(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode) {
  double scratch = 0;
  real_input(ccb, "GET_REAL2", FieldKind::Real, value ? value : &scratch, places, decimals,
             args3(places, decimals, mode));
}

void GET_LENGTH(CCB* ccb, double* value) {
  double scratch = 0;
  real_input(ccb, "GET_LENGTH", FieldKind::Length, value ? value : &scratch, 4, 4, "");
}

void GET_LENGTH2(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode) {
  double scratch = 0;
  real_input(ccb, "GET_LENGTH2", FieldKind::Length, value ? value : &scratch, places, decimals,
             args3(places, decimals, mode));
}

void GET_STRING(CCB* ccb, int32_t* length, void* chars) {
  Lock l(st().mu);
  if (!length || !chars) {
    read_input(ccb, "GET_STRING", "", FieldKind::Function, 0, accept_none, nullptr);
    return;
  }
  // The entry value of `length` is the size of the caller's buffer, limited to 255 bytes. The
  // count typed goes to `n` first, so an ending by a key or a pick reports 0 characters.
  int max = std::clamp(*length, 0, 255);
  int32_t n = 0;  // Enter alone gives the empty text
  TextField f{&n, static_cast<char*>(chars), nullptr, max, max};
  read_input(ccb, "GET_STRING", std::to_string(max), FieldKind::Text, max, accept_text, &f);
  *length = n;
}

void GET_STRING_SCROOL(CCB* ccb, int32_t shown, int32_t* length, uint8_t* text) {
  Lock l(st().mu);
  if (!length || !text) {
    read_input(ccb, "GET_STRING_SCROOL", "", FieldKind::Function, 0, accept_none, nullptr);
    return;
  }
  int max = std::clamp(*length, 0, 255);
  int32_t n = pstr_view(text).size();  // Enter alone keeps the text
  TextField f{&n, nullptr, text, max, std::max(shown, 0)};
  read_input(ccb, "GET_STRING_SCROOL", std::to_string(shown) + ' ' + std::to_string(max),
             FieldKind::Text, shown, accept_text, &f);
  *length = n;
}

void GET_FUNCTION(CCB* ccb) {
  Lock l(st().mu);
  read_input(ccb, "GET_FUNCTION", "", FieldKind::Function, 0, accept_none, nullptr);
}

void GET_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_DMS", angle ? angle : &scratch, width, decimals, mode, DmsForm::Signed, false);
}

void GET_ABS_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_ABS_DMS", angle ? angle : &scratch, width, decimals, mode, DmsForm::Absolute,
            true);
}

void GET_DIRECT_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_DIRECT_DMS", angle ? angle : &scratch, width, decimals, mode,
            DmsForm::Direction, true);
}

void GET_UNABS_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_UNABS_DMS", angle ? angle : &scratch, width, decimals, mode, DmsForm::Signed,
            false);
}

void GET_XY3(CCB* ccb, int32_t mode, int32_t line, int32_t col_x, int32_t col_y, double* x,
             double* y) {
  Lock l(st().mu);
  double sx = 0, sy = 0;
  PairField f{x ? x : &sx, y ? y : &sy, line, col_x, col_y};
  // read_input takes the field's place from the cursor, so it is moved to the X column first.
  // accept_pair draws X and Y at their own columns.
  if (Window* w = win(ccb)) {
    w->line = line;
    w->col = col_x;
  }
  read_input(ccb, "GET_XY3",
             std::to_string(mode) + ' ' + std::to_string(line) + ' ' + std::to_string(col_x) +
                 ' ' + std::to_string(col_y),
             FieldKind::Pair, 0, accept_pair, &f);
}

bool GET_YN(CCB* ccb) {
  Lock l(st().mu);
  // Kept apart from the status because a typed N also ends the input normally. Only when nothing
  // was typed do the end keys 5 and 8 count as yes; a cancel gives false.
  YesNo yn;
  int32_t status = read_input(ccb, "GET_YN", "", FieldKind::YesNo, 1, accept_yn, &yn);
  return yn.typed ? yn.yes : (status == 5 || status == 8);
}

void CON_SCAN(CCB* ccb, int32_t* code) {
  Lock l(st().mu);
  int32_t s = read_input(ccb, "CON_SCAN", "", FieldKind::Function, 0, accept_none, nullptr);
  if (code) *code = s;
}

int32_t CON_RTN(CCB* ccb) {
  Lock l(st().mu);
  Window* w = win(ccb);
  int32_t s = w ? w->status : kEndCode;
  st().add_log("CON_RTN " + wname(ccb) + " -> " + std::to_string(s));
  return s;
}

// Shared by CON_RTN2 and CON_RTN3, which differ only in the logged name. Null result pointers are
// skipped. Without a window the status is kEndCode and the point is 0, 0, 0.
static int32_t rtn2(CCB* ccb, const char* name, double* x, double* y, double* r) {
  Lock l(st().mu);
  Window* w = win(ccb);
  int32_t s = w ? w->status : kEndCode;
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
  int32_t p = w ? w->pcur[st().pattern_index - 1] : 0;
  if (pattern) *pattern = p;
  st().add_log(std::string(name) + ' ' + wname(ccb) + " -> " + std::to_string(p));
}

void GET_PCUR(CCB* ccb, int32_t* pattern) { get_pcur(ccb, "GET_PCUR", pattern); }
void GET_PCUR2(CCB* ccb, int32_t* pattern) { get_pcur(ccb, "GET_PCUR2", pattern); }

void GRID_COORD(CCB* ccb, double x, double y, double* gx, double* gy) {
  Lock l(st().mu);
  double g = st().grid;
  // Rounds to the nearest multiple of the pitch, halves away from zero: with pitch 2.5, x = 4
  // gives 1.6, then 2, then 5.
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
  if (Window* w = win(ccb)) w->qtool = 0;
}

// ---------------------------------------------------- popups and hit boxes

void SET_POPUP_MENU(CCB* ccb, const uint8_t* text, int32_t code) {
  Lock l(st().mu);
  std::string t = pstr_of(text);
  st().add_log("SET_POPUP_MENU " + wname(ccb) + ' ' + quote(t) + ' ' + std::to_string(code));
  if (Window* w = win(ccb)) {
    w->popup.push_back({t, code});
    // Adding an item also undoes an earlier POPUP_OFF. CLR_POPUP_MENU, in contrast, removes the
    // items and leaves this switch alone.
    w->popup_on = true;
  }
}

void CLR_POPUP_MENU(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("CLR_POPUP_MENU " + wname(ccb));
  if (Window* w = win(ccb)) w->popup.clear();
}

void POPUP_OFF(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("POPUP_OFF " + wname(ccb));
  if (Window* w = win(ccb)) w->popup_on = false;
}

// Gives the window a new, sleeping group. The id 0 means none was made, either because the block
// names no window or because no id is free.
static void new_group(CCB* ccb, const char* name, int16_t* id) {
  Lock l(st().mu);
  State& s = st();
  int w = ccb_window(ccb);
  int g = 0;
  if (w) {
    if (s.next_group <= INT16_MAX) {
      g = s.next_group++;
    } else {  // the ids are 16 bits: take a free one again
      // Once 32767 ids have been handed out, the lowest one not in use is given again. From then
      // on an id the program has killed may return as a different group.
      for (g = 1; g <= INT16_MAX && s.groups.count(g); ++g) {
      }
      if (g > INT16_MAX) g = 0;  // every id in use
    }
    if (g) s.groups[g].window = w;
  }
  if (id) *id = static_cast<int16_t>(g);
  s.add_log(std::string(name) + ' ' + wname(ccb) + " -> " + std::to_string(g));
}

void GET_HITBOX_ID(CCB* ccb, int16_t* id) { new_group(ccb, "GET_HITBOX_ID", id); }
void CON_GET_HITBOX_ID(CCB* ccb, int16_t* id) { new_group(ccb, "CON_GET_HITBOX_ID", id); }

// Looks a group up and checks that it belongs to this window. An id that is unknown or owned by
// another window gives null, and the hit-box calls then change nothing.
static HitGroup* group(CCB* ccb, int32_t id) {
  auto it = st().groups.find(id);
  int w = ccb_window(ccb);
  return it != st().groups.end() && w && it->second.window == w ? &it->second : nullptr;
}

void SET_HIT_LIST(CCB* ccb, int32_t id, int32_t line1, int32_t col1, int32_t line2,
                  int32_t col2, const uint8_t* text, int32_t code) {
  Lock l(st().mu);
  std::string t = pstr_of(text);
  st().add_log("SET_HIT_LIST " + wname(ccb) + ' ' + std::to_string(id) + ' ' +
               std::to_string(line1) + ' ' + std::to_string(col1) + ' ' + std::to_string(line2) +
               ' ' + std::to_string(col2) + ' ' + quote(t) + ' ' + std::to_string(code));
  if (HitGroup* g = group(ccb, id)) g->boxes.push_back({line1, col1, line2, col2, t, code});
}

void CON_SET_HITLIST_ARRAY(CCB* ccb, int32_t count, const ConHitEntry* entries) {
  Lock l(st().mu);
  std::string line = "CON_SET_HITLIST_ARRAY " + wname(ccb) + ' ' + std::to_string(count);
  for (int i = 0; i < count && entries; ++i) {
    ConHitEntry e = ld_rec<ConHitEntry>(&entries[i]);
    line += " (" + std::to_string(e.id) + ',' + std::to_string(e.line1) + ',' +
            std::to_string(e.col1) + ',' + std::to_string(e.line2) + ',' +
            std::to_string(e.col2) + ',' + std::to_string(e.code) + ')';
    // Each entry names its own group, so one array can fill several; an entry whose group is not
    // this window's is only logged. These boxes have no text, so one with code 0 acts like Enter
    // on an empty field.
    if (HitGroup* g = group(ccb, e.id)) g->boxes.push_back({e.line1, e.col1, e.line2, e.col2, "", e.code});
  }
  st().add_log(line);
}

// `op` is 0 to wake, 1 to sleep, 2 to remove the group with its boxes, and anything else to empty
// it. After a removal `g` points to nothing, so no work may follow that branch.
static void group_op(CCB* ccb, const char* name, int32_t id, int op) {
  Lock l(st().mu);
  st().add_log(std::string(name) + ' ' + wname(ccb) + ' ' + std::to_string(id));
  HitGroup* g = group(ccb, id);
  if (!g) return;
  if (op == 0) g->awake = true;
  else if (op == 1) g->awake = false;
  else if (op == 2) st().groups.erase(id);
  else g->boxes.clear();
}

void HIT_BOX_AWAKE(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_AWAKE", id, 0); }
void HIT_BOX_SLEEP(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_SLEEP", id, 1); }
void HIT_BOX_KILL(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_KILL", id, 2); }
void HIT_BOX_CLEAR(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_CLEAR", id, 3); }

void HIT_BOX_ALLKILL(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("HIT_BOX_ALLKILL " + wname(ccb));
  int w = ccb_window(ccb);
  if (!w) return;
  for (auto it = st().groups.begin(); it != st().groups.end();)
    it = it->second.window == w ? st().groups.erase(it) : std::next(it);
}

}  // extern "C"
