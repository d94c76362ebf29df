// EDITDLG: the paper-size dialog "用紙サイズ訂正" (the paper the repair will
// set) and the drawing-origin dialog "図面原点訂正" (the point that becomes
// the drawing's origin, with a rectangle of the paper size following the
// cursor and then standing at the chosen point).
#include "dbsrv.h"
#include "framework/framework.h"
#include "qcore/text.h"
#include "stdwin.h"
#include "taskwin/taskwin.h"

using stdcheck::fitted;

namespace {

// Both dialogs use this one console block and the window_open flag, so just one of them can be
// open at a time.
CCB g_ccb{};
bool window_open = false;
bool dragging = false;
bool rect_shown = false;

// field is 1 for the coordinates and 2 for the confirmation; second selects Y within the
// coordinates. code holds the last input result, which act_origin evaluates.
struct Origin {
  AREA_INFO info{};
  bool x_given = false, y_given = false;
  double width = 0, height = 0;
  int32_t field = 1;
  bool second = false;
  int32_t code = 0;
};

Origin o;

void open_window(const char* title, int32_t columns, const std::string* texts, const std::string* colours,
                 int rows) {
  OCON_OPEN(&g_ccb, rows, columns, qor::PStr(title).raw());
  window_open = true;
  stdcheck::put_rows(&g_ccb, texts, colours, rows);
}

void close_window() { stdcheck::close_console(&g_ccb, &window_open); }

void hide_rect() {
  if (rect_shown) VO_RECT_END(DBCB);
  rect_shown = false;
}

// The old rectangle is removed first, so repeated calls leave one on the screen, at the latest
// point.
void show_rect() {
  hide_rect();
  if (!o.info.apply) return;
  VO_RECT_START(DBCB, o.info.x, o.info.y, o.height, o.width);
  rect_shown = true;
}

// SET_PAPER_SIZE: the paper as it will be after the repair.
void set_paper_size() {
  int16_t kind = 0;
  bool landscape = false;
  DB_REP_PSIZE(DBCB, &kind, &landscape, &o.height, &o.width);
  PAPER_INFO paper{};
  RESULT_BUFF_PAPERINFO(&paper);
  // The planned size replaces the present one if the paper has an error and its correction is to
  // be applied. Otherwise the rectangle shows the drawing's current size.
  if (RESULT_BUFF_PAPERERROR() > 0 && paper.apply) {
    o.height = paper.new_height;
    o.width = paper.new_width;
  }
}

// INP_COORD
void input_coordinates() {
  DRAG_RECT_START(DBCB, o.width, o.height);
  // The flag lets EDIT_DIALOG_FINI end the drag if the command is closed while the input is still
  // waiting.
  dragging = true;
  // The input works on local copies, so an entry that ends with another code leaves the earlier
  // point in o.info.
  double x = o.info.x, y = o.info.y;
  INP_BASE_XY(&g_ccb, DBCB, 1, 4, 19, o.second, false, &x, &y, &o.code);
  DRAG_RECT_END(DBCB);
  dragging = false;
  // Codes 0 and 6 both accept the point. After 0 act_origin goes on to the confirmation, while 6
  // stays in the coordinates for another try.
  if (o.code == 0 || o.code == 6) {
    o.x_given = o.y_given = true;
    o.info.apply = 1;
    o.info.x = x;
    o.info.y = y;
    show_rect();
  }
}

// Moves between the two fields according to the last code and returns true when the dialog is to
// end.
bool act_origin() {
  const bool coords = o.field == 1;
  switch (o.code) {
    case 0:
    case 5:
      // In the coordinates these codes lead to the confirmation; given again there, they end the
      // dialog.
      if (!coords) return true;
      o.field = 2;
      break;
    case 1:
    case 2:
      if (!coords) {
        o.field = 1;
        o.second = false;
      }
      break;
    case 3:
    case 4: if (coords) o.field = 2; break;
    // Codes 201, 202 and 301 are those registered by EDIT_AREA_WAKE for the X, Y and confirmation
    // boxes. They jump straight to that place from either field.
    case 201: o.field = 1; o.second = false; break;
    case 202: o.field = 1; o.second = true; break;
    case 301: o.field = 2; break;
    case 7:
    case 8: return true;
    default: break;
  }
  return false;
}

}  // namespace

extern "C" {

// Clears the flags without closing anything, so it belongs before the first dialog;
// EDIT_DIALOG_FINI does the actual closing.
void EDIT_DIALOG_INIT(void) { window_open = dragging = rect_shown = false; }

void EDIT_DIALOG_FINI(void) {
  hide_rect();
  if (dragging) DRAG_RECT_END(DBCB);
  dragging = false;
  close_window();
}

bool EDIT_PAPER_WAKE(void) {
  const std::string texts[3] = {"用紙サイズを    に訂正します", stdcheck::gaiji(0xF262, 15), fitted("確認：", 30)};
  const std::string colours[3] = {"111111111111222211111111111111", std::string(30, '4'), std::string(30, '1')};
  open_window("用紙サイズ訂正", 30, texts, colours, 3);
  PAPER_INFO paper{};
  RESULT_BUFF_PAPERINFO(&paper);
  uint8_t name[256] = {};
  DB_REP_PNAME(paper.new_kind, name);
  // Column 12 is where the four blanks of the first text row begin, after six double-width
  // characters. The colour row marks the same four columns with 2.
  stdcheck::show(&g_ccb, 0, 12, qor::to_cstr(name));
  int16_t id = 0;
  GET_HITBOX_ID(&g_ccb, &id);
  HIT_ANY(&g_ccb, id, 2, 4, 1, 2, 201);
  HIT_BOX_AWAKE(&g_ccb, id);
  int32_t code = 0;
  do IFUN(&g_ccb, 2, 6, &code);
  while (code != 5 && code != 7 && code != 8);
  // Input repeats until code 5, 7 or 8 arrives, and 7 is the one that counts as a refusal.
  close_window();
  return code != 7;
}

bool EDIT_AREA_WAKE(void) {
  o = Origin{};
  RESULT_BUFF_AREAINFO(&o.info);
  // The size has to be known before the rectangle is first shown or dragged. It follows the reset
  // of o, which would clear it.
  set_paper_size();
  const std::string texts[4] = {
      fitted("新図面原点を指示してください", 32),
      stdcheck::gaiji(0xF392) + "X[" + std::string(12, ' ') + "]Y[" + std::string(12, ' ') + "]",
      stdcheck::gaiji(0xF262, 16), fitted("確認：", 32)};
  const std::string colours[4] = {std::string(32, '1'), "11112222222222221112222222222221",
                                  std::string(32, '4'), std::string(32, '1')};
  open_window("図面原点訂正", 32, texts, colours, 4);
  int16_t id = 0;
  GET_HITBOX_ID(&g_ccb, &id);
  HIT_ANY(&g_ccb, id, 1, 4, 1, 12, 201);
  HIT_ANY(&g_ccb, id, 1, 19, 1, 12, 202);
  HIT_ANY(&g_ccb, id, 3, 4, 1, 2, 301);
  HIT_BOX_AWAKE(&g_ccb, id);
  // A point chosen earlier is displayed again and counts as given, so the user can confirm it
  // without entering it anew.
  if (o.info.apply) {
    DIS_ABXY(&g_ccb, 1, 4, 19, o.info.x, o.info.y);
    o.x_given = o.y_given = true;
    show_rect();
  }
  o.field = 1;
  o.second = false;
  for (bool done = false; !done;) {
    if (o.field == 1) input_coordinates();
    else IFUN(&g_ccb, 3, 6, &o.code);
    done = act_origin();
  }
  hide_rect();
  // Code 7 discards the entry, and without a point there is nothing to accept. The stored origin
  // is replaced on a true answer and otherwise stays as it was.
  const bool answer = o.code != 7 && o.x_given && o.y_given;
  if (answer) RESULT_BUFF_AREAINFO_PUT(&o.info);
  close_window();
  return answer;
}

}  // extern "C"
