// SUBDLG: the per-kind correction dialogs of the correction list. Each
// shows a finding's value before the correction and edits the value after
// it (layer number and name, colour, paint colour, line kind, line width,
// text height) in the caller's copy of the finding; confirming answers
// true, cancelling false. One dialog serves every kind, laid out by kind:
// SUB_DIALOG_WAKE does the work of the six wake routines LAY_SUB_WAKE,
// COL_SUB_WAKE, PCL_SUB_WAKE, KND_SUB_WAKE, WID_SUB_WAKE and SIZ_SUB_WAKE
// (open_window is their OPN_DLG, the field loop their DSP_DLG).
#include <cstring>
#include <string>
#include <vector>

#include "dbsrv.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "selclrwd.h"
#include "stdwin.h"
#include "strsrv.h"
#include "taskwin/taskwin.h"
#include "y4_scals/y4_scals.h"

using stdcheck::fitted;
using stdcheck::show;

namespace {

// Arrives in run.code beside the key and hit box codes. Both key loops answer it by raising the
// caller's redraw_all flag and keep the dialog open.
enum : int32_t { kModeChanged = 501 };

CCB g_ccb{};
bool window_open = false;

// The state of one dialog, rebuilt at each wake. The record and redraw_all belong to the caller
// and are used only until SUB_DIALOG_WAKE returns.
struct Run {
  uint8_t* dbcb = nullptr;
  CHECK_RESULT* r = nullptr;
  STANDARD_SELECTION selection{};
  bool* redraw_all = nullptr;
  // field is the input that read_field reads next, counted from 1. code is what that input
  // answered, and the key loops decide from it where to go.
  int32_t field = 1, code = 0;
  int32_t confirm_field = 2;
  int32_t rows = 4;
  // The heights offered for choice, filled only for kResultCharSize and before the window opens,
  // because they add rows to it.
  std::vector<double> heights;
};

// Shared by the whole file: the check functions handed to input_number take just a number and
// reach the drawing through here.
Run run;

// ------------------------------------------------------------ window
struct Layout {
  const char* title;
  int32_t width;
  std::string rows[2];
  // One colour digit for each column of the row above, so each string must be as long as width. A
  // two-byte character takes two columns, which puts the first value at column 7, after three such
  // characters and a bracket.
  std::string colours[2];
};

Layout layout_of(int16_t kind) {
  switch (kind) {
    case kResultLayer:
      return {"層訂正", 34, {"変更前(   )(                    )", "変更後[   ][          ]"},
              {"1111111222112222222222222222222211", "1111111222112222222222111111111111"}};
    case kResultColor:
      return {"色訂正", 22, {"変更前(   )", "変更後[   ]▼"}, {"1111111222111122222222", "1111111222155122222222"}};
    case kResultPaintColor:
      return {"塗色訂正", 22, {"変更前(   )", "変更後[   ]"}, {"1111111222111122222222", "1111111222155122222222"}};
    case kResultLineKind:
      return {"線種訂正", 16, {"変更前( )", "変更後[ ]"}, {"1111111211222222", "1111111211555555"}};
    case kResultLineWidth:
      return {"線幅訂正", 22, {"変更前(   )       mm", "変更後[   ]▼     mm"},
              {"1111111222111122221111", "1111111222155122221111"}};
    default:
      return {"字高訂正", 24, {"変更前(     )mm", "変更後[     ]mm"},
              {"111111122222111111111111", "111111122222111111111111"}};
  }
}

std::string height_text(double v) {
  uint8_t out[256] = {};
  // Width 4 with p = 2 leaves one decimal: 2.5 becomes a blank and "2.5".
  RELTOSTR(out, v, 4, 2, ' ');
  return qor::to_cstr(out);
}

void open_window() {
  const int16_t kind = run.r->kind;
  Layout l = layout_of(kind);
  std::vector<std::string> texts{fitted(l.rows[0], l.width), fitted(l.rows[1], l.width)};
  std::vector<std::string> colours{l.colours[0], l.colours[1]};
  if (kind == kResultCharSize) {
    const int n = int(run.heights.size());
    // Four heights to a row, rounded up: five heights give (5 + 3) / 4 = 2 rows.
    for (int row = 0; row < (n + 3) / 4; ++row) {
      std::string text, colour;
      for (int k = row * 4; k < n && k < row * 4 + 4; ++k) {
        // Two blanks and four characters make a cell of six columns, matching the six colour
        // digits below. Four cells fill the width of 24, and the hit boxes count on this step.
        text += "  " + height_text(run.heights[k]);
        colour += "115555";
      }
      texts.push_back(fitted(text, l.width));
      colours.push_back(colour + std::string(l.width - colour.size(), '1'));
    }
  }
  // The character takes two columns, so half the width in characters fills the row.
  texts.push_back(stdcheck::gaiji(0xF262, l.width / 2));
  colours.push_back(std::string(l.width, '4'));
  texts.push_back(fitted("確認：", l.width));
  colours.push_back(std::string(l.width, '1'));
  // Kept because the confirm row is the last one and moves down with the height rows: rows - 1 is
  // 3 without them and 5 with five heights.
  const int32_t rows = run.rows = int32_t(texts.size());
  OCON_OPEN(&g_ccb, rows, l.width, qor::PStr(l.title).raw());
  window_open = true;
  stdcheck::put_rows(&g_ccb, texts.data(), colours.data(), rows);
  int16_t id = 0;
  GET_HITBOX_ID(&g_ccb, &id);
  // The boxes repeat the columns of layout_of and show_value, so a field that moves must be
  // changed in all three places. Their last argument is the code that the key loops receive.
  switch (kind) {
    case kResultLayer:
      HIT_ANY(&g_ccb, id, 1, 7, 1, 3, 201);
      HIT_ANY(&g_ccb, id, 1, 12, 1, 10, 202);
      HIT_ANY(&g_ccb, id, 3, 4, 1, 2, 203);
      break;
    case kResultColor:
    case kResultLineWidth:
      HIT_ANY(&g_ccb, id, 1, 7, 1, 3, 201);
      // Covers the mark after the closing bracket at column 11. Its code 202 opens the colour or
      // width list in act_value.
      HIT_ANY(&g_ccb, id, 1, 11, 1, 2, 202);
      HIT_ANY(&g_ccb, id, 3, 4, 1, 2, 203);
      break;
    case kResultPaintColor:
      HIT_ANY(&g_ccb, id, 1, 7, 1, 3, 201);
      HIT_ANY(&g_ccb, id, 3, 4, 1, 2, 203);
      break;
    case kResultLineKind:
      HIT_ANY(&g_ccb, id, 1, 7, 1, 1, 201);
      // Covers the three-character picture. A click on it steps to the next line kind.
      HIT_ANY(&g_ccb, id, 1, 10, 1, 6, 202);
      HIT_ANY(&g_ccb, id, 3, 4, 1, 2, 203);
      break;
    default:
      HIT_ANY(&g_ccb, id, 1, 7, 1, 5, 201);
      // Height k has its box on its own digits: the fifth is at row (5 + 3) / 4 + 1 = 3, column 2,
      // below the first, and answers 305.
      for (int k = 1; k <= int(run.heights.size()); ++k)
        HIT_ANY(&g_ccb, id, (k + 3) / 4 + 1, ((k - 1) % 4) * 6 + 2, 1, 4, 300 + k);
      // In this dialog 202 is the confirm row, while the other kinds use 203 for it. act_value
      // therefore tests the kind before the code.
      HIT_ANY(&g_ccb, id, rows - 1, 4, 1, 2, 202);
      break;
  }
  HIT_BOX_AWAKE(&g_ccb, id);
}

void close_window() { stdcheck::close_console(&g_ccb, &window_open); }

// ------------------------------------------------------------ values
std::string colour_name(int16_t kind, int16_t number) {
  // The colour values are fetched only because the calls deliver them with the name. The name
  // starts empty, so a call that fills nothing gives an empty text.
  uint8_t rgbf[4] = {}, name[256] = {};
  if (kind == kResultColor) DB_REP_COLORINFO2(run.dbcb, number, rgbf, name);
  else DB_REP_PAINTCOLORINFO(run.dbcb, number, rgbf, name);
  return qor::to_cstr(name);
}

double width_mm(int16_t number) {
  double mm = 0;
  DB_REP_LINEWIDTHINFO2(run.dbcb, number, &mm);
  return mm;
}

// GET_LINEKIND_NAME: the three characters of the line kind's picture.
std::string linekind_name(int32_t n) {
  // Six blanks are as wide as the three two-byte characters, so an unknown kind wipes the picture
  // shown before.
  if (n < 0 || n > 4) return std::string(6, ' ');
  std::string out;
  // Each kind owns three successive codes, counted from 1: kind 0 uses 1 to 3 and kind 4 uses 13
  // to 15.
  for (int i = 1; i <= 3; ++i) out += stdcheck::command_gaiji(3 * n + i);
  return out;
}

// The finding's value before (row 0) or after (row 1) the correction.
void show_value(int32_t row) {
  CHECK_RESULT& r = *run.r;
  const bool after = row == 1;
  switch (r.kind) {
    case kResultLayer:
      OINT(&g_ccb, row, 7, 3, after ? r.lay.dst_layer : r.lay.src_layer);
      // Shows 20 columns of the name before and 10 of the name after; the record keeps its full
      // name. The padding wipes the rest of a longer name shown earlier.
      show(&g_ccb, row, 12, fitted(qor::to_cstr(after ? r.lay.dst_name : r.lay.src_name), after ? 10 : 20));
      break;
    case kResultColor:
    case kResultPaintColor: {
      const int16_t n = after ? r.num.dst : r.num.src;
      OINT(&g_ccb, row, 7, 3, n);
      show(&g_ccb, row, 14, fitted(colour_name(r.kind, n), 8));
      break;
    }
    case kResultLineKind: {
      const int16_t n = after ? r.num.dst : r.num.src;
      OINT(&g_ccb, row, 7, 1, n);
      show(&g_ccb, row, 10, linekind_name(n));
      break;
    }
    case kResultLineWidth: {
      const int16_t n = after ? r.wid.dst : r.wid.src;
      OINT(&g_ccb, row, 7, 3, n);
      OREL(&g_ccb, row, 14, 1, 3, width_mm(n));
      break;
    }
    default: OREL(&g_ccb, row, 7, 3, 2, after ? r.siz.dst : r.siz.src); break;
  }
}

void show_destination() { show_value(1); }

// DSP_DATA
void show_data() {
  show_value(0);
  show_value(1);
}

// GET_DEST_LAYER_NAME
std::string dest_layer_name(int16_t number) {
  CHECK_RESULT other{};
  // A name that some finding already gives this destination number goes before the drawing's own
  // name, so findings sent to one layer agree on its name.
  if (RESULT_BUFF_SEKBYDESTLAYERNO(number, &other)) return qor::to_cstr(other.lay.dst_name);
  uint8_t name[256] = {};
  DB_REP_LAYERNAME(run.dbcb, number, name);
  return qor::to_cstr(name);
}

void set_dest_layer(int32_t number) {
  CHECK_RESULT& r = *run.r;
  // An unchanged number keeps the name, so one typed by hand survives passing through the number
  // field again.
  if (number == r.lay.dst_layer) return;
  r.lay.dst_layer = int16_t(number);
  std::string name = dest_layer_name(int16_t(number));
  // When no name is found for the new number, the previous destination name stays.
  if (!name.empty()) qor::pstr_set(r.lay.dst_name, name);
}

// ------------------------------------------------------------ field inputs
void input_layer_number() {
  for (;;) {
    int32_t v = run.r->lay.dst_layer;
    IINT(&g_ccb, 1, 7, 3, &v, &run.code);
    // Only Enter is held back by a number below 1. With other codes the field can be left, so a
    // cancel or a click is never blocked.
    if (run.code == 0 && v < 1) continue;
    if (run.code == 0 || run.code == 18) set_dest_layer(v);
    break;
  }
  show_destination();
}

void input_layer_name() {
  // The menu belongs to this one input and is cleared right after it. Its code 204 comes back in
  // run.code, and act_layer then opens the layer name list.
  SET_POPUP_MENU(&g_ccb, qor::PStr("製図基準層名称選択").raw(), 204);
  uint8_t text[256] = {};
  std::memcpy(text, run.r->lay.dst_name, 256);
  // The first byte is the length, so lowering it shortens the text to the 80 bytes allowed for the
  // input.
  if (text[0] > 80) text[0] = 80;
  IMSG(&g_ccb, 1, 12, 10, true, text, &run.code);
  CLR_POPUP_MENU(&g_ccb);
  // Only Enter stores the text. After any other code show_destination puts the stored name back on
  // the screen.
  if (run.code == 0) std::memcpy(run.r->lay.dst_name, text, 256);
  show_destination();
}

bool select_layer_name() {
  STANDARD_SELECTION& sel = run.selection;
  // An empty prefix in the selection falls back to "D".
  qor::PStr prefix(sel.layer_prefix[0] ? qor::to_cstr(sel.layer_prefix) : std::string("D"));
  STANDARD_LAYER_ENTRY result{};
  if (!SCAD_NAME_LIST_WAKE(qor::PStr("層名称選択").raw(), sel.kind_key1, prefix.raw(), sel.kind_key2,
                           sel.drawing_kind, qor::PStr("").raw(), 0, &result))
    return false;
  // Only the name is replaced; the destination number stays as it was.
  qor::pstr_set(run.r->lay.dst_name, qor::to_cstr(result.name));
  show_destination();
  return true;
}

// A number field read again while Enter gives a value `valid` refuses;
// the value after the input (the packed record's field is assigned by
// the caller).
int16_t input_number(int32_t digits, int16_t current, bool (*valid)(int32_t)) {
  int16_t result = current;
  for (;;) {
    // Each retry starts from the current value again, not from the refused one.
    int32_t v = current;
    IINT(&g_ccb, 1, 7, digits, &v, &run.code);
    if (run.code == 0 && !valid(v)) continue;
    if (run.code == 0 || run.code == 18) result = int16_t(v);
    break;
  }
  return result;
}

// The range is tested before the cast, since a number such as 65537 would become 1 in 16 bits and
// could pass as an existing colour. The same holds for the two checks below.
bool colour_ok(int32_t v) { return v >= -32768 && v <= 32767 && DB_EXIST_COLOR(run.dbcb, int16_t(v)); }
bool paint_ok(int32_t v) { return v >= -32768 && v <= 32767 && DB_EXIST_PAINTCOLOR(run.dbcb, int16_t(v)); }
bool width_ok(int32_t v) { return v >= -32768 && v <= 32767 && DB_EXIST_WIDTH(run.dbcb, int16_t(v)); }
bool kind_ok(int32_t v) { return v >= 0 && v <= 4; }

void input_height() {
  for (;;) {
    double v = run.r->siz.dst;
    IREL(&g_ccb, 1, 7, 3, 2, &v, &run.code);
    // Zero, negative and vanishingly small heights are asked for again, but only on Enter, so the
    // field can still be left by another key.
    if (run.code == 0 && v < 0.00001) continue;
    if (run.code == 0) run.r->siz.dst = v;
    break;
  }
  show_destination();
}

void read_field() {
  if (run.field == run.confirm_field) {
    IFUN(&g_ccb, run.rows - 1, 6, &run.code);
    return;
  }
  CHECK_RESULT& r = *run.r;
  switch (r.kind) {
    case kResultLayer:
      if (run.field == 1) input_layer_number();
      else input_layer_name();
      break;
    case kResultColor: r.num.dst = input_number(3, r.num.dst, colour_ok); break;
    case kResultPaintColor: r.num.dst = input_number(3, r.num.dst, paint_ok); break;
    case kResultLineKind: r.num.dst = input_number(1, r.num.dst, kind_ok); break;
    case kResultLineWidth: r.wid.dst = input_number(3, r.wid.dst, width_ok); break;
    default: input_height(); break;
  }
  // The layer inputs redraw their row themselves. For the other kinds this also replaces typed
  // digits that were not stored.
  if (r.kind != kResultLayer) show_destination();
}

// ------------------------------------------------------------ key loops
// The layer dialog: fields 1 number, 2 name, 3 confirm. Answers whether
// the loop is done.
bool act_layer() {
  int32_t& f = run.field;
  switch (run.code) {
    // Moves on from number to name to confirm and stays there. The loop ends only with 5 on
    // confirm, or with 7 or 8 on any field.
    case 0: if (f < 3) ++f; break;
    case 1: if (f == 3 || f == 2) f = 1; break;
    case 3: if (f == 1 || f == 2) f = 3; break;
    case 2: if (f == 2) f = 1; break;
    case 4: if (f == 1) f = 2; break;
    case 5:
      // On the first field, code 5 is turned into 7, the code that SUB_DIALOG_WAKE reports as
      // cancelled. On the name field it does nothing.
      if (f == 1) {
        run.code = 7;
        return true;
      }
      return f == 3;
    case 7:
    case 8: return true;
    case 201: f = 1; break;
    case 202: f = 2; break;
    case 203: f = 3; break;
    case 204:
      // A name picked from the list leads straight to confirm; a cancelled list leaves the cursor
      // on its field.
      if (select_layer_name()) f = 3;
      break;
    case kModeChanged:
      // On the number field the drawing's current layer becomes the destination, with its name,
      // and the cursor goes to confirm. On the other fields the finding stays as it is.
      if (f == 1) {
        set_dest_layer(DB_CUR_LAYER(run.dbcb));
        show_destination();
        f = 3;
      }
      *run.redraw_all = true;
      break;
    default: break;
  }
  return false;
}

// The other dialogs: fields 1 the value, 2 confirm.
bool act_value() {
  int32_t& f = run.field;
  CHECK_RESULT& r = *run.r;
  switch (run.code) {
    case 0:
    case 3: f = 2; break;
    case 1: f = 1; break;
    case 5:
      // As in the layer dialog, code 5 on the value cancels; on the confirm field it ends the loop
      // with the code unchanged, which counts as confirmed.
      if (f == 1) {
        run.code = 7;
        return true;
      }
      return true;
    case 7:
    case 8: return true;
    case 201: f = 1; break;
    case kModeChanged:
      // Colour names and widths in millimetres come from the drawing and are read again. Line
      // kinds and heights show nothing taken from it.
      if (r.kind != kResultLineKind && r.kind != kResultCharSize) show_data();
      *run.redraw_all = true;
      break;
    default:
      if (r.kind == kResultCharSize) {
        if (run.code == 202) f = 2;
        // Turns a hit box code into a 1-based height index: 305 gives k = 5 and heights[4]. The
        // range test drops the other codes that end up here.
        const int32_t k = run.code - 300;
        if (k >= 1 && k <= int32_t(run.heights.size())) {
          r.siz.dst = run.heights[k - 1];
          show_destination();
          f = 2;
        }
      } else if (run.code == 203) {
        f = 2;
      } else if (run.code == 202) {
        if (r.kind == kResultColor || r.kind == kResultLineWidth) {
          const bool colour = r.kind == kResultColor;
          // The list works on a 32-bit copy because the record's fields are 16 bits wide and
          // packed. The value goes back only when something was chosen.
          int32_t v = colour ? r.num.dst : r.wid.dst;
          if ((colour ? WAKE_COLOR_SELECT_DIALOG : WAKE_WIDTH_SELECT_DIALOG)(run.dbcb, &v)) {
            if (colour) r.num.dst = int16_t(v);
            else r.wid.dst = int16_t(v);
            show_destination();
            f = 2;
          }
        } else if (r.kind == kResultLineKind) {
          // Steps 0, 1, 2, 3, 4 and back to 0; a number outside that range also starts again at 0.
          r.num.dst = int16_t(r.num.dst >= 4 || r.num.dst < 0 ? 0 : r.num.dst + 1);
          show_destination();
        }
      }
      break;
  }
  return false;
}

}  // namespace

extern "C" {

void SUB_DIALOG_INIT(void) { window_open = false; }

// Closes a window left open when the command ends inside the dialog. After a normal end it does
// nothing.
void SUB_DIALOG_FINI(void) { close_window(); }

bool SUB_DIALOG_WAKE(uint8_t* dbcb, CHECK_RESULT* record, STANDARD_SELECTION selection, bool* redraw_all) {
  *redraw_all = false;
  // Other kinds answer false without opening a window. This also lets layout_of treat its default
  // case as the text height.
  if (record->kind < kResultLayer || record->kind > kResultCharSize) return false;
  run = Run{};
  run.dbcb = dbcb;
  run.r = record;
  run.selection = selection;
  run.redraw_all = redraw_all;
  run.confirm_field = record->kind == kResultLayer ? 3 : 2;
  if (record->kind == kResultCharSize) {
    // The buffer counts from 1 while the vector counts from 0, hence the k - 1 where a height is
    // picked.
    for (int16_t k = 1; k <= CHARSIZE_BUFF_CNT(); ++k) {
      double h = 0;
      CHARSIZE_BUFF_GET(k, &h);
      run.heights.push_back(h);
    }
  }
  // Needs the record and the heights in run, since they decide the rows and hit boxes.
  open_window();
  show_data();
  run.field = 1;
  for (bool done = false; !done;) {
    read_field();
    done = record->kind == kResultLayer ? act_layer() : act_value();
  }
  close_window();
  // The inputs write straight into the record, so after false it may hold edited values and the
  // caller must not take them over.
  return run.code != 7;
}

}  // extern "C"
