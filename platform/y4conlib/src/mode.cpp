// Windows opened from a mode record, and the title-bar button table.
#include <algorithm>
#include <string>
#include <vector>

#include "internal.h"

using namespace qor;
using namespace qor::con;
using namespace qor::con::detail;

extern "C" {

// Works on a local copy of the record, which ld_rec takes once the null checks have passed. A null
// ccb or record opens no window and leaves no log line.
void CON_OPEN_MODE_SET(CCB* ccb, const ConModeRec* rec) {
  Lock l(st().mu);
  if (!ccb || !rec) return;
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

void SET_WINDOW_FUNCTION(CCB* ccb, const ConButtonTable* table) {
  Lock l(st().mu);
  if (!table) return;
  // The count is held to 0..4 before the loop: a count of 9 reads four entries, a negative one
  // reads none.
  int16_t n = ld_i16(&table->count);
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
  // The lookup comes after the log line, so a call on an unknown window is still logged. The new
  // table replaces the old one whole; a count of 0 therefore removes the window's buttons.
  if (Window* w = win(ccb)) w->buttons = b;
}

}  // extern "C"
