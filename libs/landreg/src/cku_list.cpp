// Module CKULST2: the district list screen. Districts are two-level: a code
// that is a multiple of 1000 is a main district, any other code from 1000
// on a sub-district of the main district below it; codes below 1000 have
// no main district. A sub-district is listed under its main district's
// name (a ditto mark while the main district is the row's above).
#include <cstring>
#include <string>

#include "landreg/screens.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/code_list.h"
#include "y4appkit/list_screen.h"
#include "y4appkit/subprc.h"

namespace {

constexpr int32_t kWidth = 52, kLines = 16, kListRows = 10, kRowText = 50;
// Hit codes share one number range with keys and list rows. Rows report -1 to -10, so these codes
// must stay outside that range or the loop would take them for a picked row.
constexpr int32_t kSelect = -201, kEdit = -202, kDelete = -203, kCounter = -204;
// These serve both as hit codes of the three input boxes and as the values of the loop's `field`,
// which is why a hit can be assigned to `field` directly.
constexpr int32_t kCodeField = -101, kMainField = -102, kNameField = -103;
constexpr int32_t kEmpty = -301, kNoMain = -302, kWithMain = -303;

constexpr char kRule[] = "\xF0\xD7", kUpMark[] = "\xF0\x40", kDownMark[] = "\xF0\x41";
constexpr char kRowEnd[] = "\xF2\x4B";
// 22 columns wide, like a 20-column name and its two blanks, so that the name after it still
// starts at column 30.
constexpr char kDitto[] = "         〃           ";

struct Screen {
  RDB_TABLE_BLOCK table{};
  CCB win{};
  // Kept apart because the row boxes are cleared and set again at each redraw, while the fixed
  // ones are set once for the screen.
  int16_t fixed_hits = 0, row_hits = 0;
  int32_t top = 1, total = 0;
  int32_t chosen = 0;  // record number of the record last found (0 none)
  // Result of the last CKU_FIELD_DSP; key 2 uses it to decide which field lies before the name
  // field.
  int32_t last_display = kEmpty;
};

// One instance for the module, reset at the start of each ZOK_CKU_LST, so a second list cannot run
// inside the first.
Screen g;

// A length-prefixed string holds at most 255 bytes; safe_cut shortens longer text without
// splitting a two-byte character.
qor::PStr pstr(std::string_view s) { return qor::PStr(s.substr(0, qor::safe_cut(s, 255))); }

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Cut or blank padded to n bytes, never half a character.
std::string fitted(std::string_view s, int32_t n) {
  qor::PStr t = pstr(s);
  ZOK_STR_CUT(t.raw(), n);
  return std::string(qor::pstr_view(t.raw()));
}

// The five-column form is both what the list shows and the key text that is sought, so the width
// must agree with the index key.
std::string code_text(int32_t code) {
  uint8_t t[256] = {};
  ZOK_INTSTR(code, 5, t);
  return std::string(qor::pstr_view(t));
}

// Gives the sub part as a remainder: 3012 becomes main 3000 and sub 12, 3000 becomes 3000 and 0,
// and 12 becomes 0 and 12. CKU_CODE_GET in ckusrv.cpp returns the full code as its sub part
// instead.
void split(int32_t code, int32_t& main, int32_t& sub) {
  main = int32_t(code * 0.001) * 1000;
  sub = code - main;
}

int32_t recno(const RDB_TABLE_BLOCK& t) { return qor::ld_i32(t.bytes + kRdbRecnoAt); }

// The name of a district looked up on a copy of the table block (the list
// position stays); false when it is not in the table.
bool name_of(int32_t code, std::string& name, int32_t* mark = nullptr) {
  RDB_TABLE_BLOCK copy = g.table;
  int32_t st = 0;
  // Working on the copy matters to CKU_LIST, which calls this in the middle of its walk and then
  // skips on from its own position in g.table.
  RDB_SEK(&copy, pstr(code_text(code)).raw(), &st);
  if (st != 0) return false;
  uint8_t rec[kRdbRecordBytes];
  RDB_GET(&copy, rec, &st);
  if (st != 0) return false;
  uint8_t text[256] = {};
  RDB_FIELD_GET(&copy, rec, 2, text, &st);
  name = fitted(qor::pstr_view(text), 20);
  if (mark) *mark = recno(copy);
  return true;
}

void show(int32_t line, int32_t column, std::string_view text) {
  ZDSP_STR_SP(&g.win, line, column, pstr(text).raw());
}

// D_SKP: positions on record n.
int32_t D_SKP(int32_t n) {
  int32_t st = 0;
  RDB_TOP(&g.table, &st);
  // The first record is number 1, so record n is n - 1 skips from the top; for n = 1 no skip is
  // made.
  if (st == 0 && n > 1) RDB_SK2(&g.table, n - 1, &st);
  return st;
}

int32_t count_keys() {
  int32_t n = 0, st = 0;
  RDB_KEY_COUNT(&g.table, &n, &st);
  // A failed count is treated as an empty table.
  return st == 0 ? n : 0;
}

// CNT_KEY_GET: the code text of record n, empty when there is none.
std::string CNT_KEY_GET(int32_t n) {
  if (n < 1 || D_SKP(n) != 0) return {};
  uint8_t rec[kRdbRecordBytes];
  int32_t st = 0, code = 0;
  RDB_GET(&g.table, rec, &st);
  if (st != 0) return {};
  RDB_FIELD_GET(&g.table, rec, 1, &code, &st);
  return code_text(code);
}

void DSP_COUNTER(int32_t top, int32_t total) {
  CON_LOCATE(&g.win, 0, 38);
  DSP_INT(&g.win, top, 5);
  CON_LOCATE(&g.win, 0, 45);
  DSP_INT(&g.win, total, 5);
}

// CKU_LIST: the ten list rows from record `top` on.
void CKU_LIST() {
  g.total = count_keys();
  DSP_COUNTER(g.top, g.total);
  HIT_BOX_CLEAR(&g.win, g.row_hits);
  // An empty table starts in the end state, so no record is read and the ten rows are drawn blank.
  int32_t st = g.total > 0 ? D_SKP(g.top) : RDB_END;
  // Starting from 0 makes the first row on the screen show its main district by name, even when
  // the list is scrolled into the middle of a group.
  int32_t previous_main = 0, marked = 0;
  std::string rows[kListRows];
  for (int32_t i = 1; i <= kListRows; ++i) {
    std::string row;
    uint8_t rec[kRdbRecordBytes];
    if (st == 0) RDB_GET(&g.table, rec, &st);
    if (st == 0) {
      int32_t code = 0, fst = 0;
      RDB_FIELD_GET(&g.table, rec, 1, &code, &fst);
      uint8_t text[256] = {};
      RDB_FIELD_GET(&g.table, rec, 2, text, &fst);
      const std::string name = fitted(qor::pstr_view(text), 20);
      int32_t main = 0, sub = 0;
      split(code, main, sub);
      // Set only for rows that hold a record, so a click on a blank row gives no row code. Row i
      // reports -i.
      ZOK_SET_HIT_FUNC(&g.win, g.row_hits, 3 + i, 0, kRowText, -i);
      // The first row of a group. For 3012 after 2005 the main name of 3000 is looked up; a
      // following 3015 gets the ditto mark.
      if (main > 0 && main != previous_main) {
        previous_main = main;
        if (sub == 0) {
          row = " " + code_text(code) + "  " + name + "  " + std::string(20, ' ');
        } else {
          std::string main_name;
          // When the main district has no record of its own, 22 blanks stand in for its name and
          // keep the sub-district in its column.
          row = " " + code_text(code) + "  " +
                (name_of(main, main_name) ? main_name + "  " : std::string(22, ' ')) + name;
        }
      } else if (main > 0) {
        row = " " + code_text(code) + "  " + kDitto + name;
      } else {
        // Forgets the group, so a later sub-district shows its main name again rather than a ditto
        // mark under a row without one.
        previous_main = 0;
        row = fitted(" " + code_text(code), 30) + name;
      }
      // Compared before the skip, while the position is still on the record of this row.
      if (g.chosen != 0 && recno(g.table) == g.chosen) marked = i;
      RDB_SKP(&g.table, &st);
    }
    // Rows are padded to full width even when empty, which wipes what an earlier, longer list left
    // on the line.
    rows[i - 1] = fitted(row, kRowText);
    show(3 + i, 0, rows[i - 1]);
  }
  // The marked row is drawn a second time in attribute 2, and the attribute is put back to 0 so
  // later output is plain.
  if (marked) {
    CON_ATTR(&g.win, 2);
    show(3 + marked, 0, rows[marked - 1]);
    CON_ATTR(&g.win, 0);
  }
}

void MODE_DISP(int32_t mode) {
  show(0, 0, "選択 編集 削除");
  CON_ATTR(&g.win, 2);
  if (mode == kSelect) show(0, 0, "選択");
  if (mode == kEdit) show(0, 5, "編集");
  if (mode == kDelete) show(0, 10, "削除");
  CON_ATTR(&g.win, 0);
}

const char kEmptyInput[] = "[     ][                    ][                    ] ";

// CKU_GAMEN_CLR: the whole screen, its hit boxes and the list from the top.
void CKU_GAMEN_CLR() {
  ZDSP_CLR_INT();
  ZDSP_MSG_INT();
  // Each text line needs its colour line, one digit per column, so the two are queued together and
  // cannot get out of step.
  auto both = [](const std::string& text, const char* colours) {
    ZDSP_MSG_SET(pstr(text).raw());
    ZDSP_CLR_SET(pstr(colours).raw());
  };
  const char* rule_colours = "4444444444444444444444444444444444444444444444444444";
  both("選択 編集 削除                       [     ]/     件",
       "5555155551555511111111111111111111111133333113333311");
  both(repeat(kRule, 26), rule_colours);
  both("地区CD    地     区     １      地     区     ２    ",
       "1111111111111111111111111111111111111111111111111111");
  // 12 two-column rules, the arrow, 12 more rules and the end mark make 24 + 2 + 24 + 2 = 52
  // columns, the window width.
  both(repeat(kRule, 12) + "▲" + repeat(kRule, 12) + kUpMark, rule_colours);
  for (int32_t i = 0; i < kListRows; ++i)
    both(std::string(size_t(kRowText), ' ') + kRowEnd,
         "3333333333333333333333333333333333333333333333333344");
  both(repeat(kRule, 12) + "▼" + repeat(kRule, 12) + kDownMark, rule_colours);
  both(kEmptyInput, "1333331133333333333333333333113333333333333333333311");
  ZDSP_CLR_STT(&g.win, 0);
  ZDSP_MSG_STT(&g.win, 0);

  appkit::list_open_hit_boxes(g.win, g.fixed_hits, g.row_hits, kSelect, kEdit, kDelete);
  const int16_t f = g.fixed_hits;
  ZOK_SET_HIT_FUNC(&g.win, f, 0, 38, 5, kCounter);
  // The bars above and below the list move it by one record (10 and 11), the marks at their right
  // end by nine (12 and 13).
  ZOK_SET_HIT_FUNC(&g.win, f, 3, 0, 50, 10);
  ZOK_SET_HIT_FUNC(&g.win, f, 3, 50, 2, 12);
  ZOK_SET_HIT_FUNC(&g.win, f, 14, 0, 50, 11);
  ZOK_SET_HIT_FUNC(&g.win, f, 14, 50, 2, 13);
  ZOK_SET_HIT_FUNC(&g.win, f, 15, 1, 5, kCodeField);
  ZOK_SET_HIT_FUNC(&g.win, f, 15, 8, 20, kMainField);
  ZOK_SET_HIT_FUNC(&g.win, f, 15, 30, 20, kNameField);
  g.top = 1;
  CKU_LIST();
}

void CKU_GAMEN_ON(const uint8_t* title) {
  CON_OPEN(&g.win, kWidth, kLines);
  DSP_TITLE(&g.win, title);
  CKU_GAMEN_CLR();
}

void CKU_GAMEN_OFF() { CON_CLOSE(&g.win); }

void empty_input() { show(15, 0, kEmptyInput); }

// CKU_FIELD_DSP: the input line of a code; -301 empty, -302 below 1000,
// -303 from 1000. `found` when the code is in the table (its record
// number in `mark`).
int32_t CKU_FIELD_DSP(const std::string& code, bool& found, int32_t& mark) {
  found = false;
  mark = 0;
  if (code.empty()) {
    empty_input();
    return kEmpty;
  }
  const int32_t value = ZOK_STRINT(pstr(code).raw());
  int32_t main = 0, sub = 0;
  split(value, main, sub);
  std::string main_name(20, ' '), name(20, ' '), own;
  // A main district without a record leaves its box blank; the sub-district can still be shown.
  if (main != 0 && !name_of(main, main_name)) main_name.assign(20, ' ');
  found = name_of(value, own, &mark);
  // A main district's own name appears only in the first name box. A code such as 12 has main 0
  // and sub 12, so its name goes in the second.
  if (sub != 0 && found) name = own;
  show(15, 0, "[" + fitted(code, 5) + "][" + main_name + "][" + name + "]");
  return value <= 999 ? kNoMain : kWithMain;
}

void CKU_KEY_SP(std::string& code, int32_t& key) {
  int32_t value = code.empty() ? 0 : ZOK_STRINT(pstr(code).raw());
  ZGET_INT_SP(&g.win, 15, 1, 5, &value, &key);
  // The code is replaced only on key 0; with other keys the earlier text stays as it was.
  if (key == 0) code = code_text(value);
}

// The name of district `code` set to what is typed at (15, column):
// changed when the record exists, else added.
void edit_name(int32_t code, int32_t column, int32_t& key) {
  uint8_t text[256] = {};
  ZGET_STR_SP(&g.win, 15, column, 20, text, &key);
  if (key != 0 && key != 5) return;
  // Key 5 in a name field stores an empty name. It is turned into 0 so that the main loop does not
  // take it as the key that closes the screen.
  if (key == 5) text[0] = 0;
  key = 0;
  uint8_t rec[kRdbRecordBytes];
  int32_t st = 0;
  // This moves the position of g.table itself; the change or the delete works on the record found
  // here, and the list positions itself anew when redrawn.
  RDB_SEK(&g.table, pstr(code_text(code)).raw(), &st);
  const bool exists = st == 0;
  if (exists) {
    RDB_GET(&g.table, rec, &st);
  } else {
    // A new record starts as blanks and gets its code first, since the index key is made from that
    // field.
    std::memset(rec, ' ', sizeof rec);
    RDB_FIELD_PUT(&g.table, rec, 1, &code, &st);
  }
  RDB_FIELD_PUT(&g.table, rec, 2, text, &st);
  if (exists)
    RDB_CHG(&g.table, rec, &st);
  else
    RDB_ADD(&g.table, rec, &st);
}

void CKU_NAM_S1(const std::string& code, int32_t& key) {
  const int32_t value = ZOK_STRINT(pstr(code).raw());
  key = 0;
  // Codes below 1000 have no main district. Returning with key 0 makes the loop pass straight on
  // to the name field.
  if (value < 1000) return;
  // Typing under 3012 here changes the name of record 3000, and so the heading of its whole group.
  edit_name(value / 1000 * 1000, 8, key);
}

void CKU_NAM_S2(const std::string& code, int32_t& key) {
  const int32_t value = ZOK_STRINT(pstr(code).raw());
  int32_t main = 0, sub = 0;
  split(value, main, sub);
  key = 0;
  // A main district has no second name; key 0 lets the loop finish the entry as if it had been
  // confirmed.
  if (sub == 0) return;
  edit_name(value, 30, key);
}

}  // namespace

extern "C" {

void ZOK_CKU_LST(RDB_TABLE_BLOCK* table, const uint8_t* title, const uint8_t*, const uint8_t*,
                 uint8_t* code_text_io, int32_t* result) {
  g = Screen{};
  g.table = *table;
  CKU_GAMEN_ON(title);
  int32_t mode = kSelect;
  MODE_DISP(mode);
  int32_t field = kCodeField;
  // `working` is the code being typed or edited, `output` the one accepted so far; only `output`
  // is returned.
  std::string working(qor::pstr_view(code_text_io).substr(0, 80)), output;
  if (!working.empty()) show(15, 1, working);

  int32_t key = 0;
  do {
    if (field == kCodeField) CKU_KEY_SP(working, key);
    else if (field == kMainField) CKU_NAM_S1(working, key);
    else CKU_NAM_S2(working, key);

    int32_t top = g.top;
    bool found = false;
    int32_t mark = 0;
    // A record picked or shown for editing: its fields, and the field
    // that takes the next input.
    auto open_for_edit = [&] {
      g.last_display = CKU_FIELD_DSP(working, found, mark);
      field = ZOK_STRINT(pstr(working).raw()) >= 1000 ? kMainField : kNameField;
      g.chosen = mark;
      CKU_LIST();
    };
    // Clears `output` too, so a code that was just deleted or finished can no longer be returned
    // as the choice.
    auto back_to_code = [&] {
      working.clear();
      output.clear();
      field = kCodeField;
      g.chosen = 0;
      CKU_LIST();
      empty_input();
    };
    if (key <= -1 && key >= -kListRows) {
      // Row -3 with record 11 on top gives 11 + 3 - 1 = 13, the third record shown.
      working = CNT_KEY_GET(g.top - key - 1);
      output = working;
      // Setting key to 8 is how a choice ends the loop, here and in the case for key 0.
      if (mode == kSelect) key = 8;
      else if (!working.empty()) open_for_edit();
    } else {
      switch (key) {
        case kSelect:
        case kEdit:
          mode = mode == kSelect ? kEdit : kSelect;
          MODE_DISP(mode);
          break;
        case kDelete: {
          int32_t st = 0;
          if (!working.empty()) RDB_SEK(&g.table, pstr(fitted(working, 5)).raw(), &st);
          if (!working.empty() && st == 0) {
            RDB_DEL(&g.table, &st);
            back_to_code();
          }
          break;
        }
        case kCounter: {
          int32_t n = 0, c = 0;
          ZGET_INT_SP(&g.win, 0, 38, 5, &n, &c);
          // The typed number is taken as it is; the limits after the switch bring it into range.
          top = n;
          break;
        }
        case 10: top = g.top - 1; break;
        case 11: top = g.top + 1; break;
        // Nine rather than ten, so one row of the previous page stays in view.
        case 12: top = g.top - 9; break;
        case 13: top = g.top + 9; break;
        case 2:
          // Steps back one field. A code below 1000 has no main field, so from its name the step
          // goes to the code.
          if (field == kNameField) field = g.last_display == kWithMain ? kMainField : kCodeField;
          else if (field == kMainField) field = kCodeField;
          break;
        case 0:
          if (field == kCodeField) {
            g.last_display = CKU_FIELD_DSP(working, found, mark);
            output = working;
            // An unknown code is not refused: the name fields are opened, and the record is added
            // when a name is entered.
            if (!found) {
              g.chosen = 0;
              field = kMainField;
            } else if (mode == kSelect) {
              key = 8;
            } else {
              field = ZOK_STRINT(pstr(working).raw()) >= 1000 ? kMainField : kNameField;
              g.chosen = mark;
              CKU_LIST();
            }
          } else if (field == kMainField) {
            field = kNameField;
          } else if (mode == kSelect) {
            key = 8;
          } else {
            back_to_code();
          }
          break;
        case kCodeField:
        case kMainField:
        case kNameField:
          // The boxes can be switched by a click only after a code has been accepted; before that
          // there is no record to name.
          if (field != kCodeField) field = key;
          break;
        default: break;
      }
    }
    // The upper limit comes first: with an empty table top becomes 0 here and 1 on the next line,
    // whereas the other order would leave it at 0.
    if (top > g.total) top = g.total;
    if (top < 1) top = 1;
    if (top != g.top) {
      g.top = top;
      CKU_LIST();
    }
  } while (key != 5 && key != 7 && key != 8);

  // Key 8 without a code (typed before anything was chosen) is no choice.
  *result = key == 8 && !output.empty() ? 0 : -1;
  CKU_GAMEN_OFF();
  *table = g.table;
  // Written whatever the result is; CKU_LST reads it only when the result is 0.
  qor::pstr_set(code_text_io, output, 80);
}

}  // extern "C"
