// The list screen of the host.
#include "list_screen.h"

#include <algorithm>
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4zvqsub/y4zvqsub.h"

namespace listhost {
namespace {

// Runs the list window as one key loop over a shared Screen, which points to the caller's form,
// table and positions and itself holds the layout, the window block and the input row. Each key
// edits a field, stores the input row, scrolls the columns or moves the list, and the part that
// changed is drawn again. Records are found through the position table, which gives the key for
// each list line.
struct Screen {
  FORM_TABLE* form;
  RDB_ACS_BLOCK* table;
  TBL_POS_TABLE* positions;
  LIST_SCREEN s{};
  CCB ccb{};
  ITEM_VALUES input{};
};

void frame_line(Screen& w, int32_t kind, int32_t row) {
  uint8_t line[81];
  GAMEN_MSG_GET(w.form, &w.s, kind, line);
  // The parity of the kind chooses the call: even kinds are set as text, odd ones as colours.
  if (kind % 2 == 0)
    CS_MSGSET_ONE(&w.ccb, line, row);
  else
    CS_CLRSET_ONE(&w.ccb, line, row);
}

void draw_rows(Screen& w) {
  const int32_t count = TBL_POS_MAX_GET(w.positions);
  for (int32_t r = 0; r < w.s.list_rows; ++r) {
    uint8_t line[81];
    // Each line starts from the form's row text, so lines past the last position, or whose record
    // cannot be read, overwrite what stood there before.
    GAMEN_MSG_GET(w.form, &w.s, LIST_ROW, line);
    // Positions count from 1: with the top at 4, the third line (r = 2) shows position 6.
    const int32_t p = w.s.top_position + r;
    if (p <= count) {
      ITEM_VALUES values;
      IBUFF_CLR(w.form, &values);
      int32_t rc = 0;
      RDB_ACS_GET(w.table, w.form, TBL_POS_GET(w.positions, p), &values, &rc);
      if (rc == 0) MAKE_MSG_ALL(nullptr, w.form, &w.s, &values, line);
    }
    CS_MSGSET_ONE(&w.ccb, line, w.s.first_list_row + r);
    frame_line(w, LIST_ROW_COLOURS, w.s.first_list_row + r);
  }
  // An empty list shows 0 here although top_position stays at 1.
  OINT(&w.ccb, w.s.button_row, w.s.counter_column + 1, 5, count > 0 ? w.s.top_position : 0);
  OINT(&w.ccb, w.s.button_row, w.s.counter_column + 7, 5, count);
}

void draw_input(Screen& w) {
  uint8_t line[81];
  GAMEN_MSG_GET(w.form, &w.s, LIST_INPUT, line);
  MAKE_MSG_ALL(nullptr, w.form, &w.s, &w.input, line);
  CS_MSGSET_ONE(&w.ccb, line, w.s.input_row);
  frame_line(w, LIST_INPUT_COLOURS, w.s.input_row);
}

// Everything that follows the visible columns.
void draw_columns(Screen& w) {
  frame_line(w, LIST_TITLES, w.s.title_row);
  frame_line(w, LIST_TITLE_COLOURS, w.s.title_row);
  draw_rows(w);
  draw_input(w);
  HIT_SET(w.form, &w.s, &w.ccb);
  // Left set, it would make the key loop draw all the columns again after every key.
  w.s.redraw = false;
}

// One field of the input row, typed and checked.
void field(Screen& w, int32_t item) {
  uint8_t* slot = w.input.slots[item - 1];
  // The slot is read as integer, real and text alike, since the item's kind is not looked at here.
  int32_t number = qor::ld_i32(slot), date = number, point = number, parcel = number, key = 0;
  double real = qor::ld_f64(slot);
  uint8_t text[81] = {}, point_name[81] = {}, parcel_name[81] = {};
  qor::pstr_set(text, std::string_view(reinterpret_cast<const char*>(slot), kItemSlot), 80);
  CS_I_FLD(nullptr, w.form, &w.s, &w.ccb, item, &number, text, &real, &date, point_name,
           parcel_name, &point, &parcel, &key);
  // The typed values are still only in locals, so leaving here keeps the input row as it was.
  if (key != 0) return;
  bool changed = false;
  NON_FUNCTION_CHK_FLD(&changed, w.form, &w.s, &w.ccb, item, &number, text, &real, &date, &point,
                       &parcel, &w.input);
}

}  // namespace

int32_t run_list_screen(const std::string& title, int16_t button_set, FORM_TABLE* form,
                        RDB_ACS_BLOCK* table, TBL_POS_TABLE* positions) {
  Screen w{form, table, positions};
  LIST_SCREEN& s = w.s;
  // Button set 2 moves everything down by 2 rows: the titles go from row 1 to 3 and the input row
  // from 17 to 19.
  s.parcel_row = button_set == 2 ? 2 : 0;
  s.title_row = int16_t(s.parcel_row + 1);
  s.top_bar_row = int16_t(s.parcel_row + 2);
  s.first_list_row = int16_t(s.parcel_row + 3);
  s.bottom_bar_row = int16_t(s.parcel_row + 16);
  s.input_row = int16_t(s.parcel_row + 17);
  s.screen_height = int16_t(s.parcel_row + 18);
  s.top_position = 1;
  s.list_box_free = true;
  s.input_box_free = true;
  s.button_set = button_set;
  PAT_ICON_GET(s.left_bar_text, s.right_bar_text);
  IBUFF_CLR(form, &w.input);
  GAMEN_ON(qor::PStr(title).raw(), form, &s, &w.ccb);
  draw_columns(w);
  int32_t result = 0;
  for (;;) {
    int32_t key = 0;
    IFUN(&w.ccb, s.input_row, 0, &key);
    const int32_t count = TBL_POS_MAX_GET(positions);
    const int32_t shown = FORM_MAX_GET(form);
    if (key == 7) break;
    // Keys from -201 down stand for the shown items: with 5 shown, -203 is item 3 and -206 is no
    // field.
    if (key <= -201 && key >= -200 - shown) {
      field(w, -200 - key);
    } else if (key == 5 && VAL_CHECK(form, 1, &w.input)) {
      // The input row stored under its key and listed.
      const int32_t record_key = qor::ld_i32(w.input.slots[0]);
      bool added = false;
      const int32_t rc = RDB_ACS_DEF(table, form, record_key, &w.input, &added);
      // A later record that is stored does not reset this, so the last failure is what the caller
      // gets.
      if (rc != 0) result = rc;
      if (rc == 0) TBL_POS_ADD(positions, record_key);
      IBUFF_CLR(form, &w.input);
      draw_rows(w);
      draw_input(w);
    } else if (key == -602) {
      POS_CALC_LEFT(form, &s, 2);
    } else if (key == -601 && s.first_visible > 2) {
      // Side scrolling to the left ends at item 2: from a first visible 3 it goes to 2, then no
      // further.
      POS_CALC_LEFT(form, &s, s.first_visible - 1);
    } else if (key == -603 && s.last_visible < shown) {
      POS_CALC_RIGHT(form, &s, s.last_visible + 1);
    } else if (key == -604) {
      POS_CALC_RIGHT(form, &s, shown);
    } else if (key == 1 || key == 3 || key == 10 || key == 11) {
      // A page is 13 lines, the number of rows from first_list_row up to bottom_bar_row.
      const int32_t step = key == 1 ? -1 : key == 3 ? 1 : key == 10 ? -13 : 13;
      // With 20 positions, 15 + 13 stops at 20 and 5 - 13 at 1. The max keeps the upper bound from
      // falling below 1 on an empty list, which std::clamp does not allow.
      s.top_position = std::clamp(s.top_position + step, 1, std::max(count, 1));
      draw_rows(w);
    }
    if (s.redraw) draw_columns(w);
  }
  GAMEN_OFF(&w.ccb);
  return result;
}

}  // namespace listhost
