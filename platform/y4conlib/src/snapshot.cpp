// Snapshots of the windows as text, and the call log as the C++ side reads
// it.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "internal.h"
#include "qcore/text.h"

namespace qor::con {

namespace detail {

namespace {

// Draws row l as text. A cell of kind 1 is joined with the cell to its right into one two-byte
// character; in the last column it has no partner and shows as a blank, as do cells of other
// kinds. A user-defined character comes out as <F089>, six letters for two cells, so a row can be
// longer than w.columns.
std::string render_cells(Window& w, int l) {
  std::string out;
  for (int c = 0; c < w.columns; ++c) {
    Cell* x = w.at(l, c);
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

// Writes the sections in a fixed order and leaves out those with nothing to show, such as titles,
// buttons, backgrounds, attributes and popups.
std::string render(Window& w) {
  std::ostringstream o;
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
  // The installed glyphs of the user-defined characters the window shows.
  std::map<uint16_t, bool> shown;
  // The map keeps each code once and in ascending order, however often the window shows it. Lead
  // 0xF0 and second byte 0x89 give the key 0xF089.
  for (int l = 0; l < w.lines; ++l)
    for (int c = 0; c + 1 < w.columns; ++c)
      if (Cell* x = w.at(l, c); x->kind == 1 && x->b >= 0xF0 && x->b <= 0xF9)
        shown[uint16_t((x->b << 8) | w.at(l, c + 1)->b)] = true;
  for (auto& [code, yes] : shown) {
    std::vector<std::string> rows = user_glyph(code);
    if (rows.empty()) continue;
    char head[16];
    std::snprintf(head, sizeof head, "glyph <%04X>\n", code);
    o << head;
    for (auto& r : rows) o << '|' << r << "|\n";
  }
  o << "colours\n";
  bool attrs = false;
  for (int l = 0; l < w.lines; ++l) {
    o << '|';
    for (int c = 0; c < w.columns; ++c) {
      o << w.at(l, c)->colour;
      // Noted while the colours are written, so the attribute section below knows whether any cell
      // has a nonzero attribute.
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
      // One digit a cell keeps the columns aligned; an attribute of 12 shows as 2.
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

// Windows marked as device are left out. No lock is taken here; snapshot() holds st().mu around
// the call.
std::string render_all() {
  std::string out;
  for (auto& [id, w] : st().windows)
    if (!w.device) out += render(w);
  return out;
}

}  // namespace

void State::take_snapshot(std::string_view name) {
  std::string s = render_all();
  // Stored before the log line is made, so an unnamed snapshot is logged under its one-based
  // number: the first one as "snapshot 1".
  snaps.push_back(s);
  add_log("snapshot " + std::string(name.empty() ? std::to_string(snaps.size()) : name));
  append_record("--- snapshot " + std::string(name) + "\n" + s + "---\n");
}

}  // namespace detail

using namespace detail;

std::string snapshot() {
  Lock l(st().mu);
  return render_all();
}

// Returns a copy made under the lock, which later snapshots do not change.
std::vector<std::string> snapshots() {
  Lock l(st().mu);
  return st().snaps;
}

std::vector<std::string> call_log() {
  Lock l(st().mu);
  return st().log;
}

// Empties the log only; the stored snapshots stay, and with them the numbering of unnamed ones.
void clear_log() {
  Lock l(st().mu);
  st().log.clear();
}

// line counts from 0. An unknown window or a line out of range gives an empty string, whereas a
// blank row gives its spaces.
std::string window_line(int window, int line) {
  Lock l(st().mu);
  auto it = st().windows.find(window);
  if (it == st().windows.end() || line < 0 || line >= it->second.lines) return {};
  return render_cells(it->second, line);
}

// Turns code page 932 into UTF-8, with user-defined characters written as <Fxxx>, the form
// to_cp932 in script.cpp reads back: the bytes 0xF0 0x89 become <F089>.
std::string show_text(std::string_view s) {
  std::string out, run;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (c >= 0xF0 && c <= 0xF9 && i + 1 < s.size()) {
      // What has gathered so far is converted first, to keep the characters in order.
      out += cp932_to_utf8(run);
      run.clear();
      char buf[8];
      std::snprintf(buf, sizeof buf, "<%02X%02X>", c, static_cast<uint8_t>(s[i + 1]));
      out += buf;
      ++i;
    } else if (is_lead(c) && i + 1 < s.size()) {
      // Both bytes are taken together, so the second is never tested as a lead byte itself.
      run += s[i];
      run += s[++i];
    } else {
      run += s[i];
    }
  }
  return out + cp932_to_utf8(run);
}

}  // namespace qor::con
