// STDCHECK, the drafting-standard command: its start, its main loop
// between the standard-drawing edit window and the check, and its end.
// The end runs once, from COMMAND or from CANCELAF when the host cancels.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
#include "dbsrv.h"
#include "framework/framework.h"
#include "gaijisrv.h"
#include "laybuf.h"
#include "qcore/terminal.h"
#include "selclrwd.h"
#include "stdwin.h"
#include "y4cad_de/atrsel.h"
#include "y4dbcal/pick.h"

namespace {

bool started = false;
// The standard layers the edit window listed when it last started (for an
// end while the check runs, when its buffer is gone).
int32_t listed = -1;

// What the end of the process says in the terminal, once the console has
// given the terminal back (a line written while the console holds it is
// drawn over).
std::string g_said;
void say_at_exit() {
  if (g_said.empty()) return;
  std::fputs(g_said.c_str(), stderr);
  std::fflush(stderr);
}

// The edit window lists only the drawing's layers of the standard and the
// colour, paint-colour and line-kind tests judge only the elements on
// them: a drawing with none gets an empty list and finds nothing there,
// which the end of the command says in the terminal.
void say_when_no_layer_is_standard() {
  const bool none_listed = (LAYERBUFFERLIVE() ? GETLAYERCOUNT() : listed) == 0;
  const bool none_checked = RESULT_BUFF_STANDARD_LAYERS() == 0;
  if (!none_listed && !none_checked) return;
  std::string text = "STDCHECK: 図面の層はどれも製図基準の層ではありません（基準の層は \"S-\" \"D-\" \"C-\" \"M-\" "
                     "と基準の層名の名前です）。";
  if (none_listed) text += "編集画面の一覧は空です。［CAD製図基準層追加］で基準の層を追加できます。";
  if (none_checked) text += "色・塗色・線種は基準の層の要素だけを検査するため、見つかりません。";
  g_said = qor::terminal_text(text) + "\n";
}

}  // namespace

extern "C" {

void COM_INIT(void) {
  // Before the first window opens the terminal, so that the line comes
  // after the terminal is given back at the process's end.
  static const bool at_exit = std::atexit(say_at_exit) == 0;
  (void)at_exit;
  g_said.clear();
  COMSTEND();
  stdcheck::DATA_BASE_INIT(DBCB);
  CHANGELAYERINIT();
  listed = GETLAYERCOUNT();
  ADDLAYERINIT();
  RABER_DRAG_INIT(DBCB);
  SECOND_WINDOW_INIT();
  ATRSEL_INIT();
  PRMPIC_FILL_SET2(DBCB, 2);
  PICSET_DIM_ON(DBCB);
  LOADTHISCOMMANDGAIJI();
  CHECKMAININIT();
  RESULT_BUFF_STANDARD_LAYERS_CLEAR();
  COLOR_WIDTH_DIALOG_INIT();
  started = true;
}

void COM_MAIN(void) {
  while (CHANGELAYER() == kEditCheck) {
    CHANGELAYERFINI();
    CHECKMAIN();
    CHANGELAYERINIT();
    listed = GETLAYERCOUNT();
  }
}

void COM_TERM(void) {
  if (!started) return;
  started = false;
  say_when_no_layer_is_standard();
  COLOR_WIDTH_DIALOG_FINI();
  CHECKMAINFINI();
  PICSET_DIM_OFF(DBCB);
  PRMPIC_FILL_SET2(DBCB, 0);
  ATRSEL_FINISH();
  SECOND_WINDOW_FINISH();
  RABER_DRAG_FINISH(DBCB);
  ADDLAYERFINI();
  CHANGELAYERFINI();
  stdcheck::DATA_BASE_FINISH(DBCB);
  COMSTEND_DONE();
}

void COMMAND() {
  COM_INIT();
  COM_MAIN();
  COM_TERM();
}

void CANCELAF() { COM_TERM(); }

}  // extern "C"

namespace stdcheck {

const std::string& end_note() { return g_said; }

}  // namespace stdcheck

extern "C" {

}  // extern "C"
