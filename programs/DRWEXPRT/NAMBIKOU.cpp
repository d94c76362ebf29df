// The name and remarks window of one table entry, and the automatic
// numbering of the marked entries.
#include "memo.h"
#include "names.h"

namespace drwexprt {
namespace {

// The window's state while it is open.
struct NameWindow {
  CCB ccb{};
  int32_t index = 0;
  std::string name;     // without blanks
  // Zero stands for no number yet; INP_RNO accepts 1 to 99 only.
  int32_t rno = 0;
  std::string biko;     // 60 bytes
};

void show(NameWindow& w, int32_t row, int32_t column, const std::string& text) {
  DISP_STR(&w.ccb, row, column, qor::PStr(text).raw());
}

// Padding to 8 lets a shorter name blank out the rest of a longer one.
void show_name(NameWindow& w) { show(w, 1, 5, fitted(w.name, 8)); }
void show_rno(NameWindow& w) { DISP_INTEGER(&w.ccb, 1, 19, 2, w.rno); }

void open_window(NameWindow& w, const std::string& sheet) {
  CON_OPEN(&w.ccb, 36, 5);
  AP_COLOR_START();
  for (const char* line : {"111112222222222222222222211111111111", "111112222222211111122111111111111111",
                           "111112222222222222222222222222222221", "111112222222222222222222222222222221",
                           "111111111111111111111111111111111111"}) {
    AP_COLOR_SET(qor::PStr(line).raw());
  }
  AP_COLOR_END(&w.ccb, 0);
  AP_DISP_START();
  const std::string b30(30, ' ');
  // These texts fix the field columns used elsewhere: in the second row the name fills columns 5
  // to 12 and the number columns 19 and 20.
  for (const std::string& line :
       {"名称(" + std::string(20, ' ') + ")" + std::string(10, ' '),
        "図面[" + std::string(8, ' ') + "]図番[  ]" + std::string(14, ' '), "備考[" + b30 + "]",
        "    [" + b30 + "]", "確認:" + std::string(31, ' ')}) {
    AP_DISP_SET(qor::PStr(line).raw());
  }
  AP_DISP_END(&w.ccb, 0);
  show(w, 0, 5, sheet);
  show_name(w);
  show_rno(w);
  show(w, 2, 5, w.biko.substr(0, 30));
  show(w, 3, 5, w.biko.substr(30, 30));
  int16_t id = 0;
  GET_HITBOX_ID(&w.ccb, &id);
  SET_HIT_FUNC(&w.ccb, id, 1, 5, 8, -1);
  SET_HIT_FUNC(&w.ccb, id, 1, 19, 2, -5);
  SET_HIT_FUNC(&w.ccb, id, 2, 5, 30, -2);
  SET_HIT_FUNC(&w.ccb, id, 3, 5, 30, -3);
  SET_HIT_FUNC(&w.ccb, id, 4, 5, 2, -4);
  HIT_BOX_AWAKE(&w.ccb, id);
}

// A nonzero key code goes back untouched and the typed text is dropped; w.name changes only after
// the name passes CHECK_FNAME.
int32_t INP_FNAME(NameWindow& w) {
  qor::PStr text(fitted(w.name, 8));
  int32_t code = 0;
  GET_STR(&w.ccb, 1, 5, 8, text.raw(), &code);
  if (code != 0) return code;
  std::string name;
  // Blanks go from inside the name as well as from its end, so "AB C  " becomes "ABC".
  for (char c : text.view()) {
    if (c != ' ') name += c;
  }
  if (!CHECK_FNAME(name)) {
    BUZZER(&w.ccb);
    show_name(w);
    // next_state has no case for 18, so the same field is asked again.
    return 18;
  }
  w.name = name;
  show_name(w);
  // The current number is replaced only when both checks report true; otherwise the new name keeps
  // it.
  if (DEF_FNAME_CHECK(w.index, name) && DEF_RNO_CHECK(w.index, name, w.rno)) {
    int16_t next = GET_NXT_RNO(name);
    if (next == 0) {
      DISP_ERROR(qor::PStr("この名称は登録出来ません").raw());
      w.name.clear();
      show_name(w);
    } else {
      w.rno = next;
      show_rno(w);
    }
  }
  return code;
}

// Input goes to a local value, so a refused number leaves w.rno as it was and show_rno puts the
// old one back on the screen.
int32_t INP_RNO(NameWindow& w) {
  int32_t value = w.rno, code = 0;
  GET_HALF_INT(&w.ccb, 1, 19, 2, &value, &code);
  if (code != 0) return code;
  if (value < 1 || value > 99) {
    BUZZER(&w.ccb);
    show_rno(w);
    return 18;
  }
  if (DEF_RNO_CHECK(w.index, w.name, value)) {
    DISP_ERROR(qor::PStr("同一の図番が登録されています").raw());
    show_rno(w);
    return 18;
  }
  w.rno = value;
  return code;
}

// `line` is 0 or 1 and selects both the screen row (2 or 3) and the half of the remarks, at byte 0
// or 30.
int32_t INP_BIKO(NameWindow& w, int32_t line) {
  int32_t row = 2 + line;
  qor::PStr text(w.biko.substr(30 * line, 30));
  int32_t code = 0;
  GET_STR(&w.ccb, row, 5, 30, text.raw(), &code);
  // Code 5 clears the line here instead of leaving the window: turned into 0, it stores blanks and
  // moves on to the next field.
  if (code == 5) {
    text.assign(std::string(30, ' '));
    code = 0;
  }
  if (code == 0) {
    // The new text must be exactly 30 bytes, or the other half would shift and the total would no
    // longer be 60.
    w.biko.replace(30 * line, 30, fitted(text.str(), 30));
    show(w, row, 5, w.biko.substr(30 * line, 30));
  }
  return code;
}

int32_t INP_KAKU(NameWindow& w) {
  int32_t code = 0;
  GET_FUN_KIND(&w.ccb, 4, 5, &code);
  return code;
}

// The field state after `code` answered in `state` (5 = leave).
int32_t next_state(int32_t state, int32_t code, bool named) {
  // States 0 to 4 are name, number, two remarks lines and confirmation. Codes 1 and 3 step up and
  // down by screen row: name and number share a row, so 1 goes from state 2 to 0, and 3 goes from
  // 0 to 2. Codes 4 and 2 move sideways between those two. The negative codes are those
  // open_window registers for its hit areas.
  switch (code) {
    case 0: return state + 1;
    case 5: case 7: case 8: return 5;
    case 1:
      if (state == 0) return state;
      return state == 2 ? 0 : state - 1;
    case 3:
      if (state == 4) return state;
      return state == 0 ? 2 : state + 1;
    case 4: return state == 0 && named ? 1 : state;
    case 2: return state == 1 ? 0 : state;
    case -1: case 9: return 0;
    case -2: return named ? 2 : state;
    case -3: return named ? 3 : state;
    case -4: return 4;
    case -5: return named ? 1 : state;
    default: return state;
  }
}

}  // namespace

// Edits stay in the local window state until the loop ends. The result is 0 when the entry was
// stored, 2 when code 5 or 8 left with an empty name, and 1 when code 7 left, with nothing stored.
void FNAM_AND_BIKOU_SET2(int32_t index, int32_t* result) {
  NameWindow w;
  w.index = index;
  std::string sheet;
  REP_SRC_UNAME(index, &sheet);
  REP_DST_FNAME(index, &w.name);
  REP_BKO(index, &w.biko);
  // This must precede open_window: its substr(30, 30) throws on a string shorter than 30 bytes.
  w.biko = fitted(w.biko, 60);
  REP_DST_RNO(index, &w.rno);
  if (w.rno == 0) w.rno = GET_NXT_RNO(w.name);
  open_window(w, sheet);
  // An entry that already has a name starts at the confirmation row, a nameless one at the name.
  int32_t state = w.name.empty() ? 0 : 4;
  int32_t code = 0;
  while (state != 5) {
    switch (state) {
      case 0: code = INP_FNAME(w); break;
      case 1: code = INP_RNO(w); break;
      case 2: code = INP_BIKO(w, 0); break;
      case 3: code = INP_BIKO(w, 1); break;
      default: code = INP_KAKU(w); break;
    }
    state = next_state(state, code, !w.name.empty());
  }
  if (code == 5 || code == 8) {
    if (!w.name.empty()) {
      DEF_DST_FNAME(index, w.name);
      DEF_BKO(index, w.biko);
      DEF_DST_RNO(index, w.rno);
      *result = 0;
    } else {
      *result = 2;
    }
  } else {
    *result = 1;
  }
  HIT_BOX_ALLKILL(&w.ccb);
  CON_CLOSE(&w.ccb);
}

// Vok_TO_CAD_CONVERT runs this before UWAGAKI_OK, because the same-name check passes over entries
// without a number. An entry for which GET_NXT_RNO gives 0 stays unnumbered and is not written.
void AUTO_MAKE_FNAME() {
  int32_t index = 0;
  CHKMEM_READ_START();
  while (CHKMEM_READING(&index)) {
    std::string name;
    int32_t rno = 0;
    REP_DST_FNAME(index, &name);
    REP_DST_RNO(index, &rno);
    if (!name.empty() && rno == 0) DEF_DST_RNO(index, GET_NXT_RNO(name));
  }
}

}  // namespace drwexprt
