// The read-only view of the windows that a terminal front end draws from.
#include "internal.h"

namespace qor::con {

using namespace detail;

// Copies what a front end draws while the lock is held, so the caller can work from the result
// without the lock and later changes to the state don't show in it.
std::vector<ScreenWindow> screen_windows() {
  State& s = st();
  Lock l(s.mu);
  std::vector<ScreenWindow> out;
  for (auto& [id, w] : s.windows) {
    if (w.device) continue;
    ScreenWindow v;
    v.id = id;
    v.lines = w.lines;
    v.columns = w.columns;
    v.placed = w.has_mode;
    // A window opened without a mode record reports 0, 0 here; placed tells that apart from a real
    // position of 0, 0.
    v.top = w.has_mode ? w.mode.base1 : 0;
    v.left = w.has_mode ? w.mode.base2 : 0;
    v.title = w.title;
    v.labels = w.labels;
    for (auto& b : w.buttons) v.buttons.push_back({b.start, b.width, b.code});
    v.cells.reserve(w.cells.size());
    for (auto& c : w.cells) v.cells.push_back({c.b, c.kind, c.colour, c.back, c.attr});
    v.cursor_line = w.line;
    v.cursor_column = w.col;
    if (w.popup_on)
      for (auto& p : w.popup) v.popup.push_back(p.text);
    // Hit boxes belong to groups, not windows, so the groups are searched for this id and sleeping
    // ones are left out.
    for (auto& [gid, g] : s.groups)
      if (g.window == id && g.awake)
        for (auto& b : g.boxes) v.boxes.push_back({id, b.l1, b.c1, b.l2, b.c2, b.code});
    out.push_back(std::move(v));
  }
  return out;
}

void main_window_size(int& lines, int& columns) {
  Lock l(st().mu);
  lines = st().main_lines;
  columns = st().main_cols;
}

}  // namespace qor::con
