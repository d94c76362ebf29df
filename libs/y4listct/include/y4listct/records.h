// The caller-owned records of the list and table control library: the form
// table with its items and dictionary, one record's item values, the keyed
// table's access block, the position table and the list screen. All packed,
// sizes pinned; texts are length-prefixed code page 932 strings (a length
// byte and room for the characters).
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4rdbhea/y4rdbhea.h"

extern "C" {

inline constexpr int kFormItems = 32;        // items of a form table
inline constexpr int kFormDicEntries = 100;  // dictionary entries
inline constexpr int kFormText = 40;         // texts of items and entries
inline constexpr int kFormFileName = 80;     // the keyed table's file name

// Results of the adds and the table openings (0 done).
enum ListctResult : int32_t {
  LISTCT_OK = 0,
  LISTCT_FULL = -1,      // 32 items, 100 entries, 100 pages of positions
  LISTCT_BAD_ITEM = -2,  // an item kind outside the nine, or a displayed item after a stored one
};

// Item kinds: C text, N integer, R real, D date yyyymmdd, K code of the
// form's dictionary, S and I codes of Y4ZVQSUB's two code lists, P point
// entity number, F parcel entity number.
struct QOR_PACKED FORM_ITEM {
  char kind;
  int16_t width;
  int16_t decimals;
  int16_t field_width;
  double unset_value;
  double min_value;
  double max_value;
  int16_t dic_first;
  int16_t dic_last;
  uint8_t title[kFormText + 1];
  uint8_t short_title[kFormText + 1];
  uint8_t title_colours[kFormText + 1];
  uint8_t list_text[kFormText + 1];
  uint8_t list_colours[kFormText + 1];
  uint8_t input_text[kFormText + 1];
  uint8_t input_colours[kFormText + 1];
  uint8_t item_name[kFormText + 1];
  int16_t dic_width;
  int16_t column;
};
QOR_RECORD(FORM_ITEM, 367);
QOR_OFFSET(FORM_ITEM, unset_value, 7);
QOR_OFFSET(FORM_ITEM, title, 35);
QOR_OFFSET(FORM_ITEM, dic_width, 363);

struct QOR_PACKED DIC_ENTRY {
  int16_t code;
  uint8_t text[kFormText + 1];
  uint8_t short_text[kFormText + 1];
};
QOR_RECORD(DIC_ENTRY, 84);

// Item i (1-based) is items[i - 1]; entry k is dic[k - 1].
struct QOR_PACKED FORM_TABLE {
  FORM_ITEM items[kFormItems];
  DIC_ENTRY dic[kFormDicEntries];
  int16_t display_count;
  int16_t item_count;
  int16_t dic_count;
  uint8_t file_name[kFormFileName + 1];
  bool short_mode_allowed;
  bool short_mode;
};
QOR_RECORD(FORM_TABLE, 20233);
QOR_OFFSET(FORM_TABLE, display_count, 20144);

// One record's values: slot i (1-based) is slots[i - 1]. Kind C: 60
// characters blank filled, no length byte; N, D, K, S, I, P, F: int32 at the
// slot's start; R: a double at the slot's start.
inline constexpr int kItemSlot = 60;
struct QOR_PACKED ITEM_VALUES {
  uint8_t slots[kFormItems][kItemSlot];
};
QOR_RECORD(ITEM_VALUES, 1920);

// The keyed table of a form: the table block ordered by item 1 ("02"), its
// copy ordered by SEQ_NO ("01") for reading in order, the file name and the
// highest SEQ_NO.
struct QOR_PACKED RDB_ACS_BLOCK {
  RDB_TABLE_BLOCK main_block;
  RDB_TABLE_BLOCK read_block;
  uint8_t file_name[kFormFileName + 1];
  int32_t max_seq;
};
QOR_RECORD(RDB_ACS_BLOCK, 2133);

// The position table: page p (1-based) holds positions (p - 1) x 1000 + 1
// .. p x 1000. The pages are the library's memory, referred to from the
// caller's record (an in-memory record, never stored).
inline constexpr int kPosPages = 100;
inline constexpr int kPosPerPage = 1000;
inline constexpr int32_t kPosMax = kPosPages * kPosPerPage;

struct QOR_PACKED TBL_POS_ENTRY {
  int32_t key;
  int32_t sort1;
  int32_t sort2;
  int32_t sort3;
  int32_t flag;  // 1 selected, 0 not
};
QOR_RECORD(TBL_POS_ENTRY, 20);

struct QOR_PACKED TBL_POS_TABLE {
  TBL_POS_ENTRY* pages[kPosPages];
  int32_t count;
  int32_t active_count;
};
QOR_RECORD(TBL_POS_TABLE, kPosPages * sizeof(void*) + 8);

// One list screen: its rows, width and counts, the visible columns, the
// hit boxes, the side-scroll marks and the list control's modes.
struct QOR_PACKED LIST_SCREEN {
  int16_t button_row;
  int16_t parcel_row;
  int16_t title_row;
  int16_t top_bar_row;
  int16_t first_list_row;
  int16_t bottom_bar_row;
  int16_t input_row;
  int16_t screen_height;
  int16_t screen_width;
  int16_t list_rows;
  int16_t counter_column;
  int16_t bar_glyphs;
  int16_t arrow_glyphs;
  int32_t top_position;
  bool list_box_free;
  int16_t list_box;
  bool input_box_free;
  int16_t input_box;
  int16_t first_visible;
  int16_t last_visible;
  int16_t home_first;
  int16_t home_last;
  bool redraw;
  uint8_t left_bar_text[81];
  uint8_t right_bar_text[81];
  bool side_scroll;
  int16_t button_set;
  int16_t sheet_selector;
  int32_t mode;
  int16_t range_mode;
  int32_t range_start;
  int32_t range_end;
};
QOR_RECORD(LIST_SCREEN, 226);
QOR_OFFSET(LIST_SCREEN, top_position, 26);
QOR_OFFSET(LIST_SCREEN, left_bar_text, 45);

}  // extern "C"
