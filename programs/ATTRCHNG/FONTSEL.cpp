// The font selection window.
#include "fontsel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "attrchng.h"
#include "display.h"
#include "dsp_utl.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "values.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"

namespace attrchng {
namespace {

// Runs a modal list from which the user picks a font by clicking a row or typing a number.
// FONT_SELECT fills the one shared window state, then loops on the codes that INP_STFN returns,
// and fetch and show_list keep the table and the screen in step. List positions count from 1
// throughout, with 0 meaning no entry, so each table access subtracts 1. The window closes when a
// code ends the loop, and FONT_SELECT_CLOSE can also close it from outside.
constexpr int32_t kWidth = 18, kHeight = 8, kRows = 5;
constexpr int32_t kMaxFonts = 100, kAddedLimit = 35;
constexpr int32_t kCodeAdd = -100;
constexpr int32_t kUp1 = 10, kDown1 = 11, kPageUp = 12, kPageDown = 13, kModeFont = 501;

struct Window {
  bool open = false;
  CMCB cmcb{};
  int32_t group = 0;
  std::vector<DBCAL_FONT_ENTRY> table;
  int32_t count = 0;
  // Table position shown in the top list row; lit is the position of the highlighted entry, or 0.
  int32_t first = 1;
  int32_t lit = 0;
};
Window g_win;

void line(int32_t row, const std::string& text) {
  // The cut never splits a double-byte character, and the padding overwrites whatever the row
  // showed before.
  std::string t = text.substr(0, qor::safe_cut(text, kWidth));
  t.resize(kWidth, ' ');
  CON_LOCATE(&g_win.cmcb.ccb, row, 0);
  DSP_STRING(&g_win.cmcb.ccb, kWidth, t.data());
}

void fetch(uint8_t* dbcb, int32_t kind) {
  // The table gets its full size first because the call writes entries straight into it; count
  // then says how many are valid.
  g_win.table.assign(kMaxFonts, DBCAL_FONT_ENTRY{});
  int16_t n = 0;
  DB_GETQORFONTTABLE(dbcb, int16_t(kind == 0 || kind == 1 ? kind : 2), &n, g_win.table.data());
  g_win.count = std::clamp<int32_t>(n, 0, kMaxFonts);
}

void show_list() {
  for (int32_t i = 1; i <= kRows; ++i) {
    // With first at 4, row 2 shows entry 5. Rows past the last entry are blanked, so nothing stays
    // from an earlier scroll position.
    const int32_t e = g_win.first + i - 1;
    if (e > g_win.count) {
      line(i, "");
      continue;
    }
    const DBCAL_FONT_ENTRY& f = g_win.table[size_t(e - 1)];
    char num[8];
    std::snprintf(num, sizeof num, "%3d:", f.font);
    line(i, num + font_row_name(std::string(qor::pstr_view(f.name))));
    // Colours only the name, which starts after the four columns of the number and colon; colour 0
    // clears an old highlight.
    CON_ATTR_COLOR(&g_win.cmcb.ccb, i, 4, i, 15, e == g_win.lit ? 2 : 0);
  }
}

int32_t index_of(int32_t font) {
  for (int32_t i = 1; i <= g_win.count; ++i)
    if (g_win.table[size_t(i - 1)].font == font) return i;
  return 0;
}

// The index must lie in 1 to count; callers test it first, since 0 would reach before the table.
void fill(int32_t index, int32_t* font, uint8_t* name) {
  const DBCAL_FONT_ENTRY& f = g_win.table[size_t(index - 1)];
  *font = f.font;
  qor::pstr_set(name, qor::pstr_view(f.name), 80);
}

void add_font(uint8_t* dbcb, int32_t kind) {
  if (g_win.count >= kAddedLimit) {
    error_box("追加フォント登録は最大30件です。これ以上登録できません。");
    return;
  }
  uint8_t first[256] = {}, second[256] = {};
  if (!CALLGETFNT(first, second)) return;
  const std::string chosen(qor::pstr_view(first));
  const std::string short_name = chosen.substr(0, qor::safe_cut(chosen, 18));
  const std::string long_name = chosen.substr(0, qor::safe_cut(chosen, 54));
  if (long_name == "ＭＳ ゴシック" || long_name == "ＭＳ 明朝") {
    error_box("既に登録されているフォントです。");
    return;
  }
  const int16_t n = DB_PUTQORFONTINFOMATION(dbcb, short_name.c_str(), long_name.c_str());
  // The table still holds the state before the registration, so a number found in it belongs to a
  // font that was already listed.
  if (index_of(n) != 0) {
    error_box("既に登録されているフォントです。");
    return;
  }
  // Reading the table again brings in the new font; the scroll position and highlight stay as they
  // were.
  fetch(dbcb, kind);
  show_list();
}

void close_window() {
  // The open flag makes a second close harmless, as when FONT_SELECT_CLOSE is called after the
  // loop has already closed the window.
  if (!g_win.open) return;
  HIT_BOX_ALLKILL(&g_win.cmcb.ccb);
  CON_CLOSE(&g_win.cmcb.ccb);
  g_win.open = false;
}

}  // namespace

std::string font_row_name(const std::string& name) {
  std::string t = name.substr(0, std::min<size_t>(name.size(), 16));
  const size_t whole = qor::safe_cut(name, 16);
  // A name with 15 single-byte characters followed by a double-byte one has its lead byte at index
  // 15; safe_cut gives 15 and that half character becomes a blank.
  if (whole < t.size()) t[whole] = ' ';
  t.resize(16, ' ');
  return t;
}

}  // namespace attrchng

extern "C" {

void FONT_SELECT(int32_t* code, uint8_t* name, int32_t* font, int32_t font_kind, uint8_t* dbcb) {
  using namespace attrchng;
  Window& w = g_win;
  // Drops the table, scroll position and highlight of an earlier call.
  w = Window{};
  std::memcpy(w.cmcb.dbcb, dbcb, kDbcalDbcbSize);
  CON_OPEN(&w.cmcb.ccb, kWidth, kHeight);
  w.open = true;
  const char* title = font_kind == 0 ? "標準ﾌｫﾝﾄ選択" : font_kind == 1 ? "拡張ﾌｫﾝﾄ選択" : "フォント選択";
  const qor::PStr t(title);
  DSP_TITLE(&w.cmcb.ccb, t.raw());
  int16_t group = 0;
  GET_HITBOX_ID(&w.cmcb.ccb, &group);
  w.group = group;
  CCB* ccb = &w.cmcb.ccb;
  HIT_ANY(ccb, w.group, 0, 0, 1, 16, kUp1);
  HIT_ANY(ccb, w.group, 0, 16, 1, 2, kPageUp);
  // List rows report negative codes, -1 to -5, which keeps them apart from the positive function
  // and scroll codes.
  for (int32_t i = 1; i <= kRows; ++i) HIT_ANY(ccb, w.group, i, 4, 1, 12, -i);
  HIT_ANY(ccb, w.group, 6, 0, 1, 16, kDown1);
  HIT_ANY(ccb, w.group, 6, 16, 1, 2, kPageDown);
  HIT_BOX_AWAKE(ccb, w.group);
  line(0, "        ▲");
  line(6, "        ▼");
  line(7, "フォント番号[   ] ");
  fetch(dbcb, font_kind);
  w.lit = index_of(*font);
  show_list();
  DSP_VALUE_I(&w.cmcb, *font, 3, 13, 7);
  name[0] = 0;
  for (;;) {
    int32_t number = *font;
    if (font_kind == 1) {
      const qor::PStr add("フォント追加");
      SET_POP(ccb, add.raw(), kCodeAdd);
    }
    INP_STFN(&w.cmcb, 7, 13, font_kind, &number, code);
    if (font_kind == 1) CLR_POPUP_MENU(ccb);
    // A click on row 2 gives -2; with first at 4 that lights entry 5. The code then becomes 8, so
    // a click is accepted like the confirm key.
    if (*code < 0 && *code >= -kRows) {
      w.lit = w.first - *code - 1;
      *code = 8;
    }
    switch (*code) {
      case 0: {
        // A usable number that is not in the list is still returned, but the name is left as it
        // was.
        const int32_t i = index_of(number);
        if (i != 0) {
          w.lit = i;
          fill(i, font, name);
        } else {
          *font = number;
        }
        break;
      }
      case 5:
      case 8:
        // Confirming without a valid highlighted entry ends with code 7 and leaves font and name
        // alone.
        if (w.lit >= 1 && w.lit <= w.count) {
          fill(w.lit, font, name);
          *code = 0;
        } else {
          *code = 7;
        }
        break;
      case kUp1: w.first = std::max(1, w.first - 1); show_list(); break;
      case kDown1: w.first = std::min(std::max(1, w.count), w.first + 1); show_list(); break;
      // Paging moves 4 of the 5 rows, so one entry stays in view. The lower limit is 1 and the
      // upper one the last entry, or 1 for an empty list.
      case kPageUp: w.first = std::max(1, w.first - 4); show_list(); break;
      case kPageDown: w.first = std::min(std::max(1, w.count), w.first + 4); show_list(); break;
      case kModeFont:
        if (font_kind == 0 || font_kind == 1) {
          int32_t m = 0;
          if (font_kind == 0)
            GET_MODE_FONT(dbcb, &m);
          else
            GET_MODE_EXFONT(dbcb, &m);
          DSP_VALUE_I(&w.cmcb, m, 3, 13, 7);
          w.lit = index_of(m);
          show_list();
          *font = m;
          // Code stays 501 here, so the loop goes on with the mode's font as the new default.
          if (w.lit) fill(w.lit, font, name);
        }
        break;
      case kCodeAdd:
        if (font_kind == 1) add_font(dbcb, font_kind);
        break;
      default: break;
    }
    // Scrolling, the mode font and adding a font keep the window open; 0, 1 to 4 and 7 end it.
    if (*code == 0 || (*code >= 1 && *code <= 4) || *code == 7) break;
  }
  close_window();
}

void FONT_SELECT_CLOSE(void) { attrchng::close_window(); }

}  // extern "C"
