// CHKDLG: the drafting-standard check dialog "製図基準チェック". In check
// mode the user chooses the items and starts the check; a check with
// findings turns the dialog to correction mode, where the counts, the
// correction lists and the repair are reached. A repair is followed by a
// check of the corrected items and of those the correction may touch.
#include "buffrep.h"
#include "framework/framework.h"
#include "gaijisrv.h"
#include "qcore/text.h"
#include "stdwin.h"
#include "taskwin/taskwin.h"
#include "y4_scals/y4_scals.h"

using stdcheck::show_colour;

namespace {

enum : int32_t { kCheckMode = 1, kRepairMode = 2 };
// The order is shared by kDefs, the flags, the screen rows and the hit codes. From kLayer on it
// also matches the finding kinds, so a new item has to fit all of them.
enum : int32_t { kPaper, kArea, kLayer, kColour, kPaint, kLineKind, kWidth, kHeight, kItems };
// Item i has its tick box at 202 + i and its correction button at 302 + i, so the boxes take 202
// to 209 and the buttons 302 to 309.
enum : int32_t { kKindBox = 201, kFirstBox = 202, kConfirmMark = 210, kPaperButton = 302, kAreaButton = 303 };

struct ItemDef {
  int32_t mask;
  const char* button;
  const char* description;
  const char* label;
};
// Indexed by the item enum, so the rows must stay in its order.
const ItemDef kDefs[kItems] = {
    {kCheckPaper, "確認", "用紙ｻｲｽﾞをチェックします", "□用紙"},
    {kCheckArea, "訂正", "図形範囲をチェックします", "□範囲"},
    {kCheckLayer, "訂正", "層名称をチェックします", "□ 層 "},
    {kCheckColor, "訂正", "ﾍﾟﾝ色をチェックします", "□ 色 "},
    {kCheckPaintColor, "訂正", "ﾍﾟｲﾝﾄ色をチェックします", "□塗色"},
    {kCheckLineKind, "訂正", "線種をチェックします", "□線種"},
    {kCheckLineWidth, "訂正", "線幅をチェックします", "□線幅"},
    {kCheckCharSize, "訂正", "文字高さをチェックします", "□字高"},
};

CCB g_ccb{};
bool window_open = false;

// Built anew at each wake. The flags mean items to check in check mode and items to correct in
// correction mode. Group a holds the boxes that are live in both modes, group b the correction
// buttons.
struct State {
  STANDARD_SELECTION selection{};
  std::string kind_name;
  bool flags[kItems] = {};
  int32_t mode = kCheckMode;
  bool first_check_done = false;
  int32_t code = 0;
  int16_t group_a = 0, group_b = 0;
};

State s;

// The finding kind (1..6) of an item from the layer item on.
int16_t kind_of(int32_t item) { return int16_t(item - kLayer + 1); }

// Paper and range have counters of their own; the others are counted by finding kind. The width
// item, 6, for example, is kind 5.
int32_t count_of(int32_t item) {
  if (item == kPaper) return RESULT_BUFF_PAPERERROR();
  if (item == kArea) return RESULT_BUFF_AREAERROR();
  return RESULT_BUFF_CNT(kind_of(item));
}

void show_flags() {
  for (int32_t i = 0; i < kItems; ++i)
    show_colour(&g_ccb, 2 + i, 0, s.flags[i] ? stdcheck::gaiji(0xF3A0) : "□", 4);
}

std::string z(const uint8_t* p) { return qor::to_cstr(p); }

void show_kind_name() { show_colour(&g_ccb, 0, 9, stdcheck::fitted(s.kind_name, 22), 5); }

// CHG_CURDATA
void read_kind_name() {
  // The name stays empty when no drawing kind is set or the lookup fails. CHECKDIALOGWAKE takes an
  // empty name as the sign that the user must choose.
  s.kind_name.clear();
  if (s.selection.drawing_kind[0] != 0) {
    SCALS_KIND_ENTRY entry{};
    if (SCAD_ZMEN_REP(z(s.selection.kind_key1).c_str(), z(s.selection.kind_key2).c_str(),
                      z(s.selection.drawing_kind).c_str(), &entry))
      s.kind_name = qor::to_cstr(entry.name);
  }
  show_kind_name();
}

bool choose_kind() {
  uint8_t chosen = 0;
  // The selection's own buffers are passed, so the chosen keys land directly in s.selection, and
  // the name then has to be read again.
  bool ok = SCAD_ZMEN_SELECT_WAKE(qor::PStr("").raw(), s.selection.kind_key1, s.selection.layer_prefix,
                                  s.selection.kind_key2, s.selection.drawing_kind, 0, &chosen);
  if (ok) read_kind_name();
  LOADTHISCOMMANDGAIJI();
  return ok;
}

void open_window() {
  std::string texts[13], colours[13];
  texts[0] = "図面種別[" + std::string(22, ' ') + "]";
  colours[0] = "11111111155555555555555555555551";
  texts[1] = texts[10] = stdcheck::gaiji(0xF262, 16);
  colours[1] = colours[10] = std::string(32, '4');
  for (int32_t i = 0; i < kItems; ++i) {
    texts[2 + i] = stdcheck::fitted(std::string(kDefs[i].label) + "：" + kDefs[i].description, 32);
    colours[2 + i] = "44" + std::string(30, '1');
  }
  texts[11] = stdcheck::fitted("チェックを開始します", 32);
  texts[12] = stdcheck::fitted("確認：", 32);
  colours[11] = colours[12] = std::string(32, '1');
  OCON_OPEN(&g_ccb, 13, 32, qor::PStr("製図基準チェック").raw());
  window_open = true;
  stdcheck::put_rows(&g_ccb, texts, colours, 13);
  GET_HITBOX_ID(&g_ccb, &s.group_a);
  HIT_ANY(&g_ccb, s.group_a, 0, 9, 1, 22, kKindBox);
  for (int32_t i = 0; i < kItems; ++i) HIT_ANY(&g_ccb, s.group_a, 2 + i, 0, 1, 2, kFirstBox + i);
  HIT_ANY(&g_ccb, s.group_a, 12, 4, 1, 2, kConfirmMark);
  HIT_BOX_AWAKE(&g_ccb, s.group_a);
  GET_HITBOX_ID(&g_ccb, &s.group_b);
  // The buttons are only registered here. change_mode wakes the group in correction mode and puts
  // it to sleep in check mode.
  for (int32_t i = 0; i < kItems; ++i) HIT_ANY(&g_ccb, s.group_b, 2 + i, 22, 1, 4, kPaperButton + i);
}

void close_window() { stdcheck::close_console(&g_ccb, &window_open); }

// CHG_MODE.
void change_mode() {
  // Both modes write columns 6 to 31 completely, so nothing of the other mode's text remains. In
  // correction mode the count goes between the parentheses at column 11 and the button between the
  // brackets at column 22, both after the frame text.
  for (int32_t i = 0; i < kItems; ++i) {
    if (s.mode == kCheckMode) {
      show_colour(&g_ccb, 2 + i, 6, "：", 1);
      show_colour(&g_ccb, 2 + i, 8, stdcheck::fitted(kDefs[i].description, 24), 1);
    } else {
      show_colour(&g_ccb, 2 + i, 6, " → (      )件 [    ]     ", 1);
      OINT2(&g_ccb, 2 + i, 11, 6, count_of(i), 2);
      show_colour(&g_ccb, 2 + i, 22, kDefs[i].button, 5);
    }
  }
  if (s.mode == kCheckMode) {
    show_colour(&g_ccb, 11, 0, stdcheck::fitted("チェックを開始します", 32), 1);
    HIT_BOX_SLEEP(&g_ccb, s.group_b);
  } else {
    show_colour(&g_ccb, 11, 0, stdcheck::fitted("データ訂正を開始します", 32), 1);
    HIT_BOX_AWAKE(&g_ccb, s.group_b);
  }
}

int32_t mask_of_flags() {
  int32_t mask = 0;
  for (int32_t i = 0; i < kItems; ++i)
    if (s.flags[i]) mask |= kDefs[i].mask;
  return mask;
}

void edit_wake(int16_t kind) {
  // Without findings of this kind there is no list to open, and the item's flag keeps its state.
  if (RESULT_BUFF_CNT(kind) <= 0) return;
  LIST_MAIN_WAKE(DBCB, s.selection, kind);
  // After the list closes, the flag follows the repair count: it goes off when the user left
  // nothing to repair. Kind 5 maps back to item 2 + 5 - 1 = 6, the width.
  s.flags[kLayer + kind - 1] = RESULT_BUFF_CNT_REP(kind) > 0;
  show_flags();
}

// EDIT_ZSIZE.
void edit_paper() {
  if (RESULT_BUFF_PAPERERROR() > 0) EDIT_PAPER_WAKE();
}

// EDIT_ZAREA.
void edit_area() {
  if (RESULT_BUFF_AREAERROR() <= 0) return;
  EDIT_AREA_WAKE();
  AREA_INFO info{};
  RESULT_BUFF_AREAINFO(&info);
  // The tick follows what was decided in the range dialog, so leaving that without applying clears
  // it.
  s.flags[kArea] = info.apply != 0;
  show_flags();
}

// Ticking an item that has findings but no repair chosen opens its correction dialog, which then
// sets the flag itself. Without findings the edit functions return at once, so in check mode the
// tick simply changes.
void toggle(int32_t item) {
  if (s.mode == kCheckMode) {
    s.flags[item] = !s.flags[item];
    if (s.flags[item] && item == kArea) {
      AREA_INFO info{};
      RESULT_BUFF_AREAINFO(&info);
      if (!info.apply) edit_area();
    } else if (s.flags[item] && item >= kLayer && RESULT_BUFF_CNT_REP(kind_of(item)) == 0) {
      edit_wake(kind_of(item));
    }
    return;
  }
  // In correction mode an item without findings cannot be ticked.
  if (count_of(item) <= 0) return;
  s.flags[item] = !s.flags[item];
  if (item == kPaper) {
    // The paper choice is also written to the result buffer; the other items keep theirs through
    // their lists or the range data.
    RESULT_BUFF_PAPERFLAG_PUT(s.flags[item] ? 1 : 0);
  } else if (item == kArea) {
    AREA_INFO info{};
    RESULT_BUFF_AREAINFO(&info);
    if (s.flags[item] && !info.apply) edit_area();
  } else if (s.flags[item] && RESULT_BUFF_CNT_REP(kind_of(item)) == 0) {
    edit_wake(kind_of(item));
  }
}

void check_start() {
  const int32_t mask = mask_of_flags();
  if (mask == 0) {
    ERRWND2(qor::PStr("チェック項目を選択してください").raw());
    return;
  }
  MSGWND(qor::PStr("図面をチェック中です").raw());
  int16_t result = RESULT_BUFF_CHECK(DBCB, s.selection, mask);
  MSGWND_CLOSE();
  // These three findings have no item in the dialog: they are reported but cannot be corrected
  // here.
  constexpr int16_t kOutside = kFoundAddedFont | kFoundCircled | kFoundParts;
  // They are reported at the first check after the dialog opens and masked out later, so that the
  // check after each repair does not repeat the message.
  if (s.first_check_done) result &= ~kOutside;
  else s.first_check_done = true;
  if (result > 0) {
    DISP_ERROR_MSG(result);
    // With these bits gone, a drawing whose only findings are of this sort counts as having none
    // and stays in check mode.
    result &= ~kOutside;
  }
  if (result == 0) {
    ERRWND2(qor::PStr("基準外データはありませんでした").raw());
    s.mode = kCheckMode;
  } else {
    s.mode = kRepairMode;
    // The ticks change their meaning from items checked to items to correct. Paper, colour, paint
    // colour and line kind are ticked when they have findings; layer, range, width and height
    // start off and are left to the user.
    for (bool& f : s.flags) f = false;
    s.flags[kPaper] = RESULT_BUFF_PAPERERROR() > 0;
    s.flags[kColour] = RESULT_BUFF_CNT(kResultColor) > 0;
    s.flags[kPaint] = RESULT_BUFF_CNT(kResultPaintColor) > 0;
    s.flags[kLineKind] = RESULT_BUFF_CNT(kResultLineKind) > 0;
    show_flags();
  }
  change_mode();
}

void repair_start() {
  const int32_t mask = mask_of_flags();
  if (mask == 0) {
    ERRWND2(qor::PStr("訂正項目を選択してください").raw());
    return;
  }
  MSGWND(qor::PStr("図面を訂正中です").raw());
  RESULT_BUFF_REPAIR(DBCB, s.selection, mask);
  MSGWND_CLOSE();
  // The range is measured against the paper size, and the accepted frame-line width depends on the
  // paper kind, so a paper repair calls for both tests again.
  if (s.flags[kPaper]) s.flags[kArea] = s.flags[kWidth] = true;
  // Colour, paint colour and line kind are judged by the element's layer, so moving elements to
  // another layer can change all three results.
  if (s.flags[kLayer]) s.flags[kColour] = s.flags[kPaint] = s.flags[kLineKind] = true;
  show_flags();
  // The flags now serve as the check mask. They were only added to since the test above, so
  // check_start cannot stop at an empty mask.
  check_start();
}

void act() {
  const int32_t c = s.code;
  if (c == kKindBox) {
    choose_kind();
  } else if (c >= kFirstBox && c < int32_t(kFirstBox) + int32_t(kItems)) {
    toggle(c - kFirstBox);
    show_flags();
  } else if (s.mode == kRepairMode && c == kPaperButton) {
    edit_paper();
  } else if (s.mode == kRepairMode && c == kAreaButton) {
    edit_area();
  } else if (s.mode == kRepairMode && c >= 304 && c <= 309) {
    // Codes 304 to 309 become the finding kinds 1 to 6.
    edit_wake(int16_t(c - 303));
  } else if (c == 5 || c == 8) {
    if (s.mode == kCheckMode) check_start();
    else repair_start();
  }
}

}  // namespace

extern "C" {

void CHECKDIALOGINIT(void) {
  window_open = false;
  EDIT_DIALOG_INIT();
}

void CHECKDIALOGFINI(void) {
  EDIT_DIALOG_FINI();
  close_window();
}

bool CHECKDIALOGWAKE(void) {
  s = State{};
  open_window();
  for (bool& f : s.flags) f = true;
  // The drawing's own selection comes first; the default is used only when the drawing gives none.
  if (!SCAD_CUR_REP(DBCB, &s.selection)) SCAD_DEF_REP(&s.selection);
  // -1 has all bits set, so every item's results are passed for clearing before the first check.
  RESULT_BUFF_CLEAR(-1);
  read_kind_name();
  show_flags();
  // The input loop runs only with a named drawing kind. If none is known and the user declines to
  // choose, the window closes at once.
  if (!s.kind_name.empty() || choose_kind()) {
    while (s.code != 7) {
      IFUN(&g_ccb, 12, 6, &s.code);
      act();
    }
  }
  close_window();
  return false;
}

}  // extern "C"
