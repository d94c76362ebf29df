// Windows of character cells: opening, closing, size and titles, and text
// written into the cells.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "internal.h"
#include "qcore/text.h"

namespace qor::con {

namespace detail {

namespace {

// Written into a CCB when its window is opened; ccb_window looks for it before believing the id
// stored beside it.
constexpr char kMark[4] = {'Q', 'C', 'O', 'N'};

// Builds the new grid first, because at() still needs the old size to find the cells to copy.
// Cells outside the old size start as defaults, and negative sizes become 0. The cursor is not
// moved.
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
    Cell* e = w.at(l, columns - 1);
    // Kind 1 is the first half of a double-byte character. Going from 80 to 40 columns with a pair
    // in columns 39 and 40 leaves that half alone in column 39, so it becomes a blank.
    if (e->kind == 1) *e = Cell{' ', e->colour, 0, 0, e->back};
  }
}

// The window's hit box groups go with it; erase returns the next iterator, which keeps the loop
// valid.
void close_window(int id) {
  State& s = st();
  s.windows.erase(id);
  for (auto it = s.groups.begin(); it != s.groups.end();)
    it = it->second.window == id ? s.groups.erase(it) : std::next(it);
}

// Outside the window this does nothing. A negative w.colour leaves the cell's colour as it was.
void put_cell(Window& w, int l, int c, uint8_t b, uint8_t kind) {
  Cell* x = w.at(l, c);
  if (!x) return;
  x->b = b;
  x->kind = kind;
  if (w.colour >= 0) x->colour = colour_char(w.colour);
  x->attr = static_cast<uint8_t>(w.attr);
}

void simple(CCB* ccb, const std::string& what) {
  Lock l(st().mu);
  st().add_log(what + ' ' + wname(ccb));
}

}  // namespace

// ---------------------------------------------------------------- windows

int ccb_window(const void* ccb) {
  // Returns 0 for a null block, one without the mark, or one whose window has been closed. Ids
  // start at 1, so 0 is free to mean no window. The caller holds the lock.
  if (!ccb) return 0;
  const CCB* c = static_cast<const CCB*>(ccb);
  if (std::memcmp(c->spare + 4, kMark, 4) != 0) return 0;
  int32_t id = ld_i32(c->spare);
  return st().windows.count(id) ? id : 0;
}

// Tests the id first, since indexing the map with an unknown one would create a window. Use the
// pointer only under the lock.
Window* win(const CCB* ccb) {
  int id = ccb_window(ccb);
  return id ? &st().windows[id] : nullptr;
}

std::string wname(const CCB* ccb) {
  int id = ccb_window(ccb);
  return id ? "#" + std::to_string(id) : "#-";
}

Window& open_window(CCB* ccb, int columns, int lines, bool device) {
  State& s = st();
  int id = s.next_window++;
  Window& w = s.windows[id];
  w.id = id;
  w.device = device;
  resize(w, columns, lines);
  // Labels set beforehand go to the next window opened, of either sort, and to that one only.
  w.labels = std::move(s.pending_labels);
  s.pending_labels.clear();
  if (ccb) {
    // The whole block is wiped, so whatever the caller had put in it before opening is lost.
    std::memset(ccb, 0, sizeof(CCB));
    ccb->ID = 'W';
    st_i32(ccb->spare, id);
    std::memcpy(ccb->spare + 4, kMark, 4);
  }
  return w;
}

// 0 to 9 give '0' to '9' and 10 to 35 give 'A' to 'Z': 12 is 'C'.
char colour_char(int colour) {
  if (colour >= 0 && colour <= 9) return static_cast<char>('0' + colour);
  if (colour >= 10 && colour <= 35) return static_cast<char>('A' + colour - 10);
  return '?';
}

// Put one cell's worth, mending a double-byte character it overwrites half of.
void clear_half(Window& w, int l, int c) {
  Cell* x = w.at(l, c);
  if (!x) return;
  // Only the neighbour is blanked; the cell at c itself is left for the caller to overwrite. Kind
  // 2 is a second half, with its partner on the left; kind 1 has it on the right.
  if (x->kind == 2) {
    if (Cell* p = w.at(l, c - 1)) *p = Cell{' ', p->colour, p->attr, 0, p->back};
  } else if (x->kind == 1) {
    if (Cell* n = w.at(l, c + 1)) *n = Cell{' ', n->colour, n->attr, 0, n->back};
  }
}

// Write text at the cursor (see DSP_STRING).
void write_text(Window& w, std::string_view t) {
  // The cursor moves on even where there is no cell, so text running past the edge is dropped, not
  // wrapped. A line feed keeps the column; only a carriage return sets it to 0.
  for (size_t i = 0; i < t.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(t[i]);
    if (c == '\r') {
      w.col = 0;
    } else if (c == '\n') {
      ++w.line;
    } else if (is_lead(c) && i + 1 < t.size() && t[i + 1] != '\r' && t[i + 1] != '\n') {
      uint8_t d = static_cast<uint8_t>(t[++i]);
      if (w.at(w.line, w.col) && w.at(w.line, w.col + 1)) {
        // Both clears come before both writes, because clear_half goes by the old kinds; run after
        // the writes, it would blank the new character.
        clear_half(w, w.line, w.col);
        clear_half(w, w.line, w.col + 1);
        put_cell(w, w.line, w.col, c, 1);
        put_cell(w, w.line, w.col + 1, d, 2);
      } else if (w.at(w.line, w.col)) {  // only half fits: a blank, never half a character
        clear_half(w, w.line, w.col);
        put_cell(w, w.line, w.col, ' ', 0);
      }
      w.col += 2;
    } else {
      if (w.at(w.line, w.col)) {
        clear_half(w, w.line, w.col);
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

}  // namespace detail

using namespace detail;

int window_of(const void* ccb) {
  Lock l(st().mu);
  return ccb_window(ccb);
}

}  // namespace qor::con

// =============================================================== exports

using namespace qor;
using namespace qor::con;
using namespace qor::con::detail;

extern "C" {

void CON_OPEN(CCB* ccb, int32_t columns, int32_t lines) {
  Lock l(st().mu);
  if (!ccb) return;
  // A negative column count asks for the window at the console's cursor;
  // the window has that many columns all the same.
  Window& w = open_window(ccb, columns < 0 ? -columns : columns, lines, false);
  // The log keeps the count as passed: -40 is logged as -40 though the window is 40 wide.
  st().add_log("CON_OPEN #" + std::to_string(w.id) + ' ' + std::to_string(columns) + ' ' +
               std::to_string(lines));
}

void CON_OPEN2(CCB* ccb) {
  Lock l(st().mu);
  if (!ccb) return;
  Window& w = open_window(ccb, 0, 0, true);
  st().add_log("CON_OPEN2 #" + std::to_string(w.id));
}

void CON_CLOSE(CCB* ccb) {
  Lock l(st().mu);
  // The name is taken before closing; afterwards wname would find no window and give "#-".
  std::string n = wname(ccb);
  if (int id = ccb_window(ccb)) close_window(id);
  st().add_log("CON_CLOSE " + n);
}

void CON_ERREND(CCB* ccb) { simple(ccb, "CON_ERREND"); }

void CON_CLEAR(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("CON_CLEAR " + wname(ccb));
  if (Window* w = win(ccb)) {
    std::fill(w->cells.begin(), w->cells.end(), Cell{});
    w->line = w->col = 0;
  }
}

void CHG_WINDSIZE(CCB* ccb, int32_t columns, int32_t lines) {
  Lock l(st().mu);
  st().add_log("CHG_WINDSIZE " + wname(ccb) + ' ' + std::to_string(columns) + ' ' +
               std::to_string(lines));
  // A negative size becomes 0 in resize, unlike CON_OPEN, which takes a negative column count as
  // its absolute value.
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
  // Replaces labels still waiting from an earlier call.
  st().pending_labels = pstr_of(labels);
  st().add_log("SET_BUTTON_IMAGE " + quote(st().pending_labels));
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
  // Locks nest by count, and an unlock without a lock leaves it at 0.
  if (st().ionly > 0) --st().ionly;
  st().add_log("IONLY_UNLOCK");
}

void BUZZER(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("BUZZER " + wname(ccb));
  // Without a back end the call is only logged.
  if (st().backend) st().backend->beep();
}

void KEY_FLUSH(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("KEY_FLUSH " + wname(ccb));
  if (st().backend) st().backend->flush();
}
void CON_BUF_FLASH(CCB* ccb) { simple(ccb, "CON_BUF_FLASH"); }

}  // extern "C"
