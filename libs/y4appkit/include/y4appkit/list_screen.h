// The key loop of the list screens (the code list ZOK_LST and the screens
// built like it, the address list of the land register): the list state
// with its typed key, the field state with its input line, the select and
// edit modes, the record counter, the row moves and the sideways scroll.
// A screen keeps its table, layout and drawing; the loop asks it through
// ListScreen.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace appkit {

// Codes of the list screens' keys and hit areas besides the console's.
inline constexpr int32_t kListSelect = 81, kListEdit = 82, kListDelete = 14;

// The state the loop shares with its screen.
struct ListState {
  CCB win{};
  int32_t W = 0;          // window width
  int32_t first = 1;      // first column shown
  int32_t cursor = 2;     // column typed in the field state
  int32_t current = 1;    // record on the first list row
  int32_t count = 0;      // records listed
  int32_t mode = kListSelect;
  bool in_list = true;    // the key (list) state; false: the field state
};

class ListScreen {
 public:
  virtual ~ListScreen() = default;
  // The key typed in the list state, a field typed in the field state
  // (`previous`: the last code); the console's code, a list row as -n.
  virtual int32_t key_input() = 0;
  virtual int32_t field_input(int32_t previous) = 0;
  // The list and the input line drawn again.
  virtual void redraw() = 0;
  virtual void show_mode(int32_t mode) = 0;
  virtual int32_t columns() = 0;
  // Column k does not fit on the screen from the first column shown.
  virtual bool omitted(int32_t k) = 0;
  // Row n of the list clicked, Enter on the typed key, Enter on the last
  // field: true when a record is picked.
  virtual bool row_clicked(int32_t n) = 0;
  virtual bool key_entered() = 0;
  virtual bool last_field_entered() = 0;
  // The delete key in the field state; `wanted` is the record for the
  // first row.
  virtual void remove(int32_t& wanted) = 0;
};

// Runs the loop until an end key (5, 7, 8) or a pick: true when a record
// was picked. The left scroll moves the cursor back while its column does
// not fit, down to `lowest_cursor`.
bool list_screen_loop(ListState& s, ListScreen& screen, int32_t lowest_cursor);

}  // namespace appkit
