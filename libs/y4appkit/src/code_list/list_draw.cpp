// The shared part of the list screens (y4appkit/list_screen.h): the
// window's width, the record under a key, the typed values, and the drawing
// (the fixed rows and hit areas, a page of the list with its counters, the
// input line and the mode buttons) over the columns each screen lays out.
#include <algorithm>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "y4appkit/code_list.h"
#include "y4appkit/list_screen.h"
#include "y4appkit/subprc.h"

namespace appkit {

namespace {

// User-defined characters of the frame.
constexpr char kRule[] = "\xF0\xD7", kUpMark[] = "\xF0\x40", kDownMark[] = "\xF0\x41";
constexpr char kLeftMark[] = "\xF0\xA1", kRightMark[] = "\xF0\xA2", kEmptyRow[] = "\xF2\x4B";

// A length-prefixed string holds at most 255 bytes, so longer text is cut here without splitting a
// double-byte character.
qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

// Only lengthens: text already longer than `n` comes back unchanged.
std::string padded(std::string s, size_t n) {
  if (s.size() < n) s.resize(n, ' ');
  return s;
}

// Adds whole copies only, so a two-byte mark repeated into 5 bytes gives 4.
std::string repeat(std::string_view s, int32_t bytes) {
  std::string out;
  while (int32_t(out.size() + s.size()) <= bytes) out += s;
  return out;
}

int32_t ncols(const ListState& s) { return int32_t(s.cols.size()); }

// Row 3 (top, with the side marks) and row 13.
std::string rule(const ListState& s, bool top) {
  // The last two columns are kept for the up or down mark, and the rest is counted in two-byte
  // cells. With W = 80, half is 39 and 38 + 2 + 38 + 2 bytes fill the row. With W = 78, half is
  // 38, so the arrow gets a blank on each side and 36 + 4 + 36 + 2 fill it. W must be even.
  const int32_t half = (s.W - 2) / 2;
  const bool odd = half % 2 != 0;
  const int32_t h = odd ? half - 1 : half - 2;
  std::string arrow = top ? "▲" : "▼";
  if (!odd) arrow = " " + arrow + " ";
  std::string r = repeat(kRule, h) + arrow + repeat(kRule, h) + (top ? kUpMark : kDownMark);
  if (top && s.side) {
    // The side marks replace rule characters without changing the length, and stand where
    // list_show_frame puts the hit areas for codes 19 and 20.
    r.replace(0, 2, kLeftMark);
    r.replace(r.size() - 4, 2, kRightMark);
  }
  return r;
}

std::string names_row(const ListState& s) {
  std::string row;
  for (int32_t k = s.first; k <= ncols(s); ++k) {
    row = padded(row, size_t(list_place(s, k)));
    row += s.cols[size_t(k - 1)].name;
  }
  return list_cut(row, s.W);
}

// Queues one row of text and its colours together, so that the two lists stay in step until
// ZDSP_CLR_STT and ZDSP_MSG_STT.
void both(const std::string& text, const std::string& colours) {
  ZDSP_MSG_SET(pstr(text).raw());
  ZDSP_CLR_SET(pstr(colours).raw());
}

}  // namespace

void list_fit_width(ListState& s, int32_t total, int32_t min_width, int32_t max_width) {
  s.W = total + 2;
  // Rows are built from two-byte marks, so the width is made even: a total of 75 gives 77 and then
  // 78. The two limits are taken as they are and should be even too.
  if (s.W % 2) ++s.W;
  s.W = std::max(s.W, min_width);
  s.side = s.W > max_width;
  if (s.side) s.W = max_width;
}

bool list_seek(RDB_TABLE_BLOCK* table, const std::string& key) {
  int32_t st = 0;
  RDB_SEK(table, pstr(key).raw(), &st);
  return st == 0;
}

void list_save(RDB_TABLE_BLOCK* table, const std::string& key, const uint8_t* record) {
  int32_t st = 0;
  // The seek both tests for the key and places the table on its record, which RDB_CHG then
  // rewrites; it must come directly before the change.
  if (list_seek(table, key)) RDB_CHG(table, record, &st);
  else RDB_ADD(table, record, &st);
}

int32_t list_scan_key(ListState& s) {
  int32_t code = 0;
  GET_SCAN_SP(&s.win, &code);
  // The codes let through are those list_show_frame gives to the areas of rows 3 and 13. Anything
  // else is reported as 9.
  if (code != 10 && code != 11 && code != 12 && code != 13 && code != 19 && code != 20) code = 9;
  return code;
}

int32_t list_type_value(ListState& s, const ListColumn& c, int32_t column, bool numbers_in_width,
                        std::string& text) {
  // Stays 8, with `text` untouched, when the column's type is none of N, D, R and C.
  int32_t code = 8;
  if (c.type == 'N' || c.type == 'D') {
    int32_t v = 0;
    ZGET_INT_SP(&s.win, 14, column, c.width, &v, &code);
    if (numbers_in_width) {
      uint8_t t[256] = {};
      ZOK_INTSTR(v, c.width, t);
      text = std::string(qor::pstr_view(t));
    } else {
      text = std::to_string(v);
    }
  } else if (c.type == 'R') {
    double v = 0;
    // One place of the width goes to the decimal point: width 8 with 2 decimals leaves 5 digits,
    // and the point with its decimals makes up the other 3.
    const int32_t digits = c.width - c.decimals - 1;
    ZGET_REL_SP(&s.win, 14, column, digits, c.decimals + 1, &v, &code);
    uint8_t t[256] = {};
    ZOK_RELSTR(v, digits, c.decimals + 1, 0, t);
    text = std::string(qor::pstr_view(t));
  } else if (c.type == 'C') {
    uint8_t t[256] = {};
    ZGET_STR_SP(&s.win, 14, column, c.width, t, &code);
    text = std::string(qor::pstr_view(t));
  }
  return code;
}

std::string list_cut(std::string_view s, int32_t n) {
  qor::PStr t = pstr(s);
  ZOK_STR_CUT(t.raw(), n);
  return std::string(qor::pstr_view(t.raw()));
}

// Column numbers start at 1, and places count from the first column shown. With starts of 0, 10
// and 18 and s.first = 2, column 3 is at 18 - 10 = 8.
int32_t list_place(const ListState& s, int32_t k) {
  return s.cols[size_t(k - 1)].start - s.cols[size_t(s.first - 1)].start;
}

std::string list_row(const ListState& s, const ListValue& value) {
  std::string row;
  // The length is tested before a column is added, so the row can end up longer than 128 bytes;
  // callers cut it to the window.
  for (int32_t k = s.first; k <= ncols(s) && row.size() <= 128; ++k) {
    row = padded(row, size_t(list_place(s, k)));
    // The blanks on both sides take the room of the brackets in list_input_line, which keeps
    // listed and typed values in the same columns.
    row += " " + value(k) + " ";
  }
  return row;
}

ListLine list_input_line(const ListState& s, const ListValue& value, int32_t width) {
  ListLine line;
  std::string& row = line.text;
  for (int32_t k = s.first; k <= ncols(s) && row.size() <= 128; ++k) {
    row = padded(row, size_t(list_place(s, k)));
    // One colour digit is kept for each byte of text, so the gap before a column must be filled
    // before its value is added. A value "AB" gives the text "[AB]" and the colours "1331".
    line.colours.resize(row.size(), '1');
    const std::string v = value(k);
    row += "[" + v + "]";
    line.colours += "1" + std::string(v.size(), '3') + "1";
  }
  row = list_cut(row, width);
  // The colours always cover the full window, even when the text is cut to a smaller `width`.
  line.colours.resize(size_t(s.W), '1');
  return line;
}

void list_show_input_line(ListState& s, const ListLine& line) {
  ZDSP_CLR_INT();
  ZDSP_CLR_SET(pstr(line.colours).raw());
  ZDSP_CLR_STT(&s.win, 14);
  CON_ERASE(&s.win, 14, 0, 14, s.W - 1);
  ZDSP_STR_SP(&s.win, 14, 0, pstr(line.text).raw());
}

void list_show_mode(ListState& s, int32_t mode) {
  // All three words are first drawn plain, which removes the previous highlight; then the chosen
  // one is drawn over in attribute 2. Each word is four columns wide with a blank after it, hence
  // 0, 5 and 10.
  ZDSP_STR_SP(&s.win, 0, 0, pstr("選択 編集 削除").raw());
  CON_ATTR(&s.win, 2);
  if (mode == kListSelect) ZDSP_STR_SP(&s.win, 0, 0, pstr("選択").raw());
  if (mode == kListEdit) ZDSP_STR_SP(&s.win, 0, 5, pstr("編集").raw());
  if (mode == kListDelete) ZDSP_STR_SP(&s.win, 0, 10, pstr("削除").raw());
  CON_ATTR(&s.win, 0);
}

// Two boxes are made because their areas live for different times: the fixed ones stay, while
// list_show_page clears and refills the row box for each page.
void list_open_hit_boxes(CCB& win, int16_t& fixed, int16_t& rows, int32_t select, int32_t edit,
                         int32_t remove) {
  GET_HITBOX_ID(&win, &fixed);
  HIT_BOX_AWAKE(&win, fixed);
  GET_HITBOX_ID(&win, &rows);
  HIT_BOX_AWAKE(&win, rows);
  ZOK_SET_HIT_FUNC(&win, fixed, 0, 0, 4, select);
  ZOK_SET_HIT_FUNC(&win, fixed, 0, 5, 4, edit);
  ZOK_SET_HIT_FUNC(&win, fixed, 0, 10, 4, remove);
}

void list_show_frame(ListState& s, const ListLine* input) {
  const int32_t W = s.W;
  ZDSP_CLR_INT();
  ZDSP_MSG_INT();
  // The buttons take 14 bytes and the counters 15, so the blanks between them number W - 29, and W
  // must not be less than 29. The counter digits then start at W - 14 and W - 7, where
  // list_show_page writes them.
  both("選択 編集 削除" + std::string(size_t(W - 29), ' ') + "[     ]/     件",
       "55551555515555" + std::string(size_t(W - 29), '1') + "133333113333311");
  both(repeat(kRule, W), std::string(size_t(W), '4'));
  both(names_row(s), std::string(size_t(W), '1'));
  both(rule(s, true), std::string(size_t(W), '4'));
  for (int32_t r = 0; r < kListRows; ++r)
    both(padded(kEmptyRow, size_t(W)), std::string(size_t(W - 2), '3') + "44");
  both(rule(s, false), std::string(size_t(W), '4'));
  if (input) both(input->text, input->colours);
  ZDSP_CLR_STT(&s.win, 0);
  ZDSP_MSG_STT(&s.win, 0);

  // Sets s.row_hits, which list_show_page clears, so the frame has to be shown before the first
  // page.
  list_open_hit_boxes(s.win, s.fixed_hits, s.row_hits, kListSelect, kListEdit, kListDelete);
  const int16_t f = s.fixed_hits;
  ZOK_SET_HIT_FUNC(&s.win, f, 0, W - 14, 5, 83);
  ZOK_SET_HIT_FUNC(&s.win, f, 0, W - 7, 5, 84);
  if (s.side) {
    ZOK_SET_HIT_FUNC(&s.win, f, 3, 0, 2, 19);
    // With side marks, row 3 splits into columns 0-1, 2 to W - 5, W - 4 to W - 3, and the last
    // two, without overlap.
    ZOK_SET_HIT_FUNC(&s.win, f, 3, 2, W - 6, 10);
    ZOK_SET_HIT_FUNC(&s.win, f, 3, W - 4, 2, 20);
  } else {
    ZOK_SET_HIT_FUNC(&s.win, f, 3, 0, W - 2, 10);
  }
  ZOK_SET_HIT_FUNC(&s.win, f, 3, W - 2, 2, 12);
  ZOK_SET_HIT_FUNC(&s.win, f, 13, 0, W - 2, 11);
  ZOK_SET_HIT_FUNC(&s.win, f, 13, W - 2, 2, 13);
}

void list_show_page(ListState& s, const ListRowSource& row) {
  CON_LOCATE(&s.win, 0, s.W - 14);
  DSP_INT(&s.win, s.current, 5);
  CON_LOCATE(&s.win, 0, s.W - 7);
  DSP_INT(&s.win, s.count, 5);
  // The areas of the previous page must go first, or a row now empty would still answer with its
  // old record number.
  HIT_BOX_CLEAR(&s.win, s.row_hits);
  std::vector<std::string> rows;
  int32_t marked = 0;
  for (int32_t r = 1; r <= kListRows; ++r) {
    const int32_t number = s.current + r - 1;
    std::string text;
    bool mark = false;
    // The source is asked only for numbers within the count. If it returns false, the row gets no
    // hit area.
    if (number <= s.count && row(number, text, mark)) {
      // The record number is sent negated, which keeps it apart from the positive key codes. With
      // s.current = 21, the third row is record 23 on screen row 6 and answers -23.
      ZOK_SET_HIT_FUNC(&s.win, s.row_hits, r + 3, 0, s.W - 2, -number);
      if (mark) marked = r;
    }
    rows.push_back(list_cut(text, s.W - 2));
  }
  ZDSP_CLR_INT();
  ZDSP_MSG_INT();
  // Column names are drawn again with each page because they depend on s.first. Painting starts at
  // row 2, so the buttons, the counters and the input line are not touched.
  both(names_row(s), std::string(size_t(s.W), '1'));
  both(rule(s, true), std::string(size_t(s.W), '4'));
  for (const std::string& text : rows) both(text + "  ", std::string(size_t(s.W - 2), '3') + "44");
  both(rule(s, false), std::string(size_t(s.W), '4'));
  ZDSP_CLR_STT(&s.win, 2);
  ZDSP_MSG_STT(&s.win, 2);
  // The marked row is drawn over the finished page, so this must follow ZDSP_MSG_STT. Padding to W
  // - 2 highlights the whole row but leaves out the last two columns.
  if (marked) {
    CON_ATTR(&s.win, 2);
    ZDSP_STR_SP(&s.win, marked + 3, 0, pstr(padded(rows[size_t(marked - 1)], size_t(s.W - 2))).raw());
    CON_ATTR(&s.win, 0);
  }
}

}  // namespace appkit
