// The key loop of the list screens (y4appkit/list_screen.h).
#include "y4appkit/code_list.h"
#include "y4appkit/list_screen.h"

namespace appkit {

namespace {

// Back to the list state, with the first column shown again.
void to_list(ListState& s, ListScreen& screen) {
  s.in_list = true;
  if (s.first != 1) {
    s.first = 1;
    screen.redraw();
  }
}

}  // namespace

// Each pass reads one code, from the key input in list state or else from the field at the cursor,
// which is also given the previous code. The result is true only when a screen callback reports a
// pick.
bool list_screen_loop(ListState& s, ListScreen& screen, int32_t lowest_cursor) {
  int32_t code = 0;
  for (;;) {
    code = s.in_list ? screen.key_input() : screen.field_input(code);
    if (code == 5 || code == 7 || code == 8) return false;
    int32_t wanted = s.current;
    // A negative code carries the row number, so -3 calls row_clicked(3). The continue skips the
    // cursor step below, so the callback does its own redrawing.
    if (code < 0) {
      if (screen.row_clicked(-code)) return true;
      continue;
    }
    bool picked = false;
    switch (code) {
      case kListSelect:
      case kListEdit:
        s.mode = code;
        screen.show_mode(code);
        break;
      case 83: {
        int32_t n = 0, c = 0;
        // Any code but 0 or 18 zeroes n, and the clamp below then turns it into record 1.
        ZGET_INT_SP(&s.win, 0, s.W - 14, 5, &n, &c);
        wanted = n;
        break;
      }
      case 84: wanted = s.count; break;
      case 10: wanted = s.current - 1; break;
      case 11: wanted = s.current + 1; break;
      case 12: wanted = s.current - 8; break;
      case 13: wanted = s.current + 8; break;
      case 9:
        s.first = 1;
        s.in_list = true;
        screen.redraw();
        break;
      case 19:
        if (s.first > 1) {
          --s.first;
          screen.redraw();
        }
        while (s.cursor > lowest_cursor && screen.omitted(s.cursor)) --s.cursor;
        break;
      case 20:
        if (s.first < screen.columns()) {
          ++s.first;
          screen.redraw();
        }
        if (s.cursor < s.first) s.cursor = s.first;
        break;
      case 2:
        if (s.in_list) break;
        // Column 1 is typed in list state, so stepping back from column 2 leaves the fields.
        if (s.cursor <= 2) {
          to_list(s, screen);
        } else {
          --s.cursor;
          if (s.cursor < s.first) {
            s.first = s.cursor;
            screen.redraw();
          }
        }
        break;
      case kListDelete:
        if (s.in_list) break;
        // The callback may lower wanted: deleting record 9 of 9 sets it to 8, and the code below
        // moves there and redraws.
        screen.remove(wanted);
        break;
      case 0:
        if (s.in_list) {
          picked = screen.key_entered();
        } else if (s.cursor < screen.columns()) {
          ++s.cursor;
          bool moved = false;
          // Scrolls until the column fits. Stopping at first == cursor ends the loop for a column
          // too wide for any position.
          while (screen.omitted(s.cursor) && s.first < s.cursor) {
            ++s.first;
            moved = true;
          }
          if (moved) screen.redraw();
        } else {
          picked = screen.last_field_entered();
        }
        break;
      default: break;
    }
    if (picked) return true;
    // The upper bound goes first, so an empty list gives 0 and then 1, and current stays at least
    // 1.
    if (wanted > s.count) wanted = s.count;
    if (wanted < 1) wanted = 1;
    if (wanted != s.current) {
      s.current = wanted;
      screen.redraw();
    }
  }
}

}  // namespace appkit
