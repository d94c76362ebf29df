// The point list of a section (KANSETU_SUIJYUN_SYUBO_IN): the lines loaded
// from the FX point table, the list editor, and all lines written back on
// registration.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "point_rows.h"
#include "qcore/text.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/study.h"
#include "roadcmn/symbols.h"
#include "xslevinp.h"
#include "y4conlib/y4conlib.h"

namespace xslevinp {

namespace {

using rows::Rec;

inline constexpr int16_t kStudyKey = 2012;  // the learned record of this program
inline constexpr int kShown = 14;           // list lines in the window
inline constexpr int kFirstRow = 2;

// State of the list editor, shared by the functions below. `lines` keeps a fixed size, with index
// 0 unused, and `current` runs from 1 to count + 1. Symbol numbers are not held here but are
// reached by line number through the PARAM functions.
struct List {
  std::vector<Rec> lines = std::vector<Rec>(kMaxLines + 2, rows::empty());  // 1-based; count + 1 is being typed
  int count = 0;
  int current = 1;
  int top = 1;
  int column = 0;
  bool pick_symbols = false;   // symbol list reference (SYMBPICK)
  bool param_input = false;    // symbol parameter input
  int32_t hits = 0;
};
List g;

int row_of(int line) { return kFirstRow + (line - g.top); }

void STUDY_GET() {
  uint8_t data[256] = {};
  int32_t st = 0;
  road::GR_STUDY_GET(kStudyKey, data, st);
  // Both settings stay off unless the record could be read and its first byte is 1, the mark that
  // STUDY_PUT writes.
  g.pick_symbols = st == 0 && data[0] == 1 && data[1] != 0;
  g.param_input = st == 0 && data[0] == 1 && data[2] != 0;
}

void STUDY_PUT() {
  uint8_t data[256] = {};
  data[0] = 1;
  data[1] = g.pick_symbols ? 1 : 0;
  data[2] = g.param_input ? 1 : 0;
  // Settings that could not be kept are said; the run ends with 1.
  if (!road::keep_study(kStudyKey, data)) TASK_END_CODE(1);
}

// The item texts show the state of the two settings, so the whole menu is rebuilt after each
// switch.
void set_menu() {
  CCB* c = &road::program_ccb();
  CLR_POPUP_MENU(c);
  road::PULL_DOWN_MENU_SET(qor::PStr("ＢａｃｋＳｋｉｐ").raw(), 1);
  road::PULL_DOWN_MENU_SET(qor::PStr("入力ガイド表示").raw(), -703);
  road::PULL_DOWN_MENU_SET(qor::PStr(g.pick_symbols ? "横断記号一覧参照あり" : "横断記号一覧参照なし").raw(), -707);
  road::PULL_DOWN_MENU_SET(qor::PStr(g.param_input ? "記号ﾊﾟﾗﾒｰﾀ入力あり" : "記号ﾊﾟﾗﾒｰﾀ入力なし").raw(), -119);
}

int32_t symbol_of(int line) {
  int32_t n = 0, st = 0;
  PARAM_GET(line, n, st);
  return n;
}

void show_line(int line) {
  // Lines outside the window are ignored, so callers may pass a line without checking where it is.
  if (line < g.top || line >= g.top + kShown) return;
  // The line being typed, count + 1, is drawn like a stored one. Rows after it are painted blank,
  // which removes what a scroll or a deletion left behind.
  const std::string t = line <= g.count + 1 ? rows::line_text(line, g.lines[size_t(line)], symbols_in_use(),
                                                               symbol_of(line))
                                            : std::string(rows::kLineWidth, ' ');
  road::OCTCDISP(1, row_of(line), 0, qor::PStr(t).raw());
}

void show_lines() {
  for (int l = g.top; l < g.top + kShown; ++l) show_line(l);
}

// The column heading depends on the kind of the current line, so it is repainted when the cursor
// moves or the kind changes.
void DISP_GUIDE_ONE() {
  road::OCTCDISP(1, 1, 0, qor::PStr(rows::heading(g.lines[size_t(g.current)][0])).raw());
}

const char* kGuide[] = {
    "【区分】1:左 2:右 J(1:断面線上0:以外) C(1:前点連続0:以外) 0:横断点 1:補助点",
    "【種別】1:レベル設置点  2:設置点 3:後視１ 4:後視２  8:既知点  9:遠隔 0:終了",
    "↑ ↓ 前頁 次頁 検索  5:タキオ 6:ポール 7:レベル 10:ＲＥＭ 11:比高",
};

void DSP_GAMEN2() {
  road::OCTCDISP(1, 0, 0, qor::PStr(padded("横断間接水準手簿 入力", 76)).raw());
  uint8_t name[17];
  std::memcpy(name, run().name, 17);
  road::OCTCDISP(5, 0, 49, qor::PStr(std::string(qor::pstr_view(name))).raw());
  for (int i = 0; i < 3; ++i) road::OCTCDISP(1, 16 + i, 0, qor::PStr(padded(kGuide[i], 76)).raw());
  show_lines();
  DISP_GUIDE_ONE();
}

void set_hits() {
  road::NCON_SEL_GET(g.hits);
  // The 14 list rows answer -801 to -814 from top to bottom; DATA_IN_SYORI turns the code back
  // into a line number.
  for (int i = 0; i < kShown; ++i)
    road::NCON_SEL_SET(g.hits, kFirstRow + i, 0, kFirstRow + i, 2, qor::PStr("").raw(), -801 - i);
  // The kind guide: each numbered item types its code.
  struct Item {
    int row, col, width, code;
  };
  // Rows and columns repeat the positions of the items in kGuide, painted from row 16. A change in
  // those texts has to be followed here.
  const Item items[] = {{17, 8, 14, 1}, {17, 24, 8, 2}, {17, 33, 7, 3}, {17, 41, 7, 4}, {17, 50, 8, 8},
                        {17, 60, 6, 9}, {17, 67, 6, 0}, {18, 20, 7, 5}, {18, 28, 8, 6}, {18, 37, 8, 7},
                        {18, 46, 10, 10}, {18, 57, 8, 11}};
  for (const Item& it : items) {
    const std::string code = std::to_string(it.code);
    road::NCON_SEL_SET(g.hits, it.row, it.col, it.row, it.col + it.width - 1, qor::PStr(code).raw(), 0);
  }
  // The arrows, page words and search word of the guide answer the codes that DATA_IN_SYORI
  // handles, so a click acts like the matching key.
  road::NCON_SEL_SET(g.hits, 18, 0, 18, 0, qor::PStr("").raw(), 1);
  road::NCON_SEL_SET(g.hits, 18, 2, 18, 2, qor::PStr("").raw(), 3);
  road::NCON_SEL_SET(g.hits, 18, 4, 18, 7, qor::PStr("").raw(), 12);
  road::NCON_SEL_SET(g.hits, 18, 9, 18, 12, qor::PStr("").raw(), 13);
  road::NCON_SEL_SET(g.hits, 18, 14, 18, 17, qor::PStr("").raw(), -702);
  road::NCON_SEL_ON(g.hits);
}

void READ_ALL_DATA() {
  const Run& r = run();
  g.count = 0;
  // Emptied before the test for a stored section, so that a new section does not start with lines
  // of the previous one.
  std::fill(g.lines.begin(), g.lines.end(), rows::empty());
  if (!r.exists) return;
  road::DSP2OPEN(16, 1);
  road::OCTCDISP(1, 0, 0, qor::PStr("データロード中").raw());
  int32_t st = 0;
  road::JOF_OTKL_OPEN(r.section, st);
  road::ODAN_HEAD h{};
  road::JOF_OTKL_GET(h, st);
  for (;;) {
    uint8_t row[rows::kRecord] = {};
    road::JOF_OOKL_GET(row, st);
    // The limit is tested before the row is stored, so at most kMaxLines rows enter the list and
    // index count + 1 stays available for typing.
    if (st != 0 || g.count >= kMaxLines) break;
    Rec& rec = g.lines[size_t(++g.count)];
    std::memcpy(rec.data(), row, rows::kRecord);
    // A kind 12 row at the header's observation distance, within 0.001, takes the elevation and
    // stake of the header. Changes made on the header screen thus reach the list, and registration
    // writes them into the row.
    if (rec[0] == 12 && std::fabs(qor::ld_f32(rec.data() + 16) - h.obs_distance) <= 0.001f) {
      qor::st_f32(rec.data() + 12, h.obs_elevation);
      qor::st_f32(rec.data() + 20, h.stake_height);
    }
  }
  road::JOF_OTKL_CLOSE(st);
  road::DSP2CLOSE();
}

void WRITE_ALL_DATA() {
  const Run& r = run();
  road::DSP2OPEN(14, 1);
  road::OCTCDISP(1, 0, 0, qor::PStr("データ登録中").raw());
  int32_t st = 0;
  road::JOF_OTKL_OPEN(r.section, st);
  road::ODAN_HEAD h{};
  // The header is read back so that only its point count changes and the values stored by the
  // header screen remain.
  road::JOF_OTKL_GET(h, st);
  h.points = uint16_t(g.count);
  road::JOF_OTKL_PUT(h, st);
  for (int l = 1; l <= g.count; ++l) road::JOF_OOKL_PUT(g.lines[size_t(l)].data(), st);
  // Removes the rows left over from a longer earlier list until the delete reports no more. If 10
  // rows were stored and 7 remain, 7 are rewritten and 3 deleted.
  do road::JOF_OOKL_DEL(st);
  while (st == 0);
  road::JOF_OTKL_CLOSE(st);
  road::DSP2CLOSE();
}

// Tells whether a line of kind 3 or 4 stands before the given line. read_column passes the answer
// to rows::put with every value it stores.
bool setup_before(int line) {
  for (int l = 1; l < line; ++l)
    if (g.lines[size_t(l)][0] == 3 || g.lines[size_t(l)][0] == 4) return true;
  return false;
}

// Redraws with `line` at the top.
void scroll_to(int top) {
  // The list is 1-based, so the top is held at 1 or more.
  g.top = std::max(1, top);
  show_lines();
}

void ensure_visible() {
  if (g.current < g.top) {
    scroll_to(g.current);
  } else if (g.current >= g.top + kShown) {
    scroll_to(g.current - kShown + 1);
  }
}

// Moves to column 0 of the next line; the line after the last is the empty
// one being typed. False (the list unchanged) at 300 lines.
bool next_line() {
  if (g.current > g.count) {
    // The typed line becomes part of the list.
    if (g.count >= kMaxLines) {
      BUZZER(&road::program_ccb());
      message_box("３００点を越えました。");
      return false;
    }
    ++g.count;
  }
  // With a full list there is no further line to type, so the cursor stays on the last line and
  // returns to column 0.
  if (g.current == g.count && g.count >= kMaxLines) {
    BUZZER(&road::program_ccb());
    message_box("３００点を越えました。");
    g.column = 0;
    return false;
  }
  ++g.current;
  g.column = 0;
  // Emptied here because the slot may still hold values from earlier editing.
  if (g.current > g.count) g.lines[size_t(g.current)] = rows::empty();
  // The finished line moves to the top row and the new one stands below it, so the window does not
  // scroll again for each of the next lines.
  if (g.current >= g.top + kShown) scroll_to(g.current - 1);
  show_line(g.current - 1);
  show_line(g.current);
  return true;
}

// Takes the first listed column with a higher number, so the order of rows::columns decides the
// cursor's path. -1 means that the line has no further column.
int next_column(uint8_t kind, int column) {
  for (int c : rows::columns(kind))
    if (c > column) return c;
  return -1;
}

int previous_column(uint8_t kind, int column) {
  int p = -1;
  for (int c : rows::columns(kind))
    if (c < column) p = c;
  return p;
}

// The column a line move lands on in the target line, or -1.
int column_on(int line, int column) {
  const uint8_t k = g.lines[size_t(line)][0];
  // Columns 5 and 6 stand in for each other: a move from column 5 to a line that has only column 6
  // lands there instead of being refused.
  if (column == 5 || column == 6) {
    if (rows::has_column(k, column)) return column;
    const int other = column == 5 ? 6 : 5;
    return rows::has_column(k, other) ? other : -1;
  }
  return rows::has_column(k, column) ? column : -1;
}

// The current line reversed while its insertion or deletion is asked.
void highlight() {
  // Only paints over the row; the callers redraw it with show_line once the question is answered.
  const std::string t = rows::line_text(g.current, g.lines[size_t(g.current)], symbols_in_use(), symbol_of(g.current));
  road::NCON_DSP_MOJ_ATTR(1, 2, row_of(g.current), 0, qor::PStr(t).raw());
}

void INSERT_SYORI() {
  // The line being typed is not yet part of the list, so nothing can be inserted at it.
  if (g.current > g.count) return;
  highlight();
  const bool yes = KAKUNIN_OK("挿入？");
  show_line(g.current);
  if (!yes) return;
  if (g.count >= kMaxLines) {
    BUZZER(&road::program_ccb());
    message_box("３００点を越える為、挿入できません。");
    return;
  }
  int32_t st = 0;
  // Symbols are kept by line number outside g.lines, so they have to be shifted together with the
  // lines. Without this call each later line would show its neighbour's symbol.
  road::FKIGO_INS(g.current, st);
  g.lines.insert(g.lines.begin() + g.current, rows::empty());
  g.lines.pop_back();
  ++g.count;
  show_lines();
}

void DELETE_SYORI() {
  if (g.current > g.count) return;
  highlight();
  const bool yes = KAKUNIN_OK("削除？");
  show_line(g.current);
  if (!yes) return;
  int32_t st = 0;
  road::FKIGO_DEL(g.current, st);
  // The following lines move up by one and an empty line is added at the end to keep the size. The
  // cursor keeps its number, so after the last line is deleted it stands on the line being typed.
  g.lines.erase(g.lines.begin() + g.current);
  g.lines.push_back(rows::empty());
  --g.count;
  g.column = 0;
  show_lines();
}

void GUIDE_SYORI() {
  road::DSP2OPEN(76, 13);
  road::DISP_TITLE(qor::PStr("横断間接水準手簿・入力ガイド").raw());
  const uint8_t order[] = {2, 3, 4, 5, 12, 13, 6, 7, 8, 11, 14};
  for (int i = 0; i < 11; ++i) road::OCTCDISP(1, i, 0, qor::PStr(rows::heading(order[i])).raw());
  road::OCTCDISP(1, 12, 0, qor::PStr("確認：").raw());
  int32_t key = 0;
  road::KEYCODE(12, 6, key);
  road::DSP2CLOSE();
}

void KENSAKU_SYORI() {
  road::DSP2OPEN(36, 1);
  const std::string t = "入力ＮＯ[   ] ＮＯは､(1 <= ? <= " + std::to_string(g.count) + ")";
  road::OCTCDISP(1, 0, 0, qor::PStr(t).raw());
  for (;;) {
    int16_t n = 0, key = 0;
    road::KEYINTG(0, 9, 3, n, key);
    // Only lines of the list can be reached, not the one being typed. A number outside the range
    // sounds the buzzer and is asked again; keys 1, 5, 7 and 8 close the window without moving the
    // cursor.
    if (key == 0 && n >= 1 && n <= g.count) {
      g.current = n;
      g.column = 0;
      road::DSP2CLOSE();
      scroll_to(n);
      return;
    }
    if (key == 1 || key == 5 || key == 7 || key == 8) break;
    if (key == 0) BUZZER(&road::program_ccb());
  }
  road::DSP2CLOSE();
}

// The symbol column of the current line. Answers the code that moves on
// (0 after a stored number), or a code that keeps the cursor (-1).
int32_t symbol_column(int row) {
  const int line = g.current;
  int32_t number = symbol_of(line);
  int32_t key = 0;
  if (g.pick_symbols) {
    int32_t second = 0, result = 1;
    const bool ran = OUDAN_KIGOU_SELECT(11, header_icon(), second, number, result);
    // If the symbol list cannot run or ends without a choice, picking is switched off and -1 is
    // returned. The main loop then comes back to this column, where the number is typed directly.
    if (!ran || result != 0) {
      g.pick_symbols = false;  // as the menu item would
      set_menu();
      return -1;
    }
    road::DISPCINTG(1, row, 70, 4, number);
  } else {
    const int32_t before = number;
    for (;;) {
      int16_t v = int16_t(number), k = 0;
      road::KEYINTG(int16_t(row), 70, 4, v, k);
      key = k;
      if (key == 0 && (v < -999 || v > 999)) {
        BUZZER(&road::program_ccb());
        continue;
      }
      if (key == 0) number = v;
      break;
    }
    // Key 4 keeps the previous number and key 5 enters 0. Both then count as a normal entry, so
    // the parameter step still follows.
    if (key == 4) key = 0, number = before;
    if (key == 5) key = 0, number = 0;
    if (key != 0) {
      show_line(line);
      return key;
    }
  }
  int32_t result = 0;
  // The first argument is true when parameter input is switched off; after_last_column passes true
  // as well to have the defaults taken.
  PARAM_INP(!g.param_input, line, number, result);
  // Results 1 and 2 give up the entry: PARAM_PUT is not reached and the cursor stays in the symbol
  // column.
  if (result == 1 || result == 2) {
    show_line(line);
    return -1;
  }
  PARAM_PUT(line, number);
  show_line(line);
  return 0;
}

// Reads the current column; answers its end code.
int32_t read_column(int row) {
  // The input works on the copy `v`; the record is changed only after key 0, so any other key
  // leaves the line as it was.
  Rec& rec = g.lines[size_t(g.current)];
  const int c = g.column;
  rows::Value v = rows::get(rec, c);
  const int pos = rows::position(c);
  int32_t key = 0;
  switch (c) {
    case 0:
    case 1:
    case 10:
    case 11:
    case 13: {
      // Column 0 accepts codes 0 to 11, column 1 accepts 1 or 2, and columns 10, 11 and 13 accept
      // 0 or 1.
      const int lo = c == 1 ? 1 : 0, hi = c == 0 ? 11 : (c == 1 ? 2 : 1);
      for (;;) {
        int16_t n = int16_t(v.i), k = 0;
        road::KEYINTG(int16_t(row), int16_t(pos), int16_t(rows::width(c)), n, k);
        key = k;
        if (key == 0 && (n < lo || n > hi)) {
          BUZZER(&road::program_ccb());
          continue;
        }
        if (key == 0) v.i = n;
        break;
      }
      break;
    }
    case 2: {
      uint8_t t[256] = {};
      qor::pstr_set(t, v.text, 10);
      road::KEYSTRG(row, pos, 10, t, key);
      // Key 5 clears the text and is treated as an entry, so the empty text is stored.
      if (key == 5) {
        t[0] = 0;
        key = 0;
      }
      if (key == 0) v.text = std::string(qor::pstr_view(t));
      break;
    }
    case 4:
    case 5: {
      double a = v.d;
      road::KEYDMS(row, pos, 0, a, key);
      if (key == 0) v.d = a;
      break;
    }
    default: {
      double d = v.d;
      // Columns 7 and 9 take two places before the point, the remaining real columns four; all
      // have three decimals.
      if (c == 7 || c == 9)
        road::KEYREAL(row, pos, 2, 3, d, key);
      else
        road::KEYREAL(row, pos, 4, 3, d, key);
      if (key == 0) v.d = d;
      break;
    }
  }
  // Redrawing the line replaces typed characters that were not accepted.
  if (key != 0) {
    show_line(g.current);
    return key;
  }
  if (c == 0) {
    // 1000 is this program's own code for the end of the list; DATA_IN_SYORI returns it as 8,
    // which leads to the registration question.
    if (v.i == 0) return 1000;  // ends the list
    const uint8_t k = rows::kind_of_code(v.i, rec[0]);
    // Only a real change of kind clears the record. Confirming the same code keeps the values
    // already entered.
    if (k != rec[0]) {
      rows::clear(rec, k);
      DISP_GUIDE_ONE();
    }
  } else {
    rows::put(rec, c, v, setup_before(g.current));
  }
  show_line(g.current);
  return 0;
}

// After the last column of a line: a line without a symbol column stores
// symbol 0 with its defaults; the cursor goes to the next line.
void after_last_column() {
  const uint8_t k = g.lines[size_t(g.current)][0];
  // Sight lines are left out because they have no symbol column.
  if (!rows::is_sight(k)) {
    int32_t result = 0;
    PARAM_INP(true, g.current, 0, result);
  }
  next_line();
}

// Runs the cursor through the list until key 7, key 8 or a code 0 in column 0 ends it, and returns
// 7 or 8. When the caller's question was refused it is entered again with first_time false, so the
// line and the scroll position are kept.
int32_t DATA_IN_SYORI(bool first_time) {
  if (first_time) {
    g.current = 1;
    g.top = 1;
  }
  g.column = 0;
  show_lines();
  int32_t last = 0;
  for (;;) {
    ensure_visible();
    DISP_GUIDE_ONE();
    const int row = row_of(g.current);
    Rec& rec = g.lines[size_t(g.current)];
    int32_t key = 0;
    if (g.column == 12) {
      if (!symbols_in_use()) {
        // With symbols off, column 12 repeats the last key: after key 0 the cursor goes on, after
        // key 2 it goes back. Without this it would stop at a column that cannot be filled.
        key = last;  // passed over in the direction of the last move
      } else {
        key = symbol_column(row);
        if (key == -1) continue;
      }
    } else {
      key = read_column(row);
    }
    if (key == 1000) return 8;
    if (key != 12 && key != -1) last = key;
    switch (key) {
      case 0:
      case 4: {
        // A line without a kind has no next column, so the cursor stays until a code is entered.
        if (rec[0] == rows::kEmpty) {
          if (key == 0) break;
          break;
        }
        const int n = next_column(rec[0], g.column);
        if (n >= 0) {
          g.column = n;
        } else if (key == 0) {
          // Only a confirmed entry completes the line and opens the next one; moving right with
          // key 4 past the last column adds nothing.
          after_last_column();
        } else if (rows::is_sight(rec[0])) {
          g.column = 0;  // on from column 13 to column 0
        }
        break;
      }
      case 2: {
        const int p = previous_column(rec[0], g.column);
        if (p >= 0) g.column = p;
        break;
      }
      case 1:
      case 3: {
        const int target = key == 1 ? g.current - 1 : g.current + 1;
        // Up from the typed line reaches the last line; down never reaches
        // the typed line (only confirming the last line does).
        if (target < 1 || target > g.count) break;
        const int c = column_on(target, g.column);
        if (c < 0) break;
        g.current = target;
        g.column = c;
        if (g.current < g.top) scroll_to(g.current);
        if (g.current >= g.top + kShown) scroll_to(g.current - kShown + 1);
        break;
      }
      case 9:
        // Goes to the first line in the window. The limit of count + 1 applies when deletions have
        // left the top beyond the end of the list.
        g.current = std::min(g.top, g.count + 1);
        g.column = 0;
        break;
      case 10:
        g.current = 1;
        g.column = 0;
        scroll_to(1);
        break;
      case 11:
        g.current = std::max(1, g.count);
        g.column = 0;
        // Puts the last line on the bottom row: 30 lines give top 17 and show 17 to 30. A shorter
        // list than the window starts at 1.
        scroll_to(g.count >= kShown ? g.count - kShown + 1 : 1);
        break;
      case 12:
        g.column = 0;
        if (g.count < kShown) {
          g.current = 1;
        } else {
          scroll_to(std::max(1, g.top - kShown));
          g.current = g.top;
        }
        break;
      case 13:
        g.column = 0;
        if (g.count < kShown) {
          g.current = std::max(1, g.count);
        } else {
          scroll_to(std::min(g.top + kShown, g.count - kShown + 1));
          g.current = std::min(g.top + kShown - 1, g.count);
        }
        break;
      case 15: INSERT_SYORI(); break;
      case 14: DELETE_SYORI(); break;
      case 7:
      case 8: return key;
      case -703: GUIDE_SYORI(); break;
      case -707:
        g.pick_symbols = !g.pick_symbols;
        set_menu();
        break;
      case -119:
        g.param_input = !g.param_input;
        set_menu();
        break;
      case -702: KENSAKU_SYORI(); break;
      default:
        if (key <= -801 && key >= -814) {
          const int line = g.top + (-801 - key);
          if (line <= g.count) {
            g.current = line;
            g.column = 0;
          }
        }
        break;
    }
  }
}

}  // namespace

// Returns everything to its initial state, including both settings and the hit-box number. The
// number is dropped without clearing the group, so it has to be cleared first, as
// KANSETU_SUIJYUN_SYUBO_IN does at its end.
void reset_point_list() { g = List{}; }

// Keys 5 and 8 mean yes, 1 and 7 mean no; other codes are ignored. The window is two columns wider
// than the message and rounded up to an even width: 13 bytes give 16.
bool KAKUNIN_OK(const std::string& message) {
  const int len = static_cast<int>(message.size());
  int w = len + 2;
  if (w % 2 != 0) ++w;
  road::DSP2OPEN(w, 1);
  road::OCTCDISP(6, 0, 0, qor::PStr(message).raw());
  int32_t key = 0;
  do road::KEYCODE(0, len, key);
  while (key != 1 && key != 5 && key != 7 && key != 8);
  road::DSP2CLOSE();
  return key == 5 || key == 8;
}

// Uses the same window and the same four keys, with the answer dropped.
void message_box(const std::string& message) { KAKUNIN_OK(message); }

bool KANSETU_SUIJYUN_SYUBO_IN() {
  road::DSP_OPEN(76, 19);
  road::DISP_TITLE(qor::PStr("横断間接水準手簿").raw());
  // The settings have to be loaded before set_menu, whose item texts depend on them, and the rows
  // before DSP_GAMEN2 draws them.
  STUDY_GET();
  set_menu();
  READ_ALL_DATA();
  g.current = 1;
  g.top = 1;
  DSP_GAMEN2();
  set_hits();
  int32_t code = 0;
  bool first = true;
  for (;;) {
    code = DATA_IN_SYORI(first);
    first = false;
    // Code 8 asks for registration, and any other code asks whether to discard. A refusal goes
    // back to the list with its lines intact; nothing is written until registration is confirmed.
    if (code == 8) {
      if (KAKUNIN_OK("データ登録 ＯＫ？")) {
        WRITE_ALL_DATA();
        break;
      }
    } else if (KAKUNIN_OK("データ破棄？")) {
      break;
    }
  }
  road::NCON_SEL_CLEAR(g.hits);
  road::DSP_CLOSE();
  // The settings are kept after a discard too. This comes after the rows are written, because
  // STUDY_PUT ends the task if the settings cannot be stored.
  STUDY_PUT();
  // True means that the list was registered, false that it was discarded.
  return code == 8;
}

}  // namespace xslevinp
