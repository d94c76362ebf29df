// The sheet's help window on the input modes, and the input-field table.
#include <string>

#include "consrv.h"
#include "patsrv.h"
#include "qcore/text.h"
#include "sheet.h"

namespace fbdbedit {
namespace {

// Lets the user choose an input mode from a modal help window, and moves the cursor through the
// input fields that SheetState's table opens. DSP_HELP draws its rows, makes the mode names
// clickable and waits for a choice or a closing key. The field functions share the table, which
// INPTBL_INIT must fill before INPTBL_SUCC or INPTBL_PRED can find open fields.
constexpr int32_t kHelpColumns = 46, kHelpRows = 15;

std::string padded(std::string s) {
  s.resize(qor::safe_cut(s, kHelpColumns));
  s.resize(kHelpColumns, ' ');
  return s;
}

}  // namespace

// Returns true and sets *mode only when a mode was picked; on any other way out *mode keeps its
// value.
bool DSP_HELP(int32_t* mode) {
  CON_LOCATE(&SHEET().ccb, 0, kColumns);
  CCB help{};
  CON_OPEN(&help, -kHelpColumns, kHelpRows);
  const qor::PStr title("HELP");
  DSP_TITLE(&help, title.raw());
  const std::string rows[kHelpRows] = {
      "後視点と器械点の入力を省略させることができます",
      "",
      pat_msg(16) + "  一つ前の入力された器械点と後視",
      "                点を再度表示します",
      pat_msg(17) + "  器械点を後視点とし、視準点を器",
      "                械点とします",
      pat_msg(15) + "  必ず器械点と後視点を入力しなけ",
      "                ればなりません",
      "",
      pat_msg(14) + "の場合は、コンピュータが上の３つ",
      "のモードを自動で判断し切り替えます",
      "",
      pat_msg(18) + "の場合は、後視点と器械点の情報は",
      "次のツール等で参照するまで未定義です",
      "確認して下さい"};
  const std::string names = std::string(14, '5') + std::string(kHelpColumns - 14, '1');
  DSP_CLR_INT();
  DSP_MSG_INT();
  for (int32_t r = 0; r < kHelpRows; ++r) {
    std::string c(kHelpColumns, '1');
    // These rows begin with a mode name, whose 14 cells get their own colour. They must stay the
    // same as hit_rows below, or the clickable cells and the coloured ones part.
    if (r == 2 || r == 4 || r == 6 || r == 9 || r == 12) c = names;
    if (r == 8) c = std::string(kHelpColumns, '4');
    const qor::PStr cp(c), tp(padded(rows[r]));
    DSP_CLR_SET(cp.raw());
    DSP_MSG_SET(tp.raw());
  }
  DSP_CLR_STT(&help, 0);
  DSP_MSG_STT(&help, 0);
  int16_t group = 0;
  GET_HITBOX_ID(&help, &group);
  int32_t id = group;
  STT_HIT_FUNC2(&help, &id);
  const int32_t hit_rows[5] = {2, 4, 6, 9, 12};
  // Paired by index with hit_rows, so the order follows the names in the text, not the numeric
  // order of the codes.
  const int32_t codes[5] = {kModeSame, kModeAdvance, kModeFull, kModeAuto, kModeFromData};
  for (int32_t k = 0; k < 5; ++k) SET_HIT_FUNC2(&help, id, hit_rows[k], 0, 14, codes[k]);
  END_HIT_FUNC2(&help);
  HIT_BOX_AWAKE(&help, id);
  bool chosen = false;
  for (;;) {
    int32_t key = 0;
    GET_FUN_SP(&help, 14, 15, &key);
    // A pick arrives as its mode code. Keys that are neither a mode nor one of the four closing
    // keys are ignored and the wait goes on.
    if (key <= kModeAuto && key >= kModeFromData) {
      *mode = key;
      chosen = true;
      break;
    }
    if (key == 0 || key == 5 || key == 7 || key == 8) break;
  }
  CON_CLOSE(&help);
  return chosen;
}

// ---------------------------------------------------- input-field table

namespace {

// The last field the cursor can reach: the third row only with three rows.
int32_t last_field() { return SHEET().display_mode == kThreeRows ? kScale : kSite; }

// Field codes run downwards from -4001, which is table entry 0; -4012 is entry 11, and codes
// outside that range are refused.
bool takes_input(int32_t field) {
  const int32_t k = -field - 4000;
  return k >= 1 && k <= 12 && SHEET().table[size_t(k - 1)];
}

}  // namespace

void INPTBL_INIT() { INPTBL_REP(&SHEET().table); }

void INPTBL_CHNG(int32_t /*field*/) {
  INPTBL_EDI(&SHEET().table);
  INPTBL_REP(&SHEET().table);
}

// The next field has the next lower code. Past the last field it wraps to kInstrument and stops
// there even if the table closes it, so the search ends when no field is open.
void INPTBL_SUCC(int32_t* field) {
  int32_t f = *field;
  for (int guard = 0; guard < 12; ++guard) {
    f = f - 1 < last_field() ? kInstrument : f - 1;
    if (f == kInstrument || takes_input(f)) break;
  }
  *field = f;
}

// Goes back by raising the code and does not wrap: at kInstrument the field stays, and with no
// open field before it the search ends there.
void INPTBL_PRED(int32_t* field) {
  int32_t f = *field;
  while (f < kInstrument) {
    ++f;
    if (takes_input(f)) break;
  }
  *field = f;
}

}  // namespace fbdbedit
