// The interactive back ends' common part (screen.h): the windows laid out
// on the device's cells, the keys and mouse taken as the console's actions,
// and every action saved as a script line when asked.
#include "screen.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "keys.h"
#include "qcore/text.h"

namespace qor::con::detail {

namespace {

const CellStyle kReverse{'1', '0', false, true};
const CellStyle kBold{'1', '0', true, false};

// A user-defined character without an installed glyph: one fixed
// placeholder of two cells (U+3013).
const char kPlaceholder[] = "\xE3\x80\x93";

// An installed glyph (28 x 30 pixels) in two cells: two braille patterns of
// 2 x 4 dots each, a dot set when its 7 x 7.5 pixel block has any pixel.
std::string braille(const std::vector<std::string>& rows) {
  // Unicode numbers the upper three dot rows first, down the left column and then down the right,
  // and adds the fourth row later. That is why the last pair is 0x40 and 0x80 and does not
  // continue the pattern of doubling.
  static const int kBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  std::string out;
  for (int cell = 0; cell < 2; ++cell) {
    int bits = 0;
    for (int dy = 0; dy < 4; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        // The integer division shares 30 rows among 4 dots: the bounds are 0, 7, 15, 22 and 30, so
        // blocks are 7 or 8 rows high. Columns split evenly, 4 blocks of 7. The caller must pass
        // at least 30 rows of 28 characters, as nothing is checked here.
        const int x0 = (cell * 2 + dx) * 7, y0 = dy * 30 / 4, y1 = (dy + 1) * 30 / 4;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x0 + 7; ++x)
            if (rows[size_t(y)][size_t(x)] == '#') bits |= kBit[dy][dx];
      }
    // The value stays within 0x2800 to 0x28FF, so three bytes are enough. With only the top left
    // dot set it is 0x2801, which becomes E2 A0 81.
    const int u = 0x2800 + bits;  // three UTF-8 bytes
    out += char(0xE0 | (u >> 12));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
  return out;
}

// Cells of a text that must be exactly one character; -1 if it is empty, longer, invalid or not
// printable. The conversion follows LC_CTYPE, so a UTF-8 locale has to be set beforehand.
int width_of(const std::string& utf8) {
  wchar_t wc[4] = {};
  if (std::mbstowcs(wc, utf8.c_str(), 3) != 1) return -1;
  return ::wcwidth(wc[0]);
}

// Cells a UTF-8 text covers; -1 when it does not convert or holds a
// character that is not printable.
int text_width(const std::string& utf8) {
  wchar_t wc[8] = {};
  const size_t n = std::mbstowcs(wc, utf8.c_str(), 7);
  // At most 7 characters are converted, so a count of 7 means the text may go on, and it is
  // refused. Six or fewer leave the buffer ended by a zero.
  if (n == size_t(-1) || n == 0 || n > 6) return -1;
  return ::wcswidth(wc, n);
}

}  // namespace

// Turns one code page 932 character into something that fills exactly as many cells as it has
// bytes. The window grid counts one cell per byte, so a result of another width would shift the
// rest of the line. The argument must not be empty, since its first byte is read at once.
Glyph glyph(std::string_view ch) {
  int cells = static_cast<int>(ch.size());
  uint8_t c = static_cast<uint8_t>(ch[0]);
  if (cells == 2 && c >= 0xF0 && c <= 0xF9) {
    // Lead byte high, trail byte low: F0 40 gives 0xF040. Of the results below, only the one for
    // an installed glyph carries this code along.
    const uint16_t code = uint16_t((c << 8) | uint8_t(ch[1]));
    const auto rows = qor::con::user_glyph(code);
    if (!rows.empty()) return {braille(rows), 2, code};
    // No glyph installed: the character's stand-in, when it fits its cells.
    const std::string s = qor::con::user_char_stand_in(code);
    // Two cells fit as they are and one cell is padded with a blank. Any other width, or -1 for a
    // text that cannot be shown, falls back to the placeholder.
    const int w = text_width(s);
    if (w == 2) return {s, 2};
    if (w == 1) return {s + " ", 2};
    return {std::string(kPlaceholder), 2};
  }
  // Control bytes become a blank, because a terminal would act on them instead of filling a cell.
  if (cells == 1 && (c < 0x20 || c == 0x7F)) return {" ", 1};
  std::string u;
  if (!cp932_to_utf8(ch, u)) {
    if (cells == 2) {  // a character of the console's font that code page 932 lacks
      const std::string s = qor::con::unassigned_char_stand_in(uint16_t((c << 8) | uint8_t(ch[1])));
      const int w = s.empty() ? -1 : text_width(s);
      if (w == 2) return {s, 2};
      if (w == 1) return {s + " ", 2};
    }
    // One question mark per cell keeps the columns after it in place.
    return {std::string(cells, '?'), cells};
  }
  // The width the locale reports decides, not the byte count alone. A one-byte character reported
  // as two cells wide would overrun its cell, so it ends at the question mark below.
  int w = width_of(u);
  if (w == cells) return {u, cells};
  if (w == 1 && cells == 2) return {u + " ", 2};  // a narrow glyph for a wide character
  return {std::string(cells, '?'), cells};
}

namespace {

// A code page 932 text as glyphs, never splitting a double-byte character.
std::vector<Glyph> glyphs(std::string_view s) {
  std::vector<Glyph> out;
  for (size_t i = 0; i < s.size();) {
    // A lead byte at the very end has no partner and is taken as a single byte, so the loop never
    // reads past the text.
    size_t n = is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
    out.push_back(glyph(s.substr(i, n)));
    i += n;
  }
  return out;
}

// Script text of code page 932 bytes: quoted, with the escapes the script
// reader takes.
std::string script_quote(std::string_view cp932) {
  // Conversion comes before escaping. In code page 932 a trail byte can be 0x5C, the same as a
  // backslash, and escaping the raw bytes would break such a character.
  std::string s = show_text(cp932), out = "\"";
  for (char c : s) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '"' || c == '\\') (out += '\\') += c;
    else out += c;
  }
  return out + "\"";
}

std::string num(double v) {
  char buf[64];
  // Seventeen significant digits are enough for a double to be read back as exactly the same
  // value.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// ------------------------------------------------------------ the back end

struct Placed {  // a window as drawn: its frame's top-left corner on the screen
  // A copy of the window as it was drawn, so clicks are judged against what the user sees.
  ScreenWindow w;
  int top, left;
  int strip = -1;  // screen column of the button strip, -1 when none
};

// Runs one input request at a time: next() draws, reads the device, decodes keys into tokens and
// hands them to take(), which acts by the current mode until an event results. draw() leaves the
// window places in placed_ and the menu's place in the menu_ fields; the mouse code relies on
// both, so a draw must come before a click is judged.
class ScreenBackend : public Backend {
 public:
  explicit ScreenBackend(std::unique_ptr<Device> device) : dev_(std::move(device)) {
    // An unset or empty variable leaves save_ empty, which turns recording off.
    if (const char* p = std::getenv("QOR_CONSOLE_SAVE_SCRIPT"); p && *p) save_ = p;
  }

  InputEvent next(Console& con, const InputRequest& req) override {
    // The device is started on the first request. A failed start is remembered and not tried
    // again; this and later requests return a default event.
    if (failed_ || (!started_ && !dev_->start())) {
      failed_ = true;
      return InputEvent{};
    }
    started_ = true;
    if (!save_.empty()) {  // the screen as the user sees it before each action
      con.take_snapshot("");
      save("snapshot");
    }
    // Typed text, mode and prompt start afresh with each request. The decoder is not reset, so
    // bytes of an unfinished sequence carry over into the next one.
    edit_.clear();
    mode_ = Mode::Field;
    prompt_.clear();
    notice_.clear();
    bool dirty = true;
    for (;;) {
      // Drawing comes before the read, so the user sees the current state while the program waits.
      if (dirty || dev_->resized()) draw(req);
      dirty = false;
      InputEvent ev;
      const int ch = dev_->read(ev);
      if (ch == Device::kGone) return InputEvent{};
      if (ch == Device::kEvent) {  // taken whole, in any mode
        mode_ = Mode::Field;
        record(ev);
        return ev;
      }
      KeyToken t;
      bool got = false;
      // Quiet on the line is what tells a lone Esc from the start of a key sequence: idle() then
      // yields the cancel key, code 7. With nothing pending it yields no token and the screen is
      // not redrawn.
      if (ch == Device::kIdle) {
        got = dec_.idle(t);
      } else if (ch >= 0 && ch <= 0xFF) {
        got = dec_.feed(static_cast<uint8_t>(ch), t);
      }
      if (!got) continue;
      // Set even if the token ends nothing, since it may have changed the typed text, the mode or
      // the notice.
      dirty = true;
      if (take(t, req, ev)) {
        record(ev);
        return ev;
      }
    }
  }

  void beep() override {
    // The device is used only after it has started; an error can be reported before the first
    // request.
    if (started_) dev_->bell();
    notice_ = "refused";
  }

  void error_message(int, std::string_view text) override {
    beep();
    if (!text.empty()) notice_ = show_text(text);  // shown on the status line
  }

  void flush() override {
    if (started_) dev_->flush();
  }

 private:
  enum class Mode { Field, Prompt, Menu };

  // ------------------------------------------------------------- drawing

  // Text at a screen place, clipped to the main window and the terminal.
  void put(int row, int col, const Glyph& g, const CellStyle& a) {
    // A glyph is drawn whole or not at all. With 80 columns, a two-cell glyph at column 79 would
    // end at 81 and is dropped.
    if (row < 0 || col < 0 || row >= dev_->lines() || row >= ml_ || col + g.cells > dev_->columns() ||
        col + g.cells > mc_)
      return;
    dev_->put(row, col, g, a);
  }
  void put(int row, int col, const std::string& utf8, int cells, const CellStyle& a) {
    put(row, col, Glyph{utf8, cells, 0}, a);
  }
  void put_text(int row, int col, std::string_view cp932, int max_cells, const CellStyle& a) {
    for (auto& g : glyphs(cp932)) {
      // Stops at the first character that no longer fits, so a double-byte one is not cut in half.
      if (max_cells < g.cells) break;
      put(row, col, g, a);
      col += g.cells;
      max_cells -= g.cells;
    }
  }

  void draw(const InputRequest& req) {
    main_window_size(ml_, mc_);
    auto wins = screen_windows();
    placed_.clear();
    int unplaced = 0;
    // Stays null when the request names a window that is not on the screen; then no edit field is
    // drawn.
    const ScreenWindow* waiting = nullptr;
    for (auto& w : wins) {
      Placed p{w, w.top, w.left};
      if (!w.placed) {  // cascaded from the top left
        // Windows without a place get a staircase: the first at row 1, column 2, the next at 3 and
        // 6, then 5 and 10.
        p.top = 1 + 2 * unplaced;
        p.left = 2 + 4 * unplaced;
        ++unplaced;
      }
      if (w.id == req.window) waiting = &w;
      placed_.push_back(std::move(p));
    }
    // The waiting window is drawn last: on top.
    for (size_t i = 0; i + 1 < placed_.size(); ++i)
      if (placed_[i].w.id == req.window) std::swap(placed_[i], placed_.back());
    dev_->resize_if_asked();
    dev_->clear();
    // Later windows cover earlier ones. take_mouse walks the same list backwards, so the two
    // orders must stay matched.
    for (auto& p : placed_) draw_window(p);
    if (waiting && mode_ == Mode::Field) draw_edit(req);
    if (mode_ == Mode::Menu) draw_menu(req);
    status_line(req);
    dev_->show();
  }

  void draw_window(Placed& p) {
    const ScreenWindow& w = p.w;
    // The frame adds one cell on every side, so the content starts at top + 1, left + 1. The mouse
    // code subtracts the same offset.
    int h = w.lines + 2, wd = w.columns + 2;
    const CellStyle frame;
    for (int c = 1; c < wd - 1; ++c) {
      put(p.top, p.left + c, "\xE2\x94\x80", 1, frame);
      put(p.top + h - 1, p.left + c, "\xE2\x94\x80", 1, frame);
    }
    for (int l = 1; l < h - 1; ++l) {
      put(p.top + l, p.left, "\xE2\x94\x82", 1, frame);
      put(p.top + l, p.left + wd - 1, "\xE2\x94\x82", 1, frame);
    }
    put(p.top, p.left, "\xE2\x94\x8C", 1, frame);
    put(p.top, p.left + wd - 1, "\xE2\x94\x90", 1, frame);
    put(p.top + h - 1, p.left, "\xE2\x94\x94", 1, frame);
    put(p.top + h - 1, p.left + wd - 1, "\xE2\x94\x98", 1, frame);
    // Title at the left of the top line, the button strip at its right.
    std::string strip = w.labels;
    // Ready-made labels take precedence. Otherwise the strip is built from the button table, each
    // button shown as its own number over its width.
    if (strip.empty() && !w.buttons.empty()) {
      for (size_t i = 0; i < w.buttons.size(); ++i) {
        auto& b = w.buttons[i];
        if (b.start < 0 || b.width <= 0 || b.start + b.width > 64) continue;
        // The strip grows as needed, with blanks in the gaps. Buttons at start 0 and start 3, both
        // 2 wide, give "11 22".
        if (strip.size() < static_cast<size_t>(b.start + b.width)) strip.resize(b.start + b.width, ' ');
        for (int k = 0; k < b.width; ++k) strip[b.start + k] = static_cast<char>('1' + i);
      }
    }
    int room = w.columns;
    // A strip wider than the window is left out, and p.strip stays -1 so that clicks on the title
    // line find no button. With left 10, 40 columns and a strip of 5 it starts at column 46 and
    // ends at 50, just inside the corner at 51.
    if (!strip.empty() && static_cast<int>(strip.size()) <= room) {
      p.strip = p.left + 1 + room - static_cast<int>(strip.size());
      put_text(p.top, p.strip, strip, static_cast<int>(strip.size()), kReverse);
      // One cell more than the strip itself, to keep a gap between it and the title.
      room -= static_cast<int>(strip.size()) + 1;
    }
    if (!w.title.empty() && room > 0) put_text(p.top, p.left + 1, w.title, room, kBold);
    // With fewer cells than lines times columns only the frame and title are drawn; the loops
    // below would read past the end.
    if (w.cells.size() < static_cast<size_t>(w.lines) * static_cast<size_t>(std::max(w.columns, 0)))
      return;
    for (int l = 0; l < w.lines; ++l)
      for (int c = 0; c < w.columns; ++c) {
        const ScreenCell& x = w.cells[static_cast<size_t>(l) * w.columns + c];
        const CellStyle a{x.colour, x.back, x.attr == 1, x.attr == 2};
        int row = p.top + 1 + l, col = p.left + 1 + c;
        // A lead cell takes the next cell as its trail byte. Both are drawn in the lead's style,
        // and the extra step skips the trail.
        if (x.kind == 1 && c + 1 < w.columns) {
          const ScreenCell& y = w.cells[static_cast<size_t>(l) * w.columns + c + 1];
          char two[2] = {static_cast<char>(x.byte), static_cast<char>(y.byte)};
          Glyph g = glyph(std::string_view(two, 2));
          g.cells = 2;
          put(row, col, g, a);
          ++c;
        } else if (x.kind == 0) {
          char one = static_cast<char>(x.byte);
          Glyph g = glyph(std::string_view(&one, 1));
          g.cells = 1;
          put(row, col, g, a);
        } else {
          // Reached by a trail cell without its lead or a lead in the last column; neither can be
          // shown as a character, so a blank fills the cell.
          put(row, col, " ", 1, a);
        }
      }
  }

  const Placed* placed_window(int id) const {
    for (auto& p : placed_)
      if (p.w.id == id) return &p;
    return nullptr;
  }

  // What is typed, shown over the waiting field.
  void draw_edit(const InputRequest& req) {
    const Placed* p = placed_window(req.window);
    // A wait for a function key has no field to draw over; status_line shows what was typed there
    // instead.
    if (!p || req.kind == FieldKind::Function) return;
    int row = p->top + 1 + req.line, col = p->left + 1 + req.column;
    int width = std::max(req.width, 1);
    std::string shown = edit_;
    // Bytes count as cells here, because edit_ is code page 932 and a double-byte character covers
    // two cells.
    int cells = static_cast<int>(shown.size());
    // The bar covers the field, or the typed text plus one cell for the caret if that is longer.
    // For a width of 5, two typed bytes give 5 cells and five give 6.
    put(row, col, std::string(static_cast<size_t>(std::max(width, cells + 1)), ' '), std::max(width, cells + 1), kReverse);
    put_text(row, col, shown, cells, kReverse);
    if (row < dev_->lines() && col + cells < dev_->columns()) dev_->caret(row, col + cells);
  }

  std::vector<std::string> menu_items(const InputRequest& req) const {
    const Placed* p = placed_window(req.window);
    return p ? p->w.popup : std::vector<std::string>{};
  }

  // The popup menu: a framed list at the top left of the waiting window.
  void draw_menu(const InputRequest& req) {
    auto items = menu_items(req);
    const Placed* p = placed_window(req.window);
    if (!p) return;
    // The menu's place and width are kept for take_menu, which matches clicks against them.
    menu_top_ = p->top + 1;
    menu_left_ = p->left + 2;
    int wd = 0;
    // The widest item sets the width. The 4 cells added below hold the item number and its blank,
    // and leave a margin at the right.
    for (auto& t : items) wd = std::max(wd, static_cast<int>(trim(t).size()));
    menu_width_ = wd + 4;
    for (size_t i = 0; i < items.size(); ++i) {
      std::string line = std::to_string(i + 1) + " " + std::string(trim(items[i]));
      put(menu_top_ + static_cast<int>(i), menu_left_, std::string(menu_width_, ' '), menu_width_, kReverse);
      put_text(menu_top_ + static_cast<int>(i), menu_left_, line, menu_width_, kReverse);
    }
  }

  // A wait for a key in a window that shows the confirmation prompt
  // "確認：": the dialogues end on F8 or F5 there, while Enter may mean
  // something else (a tick in a table) or nothing.
  bool asks_confirmation(const InputRequest& req) const {
    if (mode_ != Mode::Field || req.kind != FieldKind::Function) return false;
    const Placed* p = placed_window(req.window);
    if (!p) return false;
    // One byte is taken from each cell, so a position found in this string is also an index into
    // the cells, which the check of the kind needs.
    std::string bytes;
    for (const ScreenCell& c : p->w.cells) bytes += char(c.byte);
    static const std::string prompt = "確認：";
    // the prompt starts a character there, never at a trail byte
    for (size_t at = bytes.find(prompt); at != std::string::npos; at = bytes.find(prompt, at + 1))
      if (p->w.cells[at].kind != 2) return true;
    return false;
  }

  void status_line(const InputRequest& req) {
    const int lines = dev_->lines(), cols = dev_->columns();
    // The line below the main window, or the last line of the terminal when that is too short.
    int row = std::min(ml_, lines - 1);
    std::string text;
    // The main window needs one line more for the status: a size of 25 by 80 asks for 26 lines.
    if (lines < ml_ + 1 || cols < mc_)
      text = "too small: " + std::to_string(cols) + "x" + std::to_string(lines) + " for " +
             std::to_string(mc_) + "x" + std::to_string(ml_ + 1) + "  ";
    if (mode_ == Mode::Prompt) text += std::string(prompt_shift_ ? "shift " : "") + "X Y [R]: " + prompt_;
    else if (mode_ == Mode::Menu) text += "menu: 1-9 or click, Esc closes";
    else if (asks_confirmation(req))
      text += "F8 or F5 confirm (not Enter)  Esc cancel  F6 pick  S-F6 shift pick  F10 menu";
    else text += "F6 pick  S-F6 shift pick  F10 menu  Esc cancel";
    if (mode_ == Mode::Field && req.kind == FieldKind::Function && !edit_.empty())
      text += "  > " + show_text(edit_);  // typed without a field
    if (!notice_.empty()) text += "  (" + notice_ + ")";
    std::string cut = text.substr(0, static_cast<size_t>(std::max(cols - 1, 0)));
    // If the first byte cut off is a continuation byte, the cut fell inside a character, and bytes
    // are dropped until it falls in front of a lead byte.
    if (cut.size() < text.size())  // never half a UTF-8 character
      while (!cut.empty() && (static_cast<uint8_t>(text[cut.size()]) & 0xC0) == 0x80) cut.pop_back();
    // Goes straight to the device, because put() refuses rows at or below the end of the main
    // window.
    dev_->put(row, 0, Glyph{cut, -1, 0}, CellStyle{});  // the whole line, cleared to its end
    if (mode_ == Mode::Prompt) dev_->caret(row, std::min(static_cast<int>(cut.size()), std::max(cols - 1, 0)));
  }

  // ---------------------------------------------------------------- input

  void refuse(const std::string& why) {
    dev_->bell();
    notice_ = why;
  }

  // The last character typed, never half of a double-byte one.
  void erase_last() {
    // Walks from the start, since a trail byte cannot be told from a single-byte character by
    // looking back from the end. For "A" and one double-byte character, last ends at 1 and the
    // text shrinks from 3 bytes to 1.
    size_t i = 0, last = 0;
    while (i < edit_.size()) {
      last = i;
      i += is_lead(static_cast<uint8_t>(edit_[i])) && i + 1 < edit_.size() ? 2 : 1;
    }
    edit_.resize(edit_.empty() ? 0 : last);
  }

  // The same key gives a different event depending on what was typed: Enter (code 0) or Esc (code
  // 7) is a Key on an empty line, but Typed with the text otherwise.
  bool end_with(int32_t code, InputEvent& ev) {
    if (edit_.empty()) {
      ev.kind = InputEvent::Kind::Key;
    } else {
      ev.kind = InputEvent::Kind::Typed;
      ev.text = edit_;
    }
    ev.code = code;
    return true;
  }

  // A token in the current mode; true when it ends with an event.
  bool take(const KeyToken& t, const InputRequest& req, InputEvent& ev) {
    using K = KeyToken::Kind;
    notice_.clear();
    // Handled ahead of the modes, so bad input leaves an open prompt or menu as it was.
    if (t.kind == K::Bad) {
      refuse("input not understood");
      return false;
    }
    if (mode_ == Mode::Prompt) return take_prompt(t, ev);
    if (mode_ == Mode::Menu) return take_menu(t, req, ev);
    switch (t.kind) {
      case K::Code: return end_with(t.code, ev);
      case K::Text: {
        std::string c;
        // The typed text is kept in code page 932, so a character without a code there is refused
        // and the text stays unchanged.
        if (!utf8_to_cp932(t.text, c)) {
          refuse("no such character here");
          return false;
        }
        edit_ += c;
        return false;
      }
      case K::Erase: erase_last(); return false;
      case K::Clear: edit_.clear(); return false;
      case K::Pick:
        mode_ = Mode::Prompt;
        prompt_shift_ = t.shift;
        prompt_.clear();
        return false;
      case K::Menu:
        if (menu_items(req).empty()) refuse("no menu");
        else mode_ = Mode::Menu;
        return false;
      case K::Mouse: return take_mouse(t, req, ev);
      default: return false;
    }
  }

  bool take_prompt(const KeyToken& t, InputEvent& ev) {
    using K = KeyToken::Kind;
    // Esc closes the prompt only; the request goes on, and text typed in the field before is still
    // there.
    if (t.kind == K::Code && t.code == 7) {
      mode_ = Mode::Field;
      return false;
    }
    if (t.kind == K::Erase) {
      // Removing one byte is enough, as only single-byte characters get into the prompt.
      if (!prompt_.empty()) prompt_.pop_back();
      return false;
    }
    if (t.kind == K::Text) {
      if (t.text.size() == 1 && prompt_.size() < 80) prompt_ += t.text;
      else refuse("not a number");
      return false;
    }
    if (t.kind != K::Code || t.code != 0) return false;
    double v[3] = {0, 0, 0};
    int n = 0;
    std::string s = prompt_;
    // Commas count as blanks, so "10,20 5" reads as 10, 20 and 5.
    for (char& c : s)
      if (c == ',') c = ' ';
    const char* p = s.c_str();
    for (;;) {
      while (*p == ' ') ++p;
      if (!*p) break;
      char* end = nullptr;
      double x = std::strtod(p, &end);
      // Refuses a word that is no number, a fourth number, and trailing characters as in "12a".
      // The last two tests catch NaN, which differs from itself, and infinity, which minus itself
      // is not 0. The prompt stays open with its text for the user to mend.
      if (end == p || n == 3 || (*end && *end != ' ') || x != x || x - x != 0) {
        refuse("not a number");
        return false;
      }
      v[n++] = x;
      p = end;
    }
    // X and Y are required; a radius left out stays 0.
    if (n < 2) {
      refuse("give X Y [R]");
      return false;
    }
    ev.kind = InputEvent::Kind::Pick;
    ev.shift = prompt_shift_;
    ev.x = v[0];
    ev.y = v[1];
    ev.radius = v[2];
    mode_ = Mode::Field;
    return true;
  }

  bool take_menu(const KeyToken& t, const InputRequest& req, InputEvent& ev) {
    using K = KeyToken::Kind;
    auto items = menu_items(req);
    int chosen = 0;
    if (t.kind == K::Code && t.code == 7) {
      mode_ = Mode::Field;
      return false;
    }
    if (t.kind == K::Text && t.text.size() == 1 && t.text[0] >= '1' && t.text[0] <= '9')
      chosen = t.text[0] - '0';
    if (t.kind == K::Mouse && t.button == 0) {
      // Rows count from the top of the menu as last drawn: with the menu at row 6, a click on row
      // 8 gives i = 2 and chooses item 3.
      int i = t.row - menu_top_;
      if (i >= 0 && i < static_cast<int>(items.size()) && t.col >= menu_left_ &&
          t.col < menu_left_ + menu_width_)
        chosen = i + 1;
      else
        mode_ = Mode::Field;  // a click elsewhere closes the menu
    }
    // A digit beyond the list, such as 7 with four items, is ignored and the menu stays open.
    if (chosen < 1 || chosen > static_cast<int>(items.size())) return false;
    ev.kind = InputEvent::Kind::Popup;
    ev.index = chosen;
    mode_ = Mode::Field;
    return true;
  }

  bool take_mouse(const KeyToken& t, const InputRequest& req, InputEvent& ev) {
    if (t.button == 2) {  // the right button opens the popup menu
      if (menu_items(req).empty()) refuse("no menu");
      else mode_ = Mode::Menu;
      return false;
    }
    if (t.button != 0) return false;
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {  // the top window first
      const Placed& p = *it;
      // Places relative to the content: 0 is its first line or column, while -1 and the window's
      // size are the frame.
      int l = t.row - p.top - 1, c = t.col - p.left - 1;
      // A click outside this window and its frame is tried on the window beneath. One on the frame
      // ends the search, so it does not reach a window that is covered.
      if (l < -1 || l > p.w.lines || c < -1 || c > p.w.columns) continue;
      // Only the waiting window's buttons answer, and only if their strip was drawn. A button with
      // start 3 and width 2 takes offsets 3 and 4; its index counts from 1.
      if (l == -1 && p.w.id == req.window && p.strip >= 0) {  // the title line
        int off = t.col - p.strip;
        for (size_t i = 0; i < p.w.buttons.size(); ++i) {
          auto& b = p.w.buttons[i];
          if (off >= b.start && off < b.start + b.width) {
            ev.kind = InputEvent::Kind::Button;
            ev.index = static_cast<int>(i) + 1;
            return true;
          }
        }
      }
      if (l < 0 || l >= p.w.lines || c < 0 || c >= p.w.columns) return false;  // the frame
      ev.kind = InputEvent::Kind::Click;
      ev.line = l;
      ev.column = c;
      // 0 stands for the waiting window and other windows go by their id; record() leaves out the
      // "#" part for 0.
      ev.index = p.w.id == req.window ? 0 : p.w.id;
      return true;
    }
    return false;
  }

  // ------------------------------------------------------------ recording

  void save(const std::string& line) {
    if (save_.empty()) return;
    // The file is opened, appended to and closed for every line, so what was recorded remains if
    // the program ends abruptly.
    std::ofstream(save_, std::ios::app | std::ios::binary) << line << '\n';
  }

  // Writes one script line for an event. A shift pick at 10, 20 without a radius becomes
  // "shiftpick 10 20 0".
  void record(const InputEvent& ev) {
    using E = InputEvent::Kind;
    switch (ev.kind) {
      case E::Typed: save("type " + script_quote(ev.text) + ' ' + std::to_string(ev.code)); break;
      case E::Key: save("key " + std::to_string(ev.code)); break;
      case E::Pick:
        save(std::string(ev.shift ? "shiftpick " : "pick ") + num(ev.x) + ' ' + num(ev.y) + ' ' +
             num(ev.radius));
        break;
      case E::Click:
        save("click " + std::to_string(ev.line) + ' ' + std::to_string(ev.column) +
             (ev.index ? " #" + std::to_string(ev.index) : ""));
        break;
      case E::Button: save("button " + std::to_string(ev.index)); break;
      case E::Popup: save("popup " + std::to_string(ev.index)); break;
      case E::End: save("end"); break;
    }
  }

  std::unique_ptr<Device> dev_;
  std::string save_;
  bool started_ = false, failed_ = false;
  KeyDecoder dec_;
  std::string edit_;  // typed so far (code page 932)
  Mode mode_ = Mode::Field;
  std::string prompt_, notice_;
  bool prompt_shift_ = false;
  std::vector<Placed> placed_;
  // Starting values, replaced by main_window_size at the first draw.
  int ml_ = 25, mc_ = 80;
  int menu_top_ = 0, menu_left_ = 0, menu_width_ = 0;
};

}  // namespace

void use_utf8_locale() {
  // A null result means the locale named by the environment is not available. Only LC_CTYPE is
  // set, so the decimal point that num() writes and the prompt's strtod reads is not affected.
  if (!std::setlocale(LC_CTYPE, "")) std::setlocale(LC_CTYPE, "C.UTF-8");
  // A locale with single-byte characters can be set successfully and still not convert UTF-8,
  // which the width functions above depend on.
  if (MB_CUR_MAX < 2) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::unique_ptr<Backend> screen_backend(std::unique_ptr<Device> device) {
  return std::make_unique<ScreenBackend>(std::move(device));
}

}  // namespace qor::con::detail
