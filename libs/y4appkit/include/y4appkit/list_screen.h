// The key loop of the list screens (the code list ZOK_LST and the screens
// built like it, the address list of the land register): the list state
// with its typed key, the field state with its input line, the select and
// edit modes, the record counter, the row moves and the sideways scroll.
// A screen keeps its table and its layout of the columns; the loop asks it
// through ListScreen. The drawing of the screens (the fixed rows, a page of
// the list, the input line, the mode buttons) is shared below.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "y4conlib/y4conlib.h"
#include "y4rdbhea/y4rdbhea.h"

namespace appkit {

// Codes of the list screens' keys and hit areas besides the console's.
inline constexpr int32_t kListSelect = 81, kListEdit = 82, kListDelete = 14;

// A column of a list screen as its screen laid it out.
struct ListColumn {
  std::string name;    // up to 10 characters
  int32_t field = 0;   // its number in the table, from 1 (when the screen reads by number)
  char type = 'C';
  int32_t width = 0, decimals = 0;
  int32_t start = 1;   // place on the line, from 1
  int32_t window = 0;  // columns it needs in the window (when the screen counts them)
};

// The state the loop shares with its screen.
struct ListState {
  CCB win{};
  std::vector<ListColumn> cols;  // cols[0] is column 1
  int32_t W = 0;          // window width
  bool side = false;      // the columns scroll sideways
  int16_t fixed_hits = 0, row_hits = 0;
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

// ------------------------------------------------------------ layout,
// table and inputs

// The window's width for columns that need `total` columns: two more, even,
// at least `min_width`; wider than `max_width`, it is shown that wide and
// the columns scroll sideways.
void list_fit_width(ListState& s, int32_t total, int32_t min_width, int32_t max_width);
// The record of the key made current: true when there is one.
bool list_seek(RDB_TABLE_BLOCK* table, const std::string& key);
// The record saved under the key: changed, or added when none has it.
void list_save(RDB_TABLE_BLOCK* table, const std::string& key, const uint8_t* record);
// The key read while the columns are scrolled sideways: the scroll and
// move codes, any other key as 9.
int32_t list_scan_key(ListState& s);
// A value of column c typed on the input line at `column`: the console's
// code, the value in `text` (a whole number in the column's width with
// `numbers_in_width`, else its digits); 8 for a type that takes no input.
int32_t list_type_value(ListState& s, const ListColumn& c, int32_t column, bool numbers_in_width,
                        std::string& text);

// ------------------------------------------------------------ drawing
// The screens are 15 rows: 0 the mode buttons and the counters, 1 a rule,
// 2 the column names, 3 and 13 the frame of the list, 4 to 12 its nine
// rows, 14 the input line.

inline constexpr int32_t kListRows = 9;

// A line of text with one colour digit a byte.
struct ListLine {
  std::string text, colours;
};

// Exactly n bytes of the text (blanks past its end), never half a
// character.
std::string list_cut(std::string_view s, int32_t n);
// Screen column of column k's area, counted from the first column shown.
int32_t list_place(const ListState& s, int32_t k);
// Column k's value on a list row or the input line.
using ListValue = std::function<std::string(int32_t k)>;
// A list row: the values of the columns from the first shown, each with a
// blank either side, at their places.
std::string list_row(const ListState& s, const ListValue& value);
// The input line: the values of the columns from the first shown in
// brackets, the text `width` bytes and the colours the window's width.
ListLine list_input_line(const ListState& s, const ListValue& value, int32_t width);
// The input line drawn on row 14.
void list_show_input_line(ListState& s, const ListLine& line);
// The mode buttons, the chosen one in attribute 2.
void list_show_mode(ListState& s, int32_t mode);
// The hit boxes of a list screen's window made and awake, the fixed areas'
// and the list rows', and the mode buttons of row 0 as fixed areas of the
// codes given.
void list_open_hit_boxes(CCB& win, int16_t& fixed, int16_t& rows, int32_t select, int32_t edit,
                         int32_t remove);
// The fixed rows (with the input line when one is given) and the fixed hit
// areas.
void list_show_frame(ListState& s, const ListLine* input);
// A page of the list from the record s.current on: the counters, then the
// rows `row` gives for each record number up to s.count (false: the row
// stays empty), each a hit area of its number; `marked` set on the row of
// the record being edited, drawn in attribute 2.
using ListRowSource = std::function<bool(int32_t number, std::string& row, bool& marked)>;
void list_show_page(ListState& s, const ListRowSource& row);

// Runs the loop until an end key (5, 7, 8) or a pick: true when a record
// was picked. The left scroll moves the cursor back while its column does
// not fit, down to `lowest_cursor`.
bool list_screen_loop(ListState& s, ListScreen& screen, int32_t lowest_cursor);

}  // namespace appkit
