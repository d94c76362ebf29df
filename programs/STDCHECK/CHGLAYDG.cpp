// CHGLAYDG: the standard-drawing edit window "製図基準図面編集". It lists the
// drawing's standard layers, keeps colour, line width and line kind per
// layer in the setting file, and gives the current layer and those
// attributes to the elements the user picks or encloses.
#include <algorithm>

#include "clrsrv.h"
#include "dbsrv.h"
#include "framework/framework.h"
#include "inisrv.h"
#include "laybuf.h"
#include "laysrv.h"
#include "picksrv.h"
#include "qcore/text.h"
#include "selclrwd.h"
#include "stdwin.h"
#include "strsrv.h"
#include "taskwin/taskwin.h"
#include "y4_scals/y4_scals.h"
#include "y4cad_de/atrsel.h"

using stdcheck::gaiji;
using stdcheck::show;

namespace {

// The row count drives the drawing, the scrolling and the hit codes -1 to -10 of the list.
constexpr int32_t kListRows = 10;

// Hit codes and menu codes share s.code with the key codes. These negative codes start at -100, so
// they cannot meet the list rows' -1 to -10.
enum : int32_t {
  kAddLayers = -100, kUp = -101, kPageUp = -102, kDown = -103, kPageDown = -104,
  kToggleColour = -105, kColourField = -106, kColourList = -107,
  kToggleWidth = -108, kWidthField = -109, kWidthList = -110,
  kToggleKind = -111, kKindField = -112, kNextKind = -113, kElementField = -114,
  kMenuArea = -115, kMenuNext = -116, kMenuTarget = -117, kMenuMove = -118, kMenuUndo = -119,
  kViewSwitch = -120, kCheckStart = -121,
  kModeChanged = 501,  // the drafting mode changed outside the window
};

bool initialized = false;
bool window_open = false;
CCB g_ccb{};
// The hit group of the visible list rows, or -1 while the open window has none yet.
int16_t g_list_group = -1;

// Everything the dialog holds between two inputs. The members top and current are 1-based indexes
// into the layer buffer, not layer numbers. The input field runs from 1 to 4: colour, width, line
// kind, element. The member code carries the key or hit code from read_field to act. The three
// use_ flags decide whether an attribute is handed to the element input or replaced by -1.
struct State {
  int32_t top = 1, current = 1, count = 0, field = 4, code = 0;
  int32_t colour = 1, width = 1, kind = 0;
  bool use_colour = true, use_width = true, use_kind = true;
  bool note_view = false;
  bool check_requested = false;
  std::string note;
};

State s;

const std::string kTick = gaiji(0xF3A0);
const std::string kBox = "□";

void build_window() {
  const std::string border = gaiji(0xF262, 4);
  // Each text row fills 22 columns and has a colour string with one digit per column, so a
  // double-width character takes two digits. Changing a text means changing its digits as well.
  std::string texts[19], colours[19];
  texts[0] = "[CAD製図基準層追加]   ";
  colours[0] = "1555555555555555551111";
  texts[1] = border + "▲" + gaiji(0xF262, 5) + gaiji(0xF040);
  colours[1] = std::string(22, '4');
  for (int r = 2; r <= 11; ++r) {
    texts[r] = std::string(20, ' ') + gaiji(0xF24B);
    colours[r] = "5555555555555555555544";
  }
  texts[12] = border + "▼" + gaiji(0xF262, 5) + gaiji(0xF041);
  colours[12] = std::string(22, '4');
  texts[13] = "説明：" + std::string(16, ' ');
  colours[13] = "1111115555555555555555";
  texts[14] = "□色  [   ]▼         ";
  colours[14] = "4411111222155122222222";
  texts[15] = "□線幅[  ] ▼     mm  ";
  colours[15] = "4411111221155122222222";
  texts[16] = "□線種[ ]             ";
  colours[16] = "4411111211155155555522";
  texts[17] = gaiji(0xF262, 11);
  colours[17] = std::string(22, '4');
  texts[18] = "図形" + gaiji(0xF344) + "：" + std::string(10, ' ') + gaiji(0xF4D9) + gaiji(0xF4DA);
  colours[18] = "1111111111111111115555";
  OCON_OPEN(&g_ccb, 19, 22, qor::PStr("製図基準図面編集").raw());
  window_open = true;
  stdcheck::put_rows(&g_ccb, texts, colours, 19);
  // These glyphs go over the arrows that the row texts have just put at column 11, so they must
  // come after put_rows.
  const std::string drop = stdcheck::command_gaiji(16);
  show(&g_ccb, 14, 11, drop);
  show(&g_ccb, 15, 11, drop);

  int16_t id = 0;
  GET_HITBOX_ID(&g_ccb, &id);
  struct Box { int32_t row, first, last, code; };
  // Columns are inclusive: {1, 20, 21} becomes a box 21 - 20 + 1 = 2 columns wide.
  const Box boxes[] = {
      {0, 1, 17, kAddLayers},     {1, 0, 19, kUp},           {1, 20, 21, kPageUp},
      {12, 0, 19, kDown},         {12, 20, 21, kPageDown},   {14, 0, 1, kToggleColour},
      {14, 7, 9, kColourField},   {14, 11, 12, kColourList}, {15, 0, 1, kToggleWidth},
      {15, 7, 8, kWidthField},    {15, 11, 12, kWidthList},  {16, 0, 1, kToggleKind},
      {16, 7, 7, kKindField},     {16, 14, 19, kNextKind},   {18, 6, 7, kElementField},
      {13, 6, 21, kViewSwitch},   {18, 18, 21, kCheckStart},
  };
  for (const Box& b : boxes) HIT_ANY(&g_ccb, id, b.row, b.first, 1, b.last - b.first + 1, b.code);
  HIT_BOX_AWAKE(&g_ccb, id);
  // A group number left from an earlier opening must not reach HIT_BOX_KILL in the new window.
  g_list_group = -1;

  SET_POPUP_MENU(&g_ccb, qor::PStr("範囲指定").raw(), kMenuArea);
  SET_POPUP_MENU(&g_ccb, qor::PStr("次 候 補").raw(), kMenuNext);
  SET_POPUP_MENU(&g_ccb, qor::PStr("対象選択").raw(), kMenuTarget);
  SET_POPUP_MENU(&g_ccb, qor::PStr("基準外要素を補助層へ移動").raw(), kMenuMove);
  SET_POPUP_MENU(&g_ccb, qor::PStr("ＳｔｅｐＵＮＤＯ").raw(), kMenuUndo);
}

void close_window() {
  // Both the end of the dialog and CHANGELAYERFINI come here, so a second call has to do nothing.
  if (!window_open) return;
  stdcheck::PTN_CUR_SET(&g_ccb, 1);
  OCON_CLOSE(&g_ccb);
  window_open = false;
}

void show_boxes() {
  show(&g_ccb, 14, 0, s.use_colour ? kTick : kBox);
  show(&g_ccb, 15, 0, s.use_width ? kTick : kBox);
  show(&g_ccb, 16, 0, s.use_kind ? kTick : kBox);
}

void show_colour() {
  OINT(&g_ccb, 14, 7, 3, s.colour);
  COLOR_INFO info{};
  // The eight blanks stay when the colour is unknown and so wipe the previous name.
  std::string name(8, ' ');
  if (GETCOLORINFO(int16_t(s.colour), &info)) name = stdcheck::fitted(qor::to_cstr(info.name), 8);
  show(&g_ccb, 14, 14, name);
}

void show_width() {
  OINT(&g_ccb, 15, 7, 2, s.width);
  LINEWIDTH_INFO info{};
  double mm = GETLINEWIDTHINFO(int16_t(s.width), &info) ? info.width : 0.0;
  OREL(&g_ccb, 15, 14, 1, 3, mm);
}

void show_kind() {
  OINT(&g_ccb, 16, 7, 1, s.kind);
  std::string picture;
  // Each line kind owns three consecutive glyphs: kind 0 uses 1 to 3, kind 4 uses 13 to 15. Glyph
  // 16 is the drop arrow, so a sixth kind would run into it.
  for (int i = 1; i <= 3; ++i) picture += stdcheck::command_gaiji(3 * s.kind + i);
  show(&g_ccb, 16, 14, picture);
}

void show_values() {
  show_colour();
  show_width();
  show_kind();
}

void show_note() {
  // Blanking the whole field first keeps the tail of a longer, earlier note from showing.
  show(&g_ccb, 13, 6, std::string(16, ' '));
  uint8_t cut[256] = {};
  qor::PStr note(s.note);
  L_STRCUT(cut, note.raw(), 16);
  show(&g_ccb, 13, 6, qor::to_cstr(cut));
}

// The text of list row i (1..10): number, "." and name (or note).
std::string row_text(int32_t index) {
  int16_t layer = 0;
  uint8_t name[256] = {};
  // An index past the buffer gives a full blank row, which clears old text when the list is
  // scrolled near its end.
  if (!GETLAYERBUFFER(index, &layer, name)) return std::string(20, ' ');
  std::string shown = qor::to_cstr(name);
  if (s.note_view) {
    LAYER_INFO info{};
    shown = GETLAYERINFO(layer, &info) ? qor::to_cstr(info.note) : std::string();
  }
  // 3 digits, the point and 16 columns of text make exactly the 20 columns of a list row.
  return stdcheck::padded_int(layer, 3) + "." + stdcheck::fitted(shown, 16);
}

void show_row(int32_t index) {
  // With top 5, index 7 becomes visible row 3, drawn on console row 4. Indexes outside the visible
  // ten are ignored, so callers need not test for that.
  int32_t i = index - s.top + 1;
  if (i < 1 || i > kListRows) return;
  std::string text = row_text(index);
  if (index == s.current && index <= s.count)
    OMSG_ATTR(&g_ccb, i + 1, 0, qor::PStr(text).raw(), 2);
  else
    show(&g_ccb, i + 1, 0, text);
}

void show_list() {
  // The number of clickable rows depends on top and count, so the old boxes are dropped and
  // registered again with each redraw.
  if (g_list_group >= 0) HIT_BOX_KILL(&g_ccb, g_list_group);
  int16_t id = 0;
  GET_HITBOX_ID(&g_ccb, &id);
  g_list_group = id;
  for (int32_t i = 1; i <= kListRows; ++i) {
    int32_t index = s.top + i - 1;
    show_row(index);
    // Blank rows get no box, so a click cannot select a layer that is not there. The code is the
    // negative row position, not the index; act adds the scroll position.
    if (index <= s.count) HIT_ANY(&g_ccb, id, i + 1, 0, 1, 20, -i);
  }
  HIT_BOX_AWAKE(&g_ccb, id);
}

// Step 3 of a current-layer change: the stored values that are valid for
// the drawing, the row and the note.
void read_current() {
  int16_t layer = 0;
  uint8_t name[256] = {};
  // The note is cleared first so that a failed lookup shows an empty note instead of the previous
  // layer's.
  s.note.clear();
  if (GETLAYERBUFFER(s.current, &layer, name)) {
    LAYER_SETTING set{};
    if (GETSETTINGINFO(name, &set)) {
      // IS_CORRECT_COLOR and IS_CORRECT_LINWID.
      if (DB_EXIST_COLOR(DBCB, set.COLOR)) s.colour = set.COLOR;
      // A stored value that fails its test is skipped and the window keeps the value it already
      // had. The next put_current_setting then stores that value under this layer.
      if (DB_EXIST_WIDTH(DBCB, set.WIDTH)) s.width = set.WIDTH;
      if (set.LINE >= 0 && set.LINE <= 4) s.kind = set.LINE;
    }
    LAYER_INFO info{};
    // The note line shows the opposite of the list: the name while the list shows notes, the note
    // while it shows names.
    if (s.note_view)
      s.note = qor::to_cstr(name);
    else if (GETLAYERINFO(layer, &info))
      s.note = qor::to_cstr(info.note);
  }
  show_values();
  show_row(s.current);
  show_note();
}

// Settings are kept by layer name. The values in the window belong to s.current, so this must run
// before s.current moves or read_current loads other values.
void put_current_setting() {
  int16_t layer = 0;
  uint8_t name[256] = {};
  if (!GETLAYERBUFFER(s.current, &layer, name)) return;
  LAYER_SETTING set{};
  set.COLOR = int16_t(s.colour);
  set.WIDTH = int16_t(s.width);
  set.LINE = int16_t(s.kind);
  PUTSETTINGINFO(name, &set);
}

void change_current(int32_t n) {
  // The edits of the layer being left are stored while s.current still points at it.
  put_current_setting();
  int32_t old = s.current;
  s.current = 0;  // the old row written plainly
  show_row(old);
  // Scrolls only as far as needed to make n visible: with top 1, n = 12 gives top 3, so rows 3 to
  // 12 show and n is the last one.
  int32_t top = s.top;
  if (n < s.top) top = n;
  else if (n >= s.top + kListRows) top = std::max(1, n - (kListRows - 1));
  s.current = n;
  if (top != s.top) {
    s.top = top;
    show_list();
  }
  // Runs after any scroll, so that the highlighted row is drawn at its final place.
  read_current();
}

void switch_view() {
  s.note_view = !s.note_view;
  show(&g_ccb, 13, 0, s.note_view ? "名称" : "説明");
  // Stored before read_current, which reloads the values from the setting and would otherwise
  // discard edits made in the window.
  put_current_setting();
  show_list();
  read_current();
}

void add_layers() {
  // A non-zero result leaves list, selection and values as they are.
  if (ADDLAYER() != 0) return;
  POOLLAYERBUFFER();
  // The list indexes refer to the buffer just filled again, so selection and scroll return to its
  // first entry.
  s.current = 1;
  s.count = GETLAYERCOUNT();
  s.top = 1;
  show_list();
  read_current();
}

void move_outside() {
  if (ERRWND2(qor::PStr("基準外要素を補助層へ移動します。").raw())) CHANGELAYERNOOUTDATA(DBCB, 0);
}

// The field inputs; each leaves its ending key in s.code.
void take_value(int32_t value, int32_t picked_code, int32_t* shown, bool* use, void (*redisplay)()) {
  if (!*use && (value != *shown || s.code == picked_code)) {
    *use = true;
    show_boxes();
  }
  *shown = value;
  // The display function reads the State member that shown points to, so the value must be
  // assigned before this call.
  redisplay();
  // Code 0 makes act move on to the next field.
  s.code = 0;
}

// Inputs 1 to 3 edit a copy, so State changes only when the input ends with one of its two
// accepting codes. With the colour box off, ending with 200 on an unchanged value leaves it off,
// while 201 ticks it even if the value is the same.
void read_field() {
  switch (s.field) {
    case 1: {
      int32_t v = s.colour;
      INPUT_CLR_NO(&g_ccb, DBCB, 14, 7, 3, &v, &s.code);
      if (s.code == 200 || s.code == 201) take_value(v, 201, &s.colour, &s.use_colour, show_colour);
      break;
    }
    case 2: {
      int32_t v = s.width;
      INPUT_LWD_NO(&g_ccb, DBCB, 15, 7, 2, &v, &s.code);
      if (s.code == 210 || s.code == 211) take_value(v, 211, &s.width, &s.use_width, show_width);
      break;
    }
    case 3: {
      int32_t v = s.kind;
      INPUT_LKD_NO(&g_ccb, DBCB, 16, 7, 1, &v, &s.code);
      if (s.code == 220 || s.code == 221) take_value(v, 221, &s.kind, &s.use_kind, show_kind);
      break;
    }
    default: {
      int16_t layer = 0;
      uint8_t name[256] = {};
      if (GETLAYERBUFFER(s.current, &layer, name)) {
        stdcheck::INPUT_CHANGE_PRIMITIVE(&g_ccb, DBCB, 18, 8, layer, s.use_colour ? s.colour : -1,
                               s.use_width ? s.width : -1, s.use_kind ? s.kind : -1, &s.code);
      } else {
        // Nothing to change: only the window's own keys and boxes count.
        do IFUN(&g_ccb, 18, 8, &s.code);
        while (s.code == 1 || s.code == 3);
      }
      break;
    }
  }
}

// A colour or width chosen from its list: shown, and its box ticked.
void choose_from_list(bool (*wake)(uint8_t*, int32_t*), int32_t* value, bool* use, void (*redisplay)()) {
  // The dialog works on a copy; when it returns false, value, box and display stay unchanged.
  int32_t v = *value;
  if (!wake(DBCB, &v)) return;
  *value = v;
  redisplay();
  *use = true;
  show_boxes();
}

void act() {
  switch (s.code) {
    case 0:
    case 5: s.field = std::min(4, s.field + 1); break;
    case 1:
    case 2: if (s.field > 1) --s.field; break;
    case 3: if (s.field < 4) ++s.field; break;
    case kModeChanged:
      show_colour();
      show_width();
      break;
    case kUp:
      // Single steps move top only; the current layer stays selected even when it scrolls out of
      // view.
      if (s.top > 1) { --s.top; show_list(); }
      break;
    case kPageUp:
    case 12:
      // A page moves 9 of the 10 rows, so one row stays in sight: from top 1, paging down gives
      // top 10, and the former last row becomes the first.
      if (s.top > 1) { s.top = std::max(1, s.top - 9); show_list(); }
      break;
    case kDown:
      // Scrolling down stops when the last layer stands in the first row, with blank rows below
      // it.
      if (s.top < s.count) { ++s.top; show_list(); }
      break;
    case kPageDown:
    case 13:
      if (s.top < s.count) { s.top = std::min(s.count, s.top + 9); show_list(); }
      break;
    case kAddLayers: add_layers(); break;
    case kToggleColour: s.use_colour = !s.use_colour; show_boxes(); break;
    case kToggleWidth: s.use_width = !s.use_width; show_boxes(); break;
    case kToggleKind: s.use_kind = !s.use_kind; show_boxes(); break;
    case kColourField: s.field = 1; break;
    case kWidthField: s.field = 2; break;
    case kKindField: s.field = 3; break;
    case kElementField:
    case kMenuArea: s.field = 4; break;
    case kColourList: choose_from_list(WAKE_COLOR_SELECT_DIALOG, &s.colour, &s.use_colour, show_colour); break;
    case kWidthList: choose_from_list(WAKE_WIDTH_SELECT_DIALOG, &s.width, &s.use_width, show_width); break;
    case kNextKind:
      // Steps through 0 to 4 and returns from 4 to 0, the same range that read_current accepts.
      s.kind = (s.kind + 1) % 5;
      show_kind();
      s.use_kind = true;
      show_boxes();
      break;
    case kMenuNext: {
      int16_t layer = 0;
      uint8_t name[256] = {};
      if (GETLAYERBUFFER(s.current, &layer, name))
        stdcheck::INPUT_PRIMITIVE_CHANG(&g_ccb, DBCB, layer, s.use_colour ? s.colour : -1, s.use_width ? s.width : -1,
                              s.use_kind ? s.kind : -1, s.code);
      break;
    }
    case kMenuTarget: ATRSEL_INPUT(); break;
    case kMenuMove: move_outside(); break;
    case kMenuUndo: {
      bool done = false;
      // DO_STEPUNDO.
      DB_STEP_UNDO(DBCB, &done);
      break;
    }
    case kViewSwitch: switch_view(); break;
    case kCheckStart:
      // The flag tells CHANGELAYER why the dialog ended; code 8 ends the loop in DSP_DIALOG.
      s.check_requested = true;
      s.code = 8;
      break;
    default:
      // Turns a row position back into a buffer index: with top 5, code -3 gives 5 + 3 - 1 = 7.
      if (s.code <= -1 && s.code >= -kListRows) change_current(s.top - s.code - 1);
      break;
  }
}

// Runs the dialog from opening to closing. Each round takes one input in read_field, which leaves
// its result in s.code, and act carries it out. Code 7 or 8 ends the loop.
void DSP_DIALOG() {
  s = State{};
  s.count = GETLAYERCOUNT();
  build_window();
  show_boxes();
  show_list();
  // Loads the first layer's stored values before change_current, which starts by storing the
  // window's values. Without this call the State defaults would overwrite that layer's setting.
  read_current();
  change_current(1);
  while (s.code != 7 && s.code != 8) {
    // -115 comes back into the element field as its start code.
    if (s.code != kMenuArea) s.code = 0;
    read_field();
    act();
  }
  // Edits are otherwise stored only on a change of layer or view, so the last layer's values are
  // stored here.
  put_current_setting();
  close_window();
}

}  // namespace

extern "C" {

void CHANGELAYERINIT(void) {
  initialized = true;
  window_open = false;
  INITLAYERBUFFER();
  POOLLAYERBUFFER();
  LOADSETTINGINFO();
  SCAD_INIT();
  stdcheck::PICK_PRIMITIVE_INIT();
}

void CHANGELAYERFINI(void) {
  // Makes a second call, or one without CHANGELAYERINIT, do nothing.
  if (!initialized) return;
  initialized = false;
  SCAD_FINI();
  SAVESETTINGINFO();
  FINILAYERBUFFER();
  close_window();
}

int32_t CHANGELAYER(void) {
  s.check_requested = false;
  DSP_DIALOG();
  // The flag is still valid here because DSP_DIALOG resets State when it starts, not when it ends.
  return s.check_requested ? kEditCheck : kEditLeft;
}

}  // extern "C"
