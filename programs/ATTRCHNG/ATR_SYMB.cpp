// The symbol kind (kind 4): symbol number and size of user symbols; number
// 0 with its row checked unfolds the symbols into sets instead.
#include <cstdint>
#include <vector>

#include "attr_srv.h"
#include "attrchng.h"
#include "cmdtmpl/codes.h"
#include "display.h"
#include "inp_srv.h"
#include "kind_keys.h"
#include "symbseat/symbseat.h"
#include "target.h"
#include "unfold.h"
#include "values.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4conlib/y4conlib.h"
#include "y4windca/y4windca.h"

namespace {

using namespace attrchng;

constexpr int32_t kFieldNumber = 0, kFieldSize = 1, kFieldElement = 2, kFieldEnd = 3;
constexpr int32_t kCodeNumberBox = -609, kCodeSizeBox = -610;
constexpr int32_t kNumberColumn = 11, kElementRow = 3;

int32_t g_symno = 1;
double g_size = 1.0;

void show(CMCB* cmcb) {
  DSP_VALUE_I(cmcb, g_symno, 4, kNumberColumn, 0);
  DSP_VALUE_R(cmcb, g_size, 2, 4, 9, 1);
  DSP_SET_FIGURE(cmcb, g_symno == 0 && CHECK_GET(1), 10, kElementRow);
}

// Whether the drawing's symbol sheet holds the number.
bool in_sheet(int32_t number) {
  SEAT_CURSOR cursor{};
  uint8_t name[9] = {8, '*', '*', '*', '*', '*', '*', '*', '*'};
  SYMBSEAT(&cursor, name, 0);
  uint8_t symnm[17] = {};
  double x = 0, y = 0;
  int16_t count = 0, err = 1;
  SYMBSEATFOUND(&cursor, int16_t(number), symnm, &x, &y, &count, &err);
  SYMBSEATEND(&cursor);
  return err == 0;
}

// The symbol number: typed (0, or a number of the sheet, else error 141)
// or taken from a picked user symbol.
void number_input(CMCB* cmcb, int32_t* code) {
  for (;;) {
    int32_t pid = -1, v = g_symno;
    INT_INPUT_PICK(cmcb, &v, 4, kNumberColumn, 0, 0, 9999, 2, kinds_of({19}), &pid, code);
    if (*code == cmdtmpl::kPick) {
      double size = 0;
      if (read_symbol(cmcb->dbcb, pid, &g_symno, &size)) *code = cmdtmpl::kEnter;
      return;
    }
    if (*code != cmdtmpl::kEnter) return;
    if (v > 0 && !in_sheet(v)) {
      ERROR_DISP(&cmcb->ccb, 141);
      continue;
    }
    g_symno = v;
    return;
  }
}

void apply(CMCB* cmcb) {
  if (g_symno == 0 && CHECK_GET(1))
    UNFOLD(g_size, kUnfoldSymbols, cmcb);
  else
    apply_symbol(cmcb->dbcb, picked_targets(), checked_items(), g_symno, g_size);
  PRMID_BUFF_INIT();
}

}  // namespace

extern "C" {

void SYMBOL_CHANGE(CMCB* cmcb, int32_t pid) {
  if (pid >= 0 && read_symbol(cmcb->dbcb, pid, &g_symno, &g_size)) {
    CHECK_ALL(false);
  } else {
    GET_MODE_SYMBNO(cmcb->dbcb, &g_symno);
    GET_MODE_SYMBSIZE(cmcb->dbcb, &g_size);
    CHECK_ALL(true);
  }
  SCREEN_SHOW(cmcb, kKindSymbol);
  show(cmcb);
  PRMID_BUFF_INIT();
  const KindKeys keys{kFieldElement, SYMBOL_MODE_SAVE, [&] { apply(cmcb); }, [&] { show(cmcb); }};
  int32_t cursor = kFieldElement;
  while (cursor != kFieldEnd) {
    CHECK_SHOW_ALL(cmcb);
    int32_t code = cmdtmpl::kCancel;
    switch (cursor) {
      case kFieldNumber: number_input(cmcb, &code); break;
      case kFieldSize: INP_SYSZ(cmcb, 1, 9, &g_size, &code); break;
      default: TARGET_INPUT(cmcb, kTargetSymbol, kElementRow, 8, &code); break;
    }
    switch (code) {
      case kCodeNumberBox: cursor = kFieldNumber; break;
      case kCodeSizeBox: cursor = kFieldSize; break;
      case kCodeCheckRow0:
      case kCodeCheckRow0 - 1:
        CHECK_TOGGLE(cmcb, kCodeCheckRow0 - code + 1);
        show(cmcb);
        break;
      default: common_kind_key(cmcb, code, keys, &cursor); break;
    }
  }
}

void SYMBOL_MODE_SAVE(CMCB* cmcb) {
  int32_t number = g_symno;
  if (number == 0) GET_MODE_SYMBNO(cmcb->dbcb, &number);
  PUT_MODE_SYMBNO(cmcb->dbcb, number);
  PUT_MODE_SYMBSIZE(cmcb->dbcb, g_size);
  uint8_t window[40] = {};
  MODE_DSP_REFRESH(window);
}

}  // extern "C"
