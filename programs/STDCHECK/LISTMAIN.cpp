// LISTMAIN: the correction-setting list "データ訂正設定". The findings of one
// kind, ten rows at a time; a click on a finding without a correction
// opens the kind's correction dialog, a click on one with a correction
// switches it off.
#include <algorithm>
#include <cstring>
#include <string>

#include "dbsrv.h"
#include "qcore/text.h"
#include "stdwin.h"
#include "strsrv.h"
#include "taskwin/taskwin.h"

using stdcheck::fitted;
using stdcheck::gaiji;
using stdcheck::show_colour;

namespace {

constexpr int32_t kRows = 10;
enum : int32_t { kPosition = 16, kConfirm = 201, kModeChanged = 501 };

CCB g_ccb{};
bool window_open = false;
uint8_t* g_dbcb = nullptr;
STANDARD_SELECTION g_selection{};
int16_t g_kind = 0;
// g_first is the finding in the top row, counted from 1, and g_shown_first the one last drawn
// there; a difference between them makes the main loop redraw the list.
int32_t g_first = 1, g_shown_first = 0, g_code = 0;
int16_t g_row_group = -1;

// Asked from the result buffer each time instead of being kept, so paging and drawing use the
// current count.
int32_t total() { return RESULT_BUFF_CNT(g_kind); }

const char* guidance(int16_t kind) {
  switch (kind) {
    case 1: return "層番号を変更するか、層名称を変更して下さい";
    case 2:
    case 3: return "規定の色に変更します。確認して下さい";
    case 4: return "規定の線種に変更します。確認して下さい";
    case 5: return "線幅番号を変更するか、モード設定で線幅値を変更して下さい";
    case 6: return "字高を変更して下さい";
    default: return "";
  }
}

const char* kLabels[6] = {"層  ：", "色  ：", "塗色：", "線種：", "線幅：", "字高："};

struct Frame {
  const char* set;
  const char* clear;
};
// Blank forms, indexed by kind - 1 and drawn from column 8. show_line writes its values into the
// gaps at fixed columns, so shifting a bracket here means changing the columns there as well.
const Frame kFrames[6] = {
    {"(   .                    )→(   .                    )", "(   .                    )"},
    {"(   .          )      (   )(   )(   )→    (   )(   )(   )", "(   .          )      (   )(   )(   )"},
    {"(   .          )      (   )(   )(   )→    (   )(   )(   )", "(   .          )      (   )(   )(   )"},
    {"(   .          )  (        )→(        )", "(   .          )  (        )"},
    {"(    )→(    )", "(    )"},
    {"(     )→(     )", "(     )"},
};

std::string layer_name(int16_t layer) {
  uint8_t name[256] = {};
  DB_REP_LAYERNAME(g_dbcb, layer, name);
  return qor::to_cstr(name);
}

struct ColourText {
  std::string name;
  int rgb[3];
};
ColourText colour_text(int16_t kind, int16_t number) {
  uint8_t rgbf[4] = {}, name[256] = {};
  // Line and paint colours have separate lookups, so the finding's kind must be passed along with
  // the number.
  if (kind == kResultColor) DB_REP_COLORINFO2(g_dbcb, number, rgbf, name);
  else DB_REP_PAINTCOLORINFO(g_dbcb, number, rgbf, name);
  return {qor::to_cstr(name), {rgbf[0], rgbf[1], rgbf[2]}};
}

std::string ltype_name(int16_t kind) {
  uint8_t name[256] = {};
  DB_REP_LTYPENAME(kind, name);
  return qor::to_cstr(name);
}

double width_mm(int16_t number) {
  double mm = 0;
  DB_REP_LINEWIDTHINFO2(g_dbcb, number, &mm);
  return mm;
}

std::string real_text(double v, int width, int p) {
  uint8_t out[256] = {};
  RELTOSTR(out, v, width, p, ' ');
  return qor::to_cstr(out);
}

std::string num(int32_t v, int w) { return stdcheck::padded_int(v, w); }

// DSP_ONE_LINE: one finding in list row i.
void show_line(int32_t i, const CHECK_RESULT& r) {
  // Window rows 0 and 1 hold the guidance and the upper bar, so list row 1 is window row 2.
  const int32_t row = i + 1;
  // Bit 0 of repair says that a correction is switched on; without it the destination fields are
  // not shown.
  const bool set = r.repair & 1;
  const int k = r.kind - 1;
  // Kinds 1 to 6 index the label and frame tables; others are dropped before the tables are read.
  if (k < 0 || k > 5) return;
  show_colour(&g_ccb, row, 0, set ? gaiji(0xF3A0) : "□", 2);
  show_colour(&g_ccb, row, 2, kLabels[k], 5);
  // 58 columns from column 8 end at column 65, just before the scroll column. The form goes first,
  // as the values are drawn over it.
  show_colour(&g_ccb, row, 8, fitted(set ? kFrames[k].set : kFrames[k].clear, 58), 1);
  switch (r.kind) {
    case kResultLayer:
      OINT2(&g_ccb, row, 9, 3, r.lay.src_layer, 2);
      show_colour(&g_ccb, row, 13, fitted(qor::to_cstr(r.lay.src_name), 20), 2);
      if (set) {
        OINT2(&g_ccb, row, 37, 3, r.lay.dst_layer, 2);
        show_colour(&g_ccb, row, 41, fitted(qor::to_cstr(r.lay.dst_name), 20), 2);
      }
      break;
    case kResultColor:
    case kResultPaintColor: {
      OINT2(&g_ccb, row, 9, 3, r.num.layer, 2);
      show_colour(&g_ccb, row, 13, fitted(layer_name(r.num.layer), 10), 2);
      auto put = [&](int16_t number, int32_t at) {
        ColourText c = colour_text(r.kind, number);
        show_colour(&g_ccb, row, at, fitted(c.name, 4), 2);
        // The three colour parts stand 5 columns apart, after the 4-column name. For the source at
        // column 26 they fall on 31, 36 and 41; for the destination at 47, on 52, 57 and 62.
        for (int j = 0; j < 3; ++j) OINT2(&g_ccb, row, at + 5 + 5 * j, 3, c.rgb[j], 2);
      };
      put(r.num.src, 26);
      if (set) put(r.num.dst, 47);
      break;
    }
    case kResultLineKind:
      OINT2(&g_ccb, row, 9, 3, r.num.layer, 2);
      show_colour(&g_ccb, row, 13, fitted(layer_name(r.num.layer), 10), 2);
      show_colour(&g_ccb, row, 27, fitted(ltype_name(r.num.src), 8), 2);
      if (set) show_colour(&g_ccb, row, 39, fitted(ltype_name(r.num.dst), 8), 2);
      break;
    case kResultLineWidth:
      // The finding holds width numbers; they are looked up so that the list shows millimetres.
      OREL2(&g_ccb, row, 9, 1, 3, width_mm(r.wid.src), 2);
      if (set) OREL2(&g_ccb, row, 17, 1, 3, width_mm(r.wid.dst), 2);
      break;
    case kResultCharSize:
      OREL2(&g_ccb, row, 9, 3, 2, r.siz.src, 2);
      if (set) OREL2(&g_ccb, row, 18, 3, 2, r.siz.dst, 2);
      break;
    default: break;
  }
}

// DSP_RVS_LINE: the row as one text, shown reversed while its dialog is open.
void show_reversed(int32_t i, const CHECK_RESULT& r) {
  // Builds by concatenation the same content that show_line draws field by field, because the
  // reversed row is put out by one call with one attribute. A layout change has to be made in
  // both.
  const bool set = r.repair & 1;
  const int k = r.kind - 1;
  if (k < 0 || k > 5) return;
  std::string t = std::string(set ? gaiji(0xF3A0) : "□") + kLabels[k];
  auto layer_part = [&](int16_t layer) { return "(" + num(layer, 3) + "." + fitted(layer_name(layer), 10) + ")"; };
  auto colour_part = [&](int16_t number) {
    ColourText c = colour_text(r.kind, number);
    return fitted(c.name, 4) + "(" + num(c.rgb[0], 3) + ")(" + num(c.rgb[1], 3) + ")(" + num(c.rgb[2], 3) + ")";
  };
  switch (r.kind) {
    case kResultLayer:
      t += "(" + num(r.lay.src_layer, 3) + "." + fitted(qor::to_cstr(r.lay.src_name), 20) + ")";
      if (set) t += "→(" + num(r.lay.dst_layer, 3) + "." + fitted(qor::to_cstr(r.lay.dst_name), 20) + ")";
      break;
    case kResultColor:
    case kResultPaintColor:
      t += layer_part(r.num.layer) + "  " + colour_part(r.num.src);
      if (set) t += "→" + colour_part(r.num.dst);
      break;
    case kResultLineKind:
      t += layer_part(r.num.layer) + "  (" + fitted(ltype_name(r.num.src), 8) + ")";
      if (set) t += "→(" + fitted(ltype_name(r.num.dst), 8) + ")";
      break;
    case kResultLineWidth:
      t += "(" + real_text(width_mm(r.wid.src), 4, 3) + ")";
      if (set) t += "→(" + real_text(width_mm(r.wid.dst), 4, 3) + ")";
      break;
    case kResultCharSize:
      t += "(" + real_text(r.siz.src, 5, 2) + ")";
      if (set) t += "→(" + real_text(r.siz.dst, 5, 2) + ")";
      break;
    default: break;
  }
  OMSG_ATTR(&g_ccb, i + 1, 0, qor::PStr(fitted(t, 64)).raw(), 2);
}

void show_position() { OINT2(&g_ccb, 1, 58, 3, g_first, 2); }

void show_list() {
  // The old row areas are removed before new ones are made; otherwise clicks would still hit rows
  // of the previous page.
  if (g_row_group >= 0) HIT_BOX_KILL(&g_ccb, g_row_group);
  GET_HITBOX_ID(&g_ccb, &g_row_group);
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t index = g_first + i - 1;
    // Clears the row first, so rows past the last finding end up blank.
    show_colour(&g_ccb, i + 1, 0, std::string(66, ' '), 5);
    // The lower bound matters for an empty list: a jump to the end then sets g_first to 0, and
    // index 0 would pass the upper test alone.
    if (index >= 1 && index <= total()) {
      CHECK_RESULT r{};
      RESULT_BUFF_GET(g_kind, int16_t(index), &r);
      show_line(i, r);
      // Rows report -1 to -10, which keeps them apart from the positive key codes. The main loop
      // negates the code to get the row back.
      HIT_ANY(&g_ccb, g_row_group, i + 1, 0, 1, 66, -i);
    }
  }
  show_position();
  OINT2(&g_ccb, 1, 62, 3, total(), 2);
  HIT_BOX_AWAKE(&g_ccb, g_row_group);
  g_shown_first = g_first;
}

// Findings that go to the same layer number must show the same new name, so a confirmed name is
// copied to the others.
void change_all_dest_layer_name(int16_t number, const uint8_t* name) {
  for (int32_t index = 1; index <= total(); ++index) {
    CHECK_RESULT r{};
    RESULT_BUFF_GET(g_kind, int16_t(index), &r);
    if (r.kind != kResultLayer || r.lay.dst_layer != number) continue;
    std::memcpy(r.lay.dst_name, name, 256);
    RESULT_BUFF_PUT(g_kind, int16_t(index), &r);
    // Turns a finding's index into its list row: with g_first 5, index 7 is row 3. Rows outside 1
    // to 10 are updated in the buffer without drawing.
    const int32_t i = index - g_first + 1;
    if (i >= 1 && i <= kRows) show_line(i, r);
  }
}

void change_setting(int32_t i) {
  const int32_t index = g_first + i - 1;
  CHECK_RESULT r{};
  RESULT_BUFF_GET(g_kind, int16_t(index), &r);
  if (r.repair & 1) {
    // Clears the switch alone; the destination stays in the stored finding.
    r.repair &= ~1;
    RESULT_BUFF_PUT(g_kind, int16_t(index), &r);
    show_colour(&g_ccb, i + 1, 0, std::string(66, ' '), 5);
    show_line(i, r);
    return;
  }
  show_reversed(i, r);
  bool redraw_all = false;
  // The dialog works directly on the local record r; nothing reaches the result buffer until it is
  // confirmed.
  const bool confirmed = SUB_DIALOG_WAKE(g_dbcb, &r, g_selection, &redraw_all);
  if (confirmed) {
    r.repair |= 1;
    RESULT_BUFF_PUT(g_kind, int16_t(index), &r);
  } else {
    // After a cancel, r may hold half-made edits, so the stored finding is fetched again before
    // the row is redrawn.
    RESULT_BUFF_GET(g_kind, int16_t(index), &r);
  }
  if (redraw_all) {
    // show_list reads the findings from the buffer again, so it also replaces the reversed row and
    // no single-row redraw is needed.
    show_list();
    return;
  }
  if (confirmed && r.kind == kResultLayer) change_all_dest_layer_name(r.lay.dst_layer, r.lay.dst_name);
  show_colour(&g_ccb, i + 1, 0, std::string(66, ' '), 5);
  show_line(i, r);
}

void input_page() {
  int32_t v = g_first, code = 0;
  IINT(&g_ccb, 1, 58, 3, &v, &code);
  // A number outside 1 to the total is ignored, and show_position below puts the valid one back on
  // the screen.
  if (code == 0 && v >= 1 && v <= total()) g_first = v;
  // Hands these two keys to the main loop, which then closes the list. Otherwise g_code still
  // holds kPosition and the loop goes on.
  if (code == 7 || code == 8) g_code = code;
  show_position();
}

void open_window() {
  std::string texts[14], colours[14];
  texts[0] = fitted(guidance(g_kind), 68);
  colours[0] = std::string(68, '1');
  // The pieces add up to 32 + 2 + 22 + 10 + 2 = 68 columns. This puts the position at column 58
  // and the total at 62, where show_position and show_list write them.
  texts[1] = gaiji(0xF262, 16) + "▲" + gaiji(0xF262, 11) + " [   /   ]" + gaiji(0xF040);
  colours[1] = "44444444444444444444444444444444444444444444444444444444412221222144";
  for (int r = 2; r <= 11; ++r) {
    texts[r] = std::string(66, ' ') + gaiji(0xF24B);
    // One colour digit per column; the last two belong to the scroll column.
    colours[r] = "22555555111111111111111111111111111111111111111111111111111111111144";
  }
  texts[12] = gaiji(0xF262, 16) + "▼" + gaiji(0xF262, 16) + gaiji(0xF041);
  colours[12] = std::string(68, '4');
  texts[13] = fitted("確認：", 68);
  colours[13] = "11111111111111111111111111111111111111114455555555555555555555555555";
  OCON_OPEN(&g_ccb, 14, 68, qor::PStr("データ訂正設定").raw());
  window_open = true;
  stdcheck::put_rows(&g_ccb, texts, colours, 14);
  int16_t frame = 0;
  GET_HITBOX_ID(&g_ccb, &frame);
  // The bars report 1 and 3 to move by one finding, the corner cells 12 and 13 to move by a page.
  // The position field lies in the same row but has its own area and code.
  HIT_ANY(&g_ccb, frame, 1, 0, 1, 57, 1);
  HIT_ANY(&g_ccb, frame, 1, 58, 1, 7, kPosition);
  HIT_ANY(&g_ccb, frame, 1, 66, 1, 2, 12);
  HIT_ANY(&g_ccb, frame, 12, 0, 1, 66, 3);
  HIT_ANY(&g_ccb, frame, 12, 66, 1, 2, 13);
  HIT_ANY(&g_ccb, frame, 13, 4, 1, 2, kConfirm);
  HIT_BOX_AWAKE(&g_ccb, frame);
  // An identifier kept from an earlier window must not be killed in this one, so show_list starts
  // without a group.
  g_row_group = -1;
}

void close_window() { stdcheck::close_console(&g_ccb, &window_open); }

}  // namespace

extern "C" {

void LIST_MAIN_INIT(void) {
  window_open = false;
  SUB_DIALOG_INIT();
}

void LIST_MAIN_FINI(void) {
  SUB_DIALOG_FINI();
  close_window();
}

bool LIST_MAIN_WAKE(uint8_t* dbcb, STANDARD_SELECTION selection, int32_t kind) {
  g_dbcb = dbcb;
  g_selection = selection;
  // Must be set before open_window, which picks the guidance text by it.
  g_kind = int16_t(kind);
  open_window();
  g_first = 1;
  show_list();
  // Cleared because the previous run ended with 5, 7 or 8, and the loop would stop at once on the
  // old value.
  g_code = 0;
  while (g_code != 5 && g_code != 7 && g_code != 8) {
    IFUN(&g_ccb, 13, 6, &g_code);
    const int32_t n = total();
    switch (g_code) {
      case 1: if (g_first > 1) --g_first; break;
      case 3: if (n > g_first) ++g_first; break;
      // A page moves by 9 of the 10 rows, so one finding stays in view: from 1 to 10, and back
      // from 5 to 1. Forward stops at the last finding, so with 25 findings 20 goes to 25.
      case 12: g_first = std::max(1, g_first - 9); break;
      case 13: g_first = std::min(n, g_first + 9); break;
      case 10: g_first = 1; break;
      case 11: g_first = n; break;
      case kPosition: input_page(); break;
      // Names, colours and widths are looked up in the drawing while drawing the rows, so a redraw
      // is enough to show changed settings.
      case kModeChanged: show_list(); break;
      default:
        if (g_code <= -1 && g_code >= -kRows) change_setting(-g_code);
        break;
    }
    if (g_first != g_shown_first) show_list();
  }
  close_window();
  return true;
}

}  // extern "C"
