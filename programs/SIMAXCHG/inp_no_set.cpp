// The renumbering settings screen "Ｎｏ付替設定" (module INPNOSET): one
// entry at a time in the input area (kind, range, new first number), the
// table in a list of three entries.
#include <string>

#include "qcore/text.h"
#include "screen_parts.h"
#include "sima/renumber.h"
#include "simaxchg.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"

namespace simaxchg {

namespace {

// Edits the table of renumbering entries behind the sima calls, one entry at a time. NoSet keeps a
// working copy of the current entry; the INP_ functions each read one field and return a code, and
// INP_NO_SET turns that code into the next field. The table itself changes when INP_TO_NO accepts
// the last number, on a delete, and when key 7 clears it. After an add or delete, count is read
// again before load_current, because is_new compares against it.
const char kRow1[] = "  種別[ ] 1:測点 2:画地 3:路線";
const char kRow2[] = "  Ｎｏ[     ]～[     ]を";
const char kRow3[] = "      [     ]より付替登録します";

struct NoSet {
  CCB w{};
  // Working copy, not the stored entry; a 0 in it stands for a value not yet entered.
  sima::SFT_ENTRY cur{};
  int32_t no = 1;     // current entry number (count + 1: a new one)
  int32_t count = 0;
  int32_t first = 1;  // first entry in the list
  int16_t fixed = 0, list = 0;
};

std::string repeat(const char* s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// 0 means not entered and gives five blanks; 42 is left-aligned and filled with three blanks, so
// shorter text covers the old digits.
std::string num5(int32_t v) {
  if (v == 0) return "     ";
  std::string t = std::to_string(v);
  t.resize(5, ' ');
  return t;
}

std::string GET_EKND_ST(int16_t kind) {
  switch (kind) {
    case 1: return "測点";
    case 2: return "画地";
    case 3: return "路線";
    default: return "    ";
  }
}

void DISP_KENSUU(NoSet& s) {
  OINT(&s.w, 0, 28, 2, s.no);
  OINT(&s.w, 0, 32, 2, s.count);
}
void DISP_KND_NO(NoSet& s) {
  text_at(&s.w, 1, 7, s.cur.kind == 0 ? " " : std::to_string(s.cur.kind));
}
void DISP_STTNO(NoSet& s) { text_at(&s.w, 2, 7, num5(s.cur.first)); }
void DISP_ENDNO(NoSet& s) { text_at(&s.w, 2, 16, num5(s.cur.last)); }
void DISP_NEWNO(NoSet& s) { text_at(&s.w, 3, 7, num5(s.cur.new_first)); }
void CUR_MEM_CLR(NoSet& s) { s.cur = sima::SFT_ENTRY{}; }

bool is_new(const NoSet& s) { return s.no > s.count; }

// Must follow a change of s.no, since cur would otherwise be saved under the wrong number; input
// not yet stored is lost.
void load_current(NoSet& s) {
  if (is_new(s))
    CUR_MEM_CLR(s);
  else
    sima::REP_SFT_MEM(s.no, s.cur);
}

void DSP_INP_INF(NoSet& s) {
  // Redrawing the templates wipes the old values, so a new entry needs nothing more and can return
  // early.
  text_at(&s.w, 1, 0, kRow1);
  text_at(&s.w, 2, 0, kRow2);
  text_at(&s.w, 3, 0, kRow3);
  if (is_new(s) || s.count == 0) return;
  DISP_KND_NO(s);
  DISP_STTNO(s);
  DISP_ENDNO(s);
  DISP_NEWNO(s);
}

void DSP_LST_INF(NoSet& s, int32_t place) {
  int32_t n = s.first + place - 1;
  // Each entry takes two rows: place 1 uses rows 5 and 6, place 3 rows 9 and 10.
  int32_t row = 2 * place + 3;
  if (n < 1 || n > s.count) {
    text_at(&s.w, row, 0, std::string(34, ' '));
    text_at(&s.w, row + 1, 0, std::string(34, ' '));
    return;
  }
  sima::SFT_ENTRY e;
  sima::REP_SFT_MEM(n, e);
  std::string number = std::to_string(n);
  if (number.size() == 1) number += ' ';
  text_at(&s.w, row, 0, "(" + number + ")種別(" + GET_EKND_ST(e.kind) + ")");
  text_at(&s.w, row + 1, 0,
          "   Ｎｏ(" + num5(e.first) + ")～(" + num5(e.last) + ")を(" + num5(e.new_first) + ")へ");
  hit_box(&s.w, s.list, row, 0, 33, -(200 + place));
  SET_HIT_LIST(&s.w, s.list, row + 1, 0, row + 1, 33, qor::PStr().raw(), -(200 + place));
}

void DSP_LIST_REFRESH(NoSet& s) {
  HIT_BOX_CLEAR(&s.w, s.list);
  for (int32_t i = 1; i <= 3; ++i) DSP_LST_INF(s, i);
}

void redraw_all(NoSet& s) {
  DSP_INP_INF(s);
  DSP_LIST_REFRESH(s);
  DISP_KENSUU(s);
}

// One number of width 5; true with a value in 1..99999, else the buzzer,
// the old value again and code 9.
void GET_NO0(NoSet& s, int32_t row, int32_t column, bool zero_key, int32_t& code,
             int32_t& value) {
  int32_t v = value;
  IINT(&s.w, row, column, 5, &v, &code);
  // Where zero_key is set, code 18 counts as a finished entry.
  if (zero_key && code == 18) code = 0;
  if (code != 0) return;
  if (v >= 1 && v <= 99999) {
    value = v;
    return;
  }
  BUZZER(&s.w);
  text_at(&s.w, row, column, num5(value));
  // The main loop has no case for 9, so the same field is asked again.
  code = 9;
}

void INP_CNT(NoSet& s, int32_t& code) {
  for (;;) {
    int32_t v = s.no;
    IINT(&s.w, 0, 28, 2, &v, &code);
    // Key 5 would end the main loop, so it is swallowed here and the number asked again.
    if (code == 5) continue;
    if (code != 0) {
      DISP_KENSUU(s);
      return;
    }
    // One past the count is allowed and means a new entry: with 3 entries, 4 is the highest.
    if (v < 1 || v > s.count + 1) {
      BUZZER(&s.w);
      DISP_KENSUU(s);
      continue;
    }
    if (v != s.no) {
      s.no = v;
      load_current(s);
      s.first = v;
      DSP_INP_INF(s);
      DSP_LIST_REFRESH(s);
    }
    DISP_KENSUU(s);
    return;
  }
}

void INP_EK_NO(NoSet& s, int32_t& code) {
  int32_t v = s.cur.kind;
  IINT(&s.w, 1, 7, 1, &v, &code);
  if (code == 0) {
    if (v >= 1 && v <= 3) {
      s.cur.kind = static_cast<int16_t>(v);
    } else {
      BUZZER(&s.w);
      DISP_KND_NO(s);
      code = 9;
    }
  } else if (code == 3 && s.cur.kind == 0) {
    // Without a kind there is nothing to go on to, so -6 leads to the confirmation field.
    code = -6;
  } else if (code == 5) {
    CUR_MEM_CLR(s);
    DSP_INP_INF(s);
    code = -6;
  }
}

void INP_STT_NO(NoSet& s, int32_t& code) {
  int32_t v = s.cur.first;
  GET_NO0(s, 2, 7, true, code, v);
  s.cur.first = v;
  if (code == 3) {
    // Moves on to the new number; the main loop takes -5 only if the last number is set as well.
    code = s.cur.first != 0 ? -5 : 9;
  } else if (code == 4) {
    if (s.cur.first != 0) code = -4;
  } else if (code == 5) {
    // A new entry without a last number steps back to the kind and loses both values; in other
    // cases the key is refused with 9 so that 5 does not end the screen.
    if (is_new(s) && s.cur.last == 0) {
      s.cur.first = 0;
      s.cur.kind = 0;
      DISP_STTNO(s);
      DISP_KND_NO(s);
      code = -2;
    } else {
      BUZZER(&s.w);
      DISP_STTNO(s);
      code = 9;
    }
  }
}

void INP_END_NO(NoSet& s, int32_t& code) {
  int32_t before = s.cur.last;
  int32_t v = s.cur.last;
  GET_NO0(s, 2, 16, false, code, v);
  // The range must not run backwards: first 100 with last 50 is refused and the old last number
  // returns.
  if (code == 0 && v < s.cur.first) {
    BUZZER(&s.w);
    s.cur.last = before;
    DISP_ENDNO(s);
    code = 9;
    return;
  }
  s.cur.last = v;
  if (code == 1) {
    code = -2;
  } else if (code == 3 && s.cur.last == 0) {
    code = 9;
  } else if (code == 5) {
    if (is_new(s) && s.cur.new_first == 0) {
      s.cur.last = 0;
      s.cur.first = 0;
      DISP_ENDNO(s);
      DISP_STTNO(s);
      code = -3;
    } else {
      // Makes the range a single number and lets code 0 go on to the new first number.
      s.cur.last = s.cur.first;
      DISP_ENDNO(s);
      code = 0;
    }
  }
}

void INP_TO_NO(NoSet& s, int32_t& code) {
  int32_t v = s.cur.new_first;
  GET_NO0(s, 3, 7, false, code, v);
  s.cur.new_first = v;
  if (code == 0) {
    if (is_new(s)) {
      if (s.count >= sima::kSftCapacity) {
        // the table is full: the entry is refused, not shown and dropped
        BUZZER(&s.w);
        code = 9;
        return;
      }
      int32_t n = 0;
      sima::ADD_SFT_MEM(s.cur, n);
    } else {
      sima::DEF_SFT_MEM(s.no, s.cur);
    }
    sima::GET_SFT_MEM_CNT(s.count);
    // The list shows three entries from first on; with first 1, entry 4 lies outside and becomes
    // the top one.
    if (s.no < s.first || s.no > s.first + 2) s.first = s.no;
    ++s.no;
    load_current(s);
    redraw_all(s);
    code = -2;
  } else if (code == 1) {
    code = -4;
  } else if (code == 3 && s.cur.new_first == 0) {
    code = 9;
  } else if (code == 5) {
    if (is_new(s)) {
      s.cur.new_first = 0;
      s.cur.last = 0;
      DISP_NEWNO(s);
      DISP_ENDNO(s);
      code = -4;
    } else {
      BUZZER(&s.w);
      code = 9;
    }
  }
}

bool NO_RESET_KAKUNIN() {
  CCB w{};
  CON_OPEN(&w, 22, 2);
  static const char* const colours[] = {"6666666666666666666666", "111111"};
  colour_rows(&w, colours, 2);
  text_at(&w, 0, 0, "設定情報を破棄しますか");
  text_at(&w, 1, 0, "確認：");
  BUZZER(&w);
  int32_t code = 0;
  IFUN(&w, 1, 6, &code);
  CON_CLOSE(&w);
  return code == 5 || code == 8;
}

void open_screen(NoSet& s) {
  qor::PStr t{};
  qor::pstr_set(t.raw(), "Ｎｏ付替設定");
  CON_OPEN(&s.w, 36, 13);
  DSP_TITLE(&s.w, t.raw());
  static const char* const colours[] = {
      "111111111111111111111111111122112211", "111111121111555511155551115555111111",
      "111111122222111122222111111111111111", "111111122222111111111111111111111111",
      "555544444444444444444444444444444444", "122111111222211111111111111111111144",
      "111111112222211112222211112222211144", "122111111222211111111111111111111144",
      "111111112222211112222211112222211144", "122111111222211111111111111111111144",
      "111111112222211112222211112222211144", "444444444444444444444444444444444444",
      "111111111111111122222111111111111111"};
  colour_rows(&s.w, colours, 13);
  text_at(&s.w, 0, 0, "付替Ｎｏ                   [ 1]/ 0件");
  text_at(&s.w, 1, 0, kRow1);
  text_at(&s.w, 2, 0, kRow2);
  text_at(&s.w, 3, 0, kRow3);
  text_at(&s.w, 4, 0,
          "\xF4\x4E\xF4\x4F" + repeat("\xF2\x62", 6) + "▲" + repeat("\xF2\x62", 8) + "\xF0\x40");
  for (int row = 5; row <= 10; ++row) text_at(&s.w, row, 0, std::string(34, ' ') + "\xF2\x4B");
  text_at(&s.w, 11, 0, repeat("\xF2\x62", 8) + "▼" + repeat("\xF2\x62", 8) + "\xF0\x41");
  text_at(&s.w, 12, 0, "確認：");
  GET_HITBOX_ID(&s.w, &s.fixed);
  GET_HITBOX_ID(&s.w, &s.list);
  // Codes -1 to -5 name the field to jump to, -101 to -103 pick a kind, and 10 to 14 share the
  // cases for scrolling and deleting.
  struct Box {
    int32_t row, c1, c2, code;
  } boxes[] = {{0, 28, 29, -1},    {1, 7, 7, -2},      {2, 7, 11, -3},     {2, 16, 20, -4},
               {3, 7, 11, -5},     {1, 10, 15, -101},  {1, 17, 22, -102},  {1, 24, 29, -103},
               {4, 0, 3, 14},      {4, 4, 33, 12},     {4, 34, 35, 10},    {11, 0, 33, 13},
               {11, 34, 35, 11}};
  for (const auto& b : boxes) hit_box(&s.w, s.fixed, b.row, b.c1, b.c2, b.code);
  HIT_BOX_AWAKE(&s.w, s.fixed);
  HIT_BOX_AWAKE(&s.w, s.list);
}

}  // namespace

void INP_NO_SET() {
  NoSet s;
  open_screen(s);
  sima::GET_SFT_MEM_CNT(s.count);
  // Starts on a new entry, or on the last stored one when the table is full.
  s.no = s.count < sima::kSftCapacity ? s.count + 1 : s.count;
  s.first = 1;
  CUR_MEM_CLR(s);
  if (s.no == s.count) sima::REP_SFT_MEM(s.no, s.cur);
  redraw_all(s);
  int field = 2;
  int32_t code = 0;
  do {
    int32_t shown_first = s.first;
    switch (field) {
      case 1: INP_CNT(s, code); break;
      case 2: INP_EK_NO(s, code); break;
      case 3: INP_STT_NO(s, code); break;
      case 4: INP_END_NO(s, code); break;
      case 5: INP_TO_NO(s, code); break;
      default:
        IFUN(&s.w, 12, 6, &code);
        if (code == 1) code = -2;
        break;
    }
    switch (code) {
      case 0: ++field; break;
      case 3: if (field < 6) ++field; break;
      case 1: case 2: if (field > 1) --field; break;
      case -1: field = 1; break;
      case -2: field = 2; break;
      case -3: if (s.cur.kind > 0) field = 3; break;
      case -4: if (s.cur.first != 0) field = 4; break;
      // Multiplied in 64 bits, as 99999 * 99999 is 9999800001 and does not fit in 32; the product
      // is positive when both numbers are set.
      case -5: if (int64_t{s.cur.first} * s.cur.last > 0) field = 5; break;
      case -6: field = 6; break;
      case -101: case -102: case -103:
        // Code -102 gives 102 - 100 = 2.
        s.cur.kind = static_cast<int16_t>(-code - 100);
        DISP_KND_NO(s);
        if (field == 2) field = 3;
        break;
      case 14:
        if (is_new(s)) {
          CUR_MEM_CLR(s);
        } else {
          sima::DEL_SFT_MEM(s.no);
          sima::GET_SFT_MEM_CNT(s.count);
          // s.no stays, so after the last entry was deleted it stands for a new one.
          load_current(s);
        }
        redraw_all(s);
        if (field >= 3 && field <= 5) field = 2;
        break;
      case 7:
        // A refusal turns 7 into 9, so the loop goes on and the table survives.
        if (s.count > 0 && !NO_RESET_KAKUNIN()) code = 9;
        break;
      case 12: case 10:
        if (s.count > 1) s.first -= code == 12 ? 1 : 2;
        break;
      case 13: case 11:
        if (s.first < s.count) s.first += code == 13 ? 1 : 2;
        break;
      case -201: case -202: case -203: case -204:
        // Place 2 in a list starting at entry 4: -202 gives 202 - 201 + 4 = 5.
        s.no = -code - 201 + s.first;
        load_current(s);
        DSP_INP_INF(s);
        DISP_KENSUU(s);
        break;
      default:
        break;
    }
    // This order matters for an empty table: first drops to 0 and is then raised to 1.
    if (s.first > s.count) s.first = s.count;
    if (s.first < 1) s.first = 1;
    if (s.first != shown_first) DSP_LIST_REFRESH(s);
    // the confirmation field is the last one: past it the kind comes again
    if (field > 6) field = 2;
  } while (code != 5 && code != 7 && code != 8);
  // Cancelling empties the whole table, including entries that were there when the screen opened.
  if (code == 7) sima::CLR_SFT_MEM();
  HIT_BOX_ALLKILL(&s.w);
  CON_CLOSE(&s.w);
}

}  // namespace simaxchg
