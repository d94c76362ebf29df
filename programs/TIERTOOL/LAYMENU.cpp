// The edit menu of the layer editor: five operations, chosen by number or
// by a click on their row; the menu is closed while an operation runs.
#include "laymenu.h"

#include <string>

#include "cmdtmpl/consrv.h"
#include "laycopy.h"
#include "laydel.h"
#include "laymove.h"
#include "layset.h"
#include "laytable.h"
#include "qcore/text.h"
#include "tiertool.h"

namespace {

// Draws the menu, reads an item number and starts the matching operation, again and again until an
// end key. LAY_EDIT_CMDMENU drives the cycle: opening builds marks, rows and click areas, the
// number field delivers the choice, and the window is closed before the operation and opened again
// after it. The chosen number stays in M_CUR_WORK meanwhile, where GET_CUR_WORK lets the layer
// table see which operation it serves.
bool M_MENU_OPN = false;
int32_t M_CUR_WORK = 0;
// Items 1 to 5: the plain mark and the current mark, two bytes each.
uint8_t M_MENU_TBL[6][2][2] = {};

constexpr int32_t kMenuColumns = 12;
constexpr int32_t kMenuLines = 6;
constexpr int32_t kNoLine = 0;
// Column 9 lies between the brackets of the head row: four two-byte characters take columns 0 to 7
// and the opening bracket column 8.
constexpr int32_t kNoColumn = 9;

// The rows after the mark (10 bytes each) and the colours of each row.
const char* const kRows[6] = {"処理選択[ ] ", "層移動    ", "層複写    ", "層削除    ", "層登録    ",
                              "層呼出    "};
const char* const kHeadColours = "111111111211";
const char* const kItemColours = "115555551111";

CCB* ccb() { return &tiertool::cmcb.ccb; }

void set_mark(int item, int which, uint16_t code) {
  // High byte first: code 0xF0CD of item 1 is stored as F0, CD.
  M_MENU_TBL[item][which][0] = uint8_t(code >> 8);
  M_MENU_TBL[item][which][1] = uint8_t(code & 0xFF);
}

void write_mark(int32_t item) {
  const int which = item == M_CUR_WORK ? 1 : 0;
  CON_LOCATE(ccb(), item, 0);
  DSP_STRING(ccb(), 2, M_MENU_TBL[item][which]);
}

}  // namespace

extern "C" {

void MENU_WINDOW_OPEN(void) {
  CON_OPEN(ccb(), kMenuColumns, kMenuLines);
  DISP_TITLE(ccb(), qor::PStr("層編集").raw());
  for (int i = 1; i <= 5; ++i) {
    set_mark(i, 0, uint16_t(0xF0CC + i));
    set_mark(i, 1, uint16_t(0x86EA + i));
  }
  std::string text = kRows[0];
  std::string colours = kHeadColours;
  for (int i = 1; i <= 5; ++i) {
    text += "\r\n";
    text.append(reinterpret_cast<const char*>(M_MENU_TBL[i][0]), 2);
    text += kRows[i];
    colours += "\r\n";
    colours += kItemColours;
  }
  CON_LOCATE(ccb(), 0, 0);
  SET_CON_COLOR(ccb(), int32_t(colours.size()), colours.data());
  CON_LOCATE(ccb(), 0, 0);
  DSP_STRING(ccb(), int32_t(text.size()), text.data());
  int16_t id = 0;
  GET_HITBOX_ID(ccb(), &id);
  for (int i = 1; i <= 5; ++i) {
    const char digit[2] = {char('0' + i), 0};
    // Columns 2 to 7 are the six-byte operation name after the two-byte mark; item 3 passes the
    // digit "3".
    SET_HIT_LIST(ccb(), id, i, 2, i, 7, qor::PStr(digit).raw(), 0);
  }
  HIT_BOX_AWAKE(ccb(), id);
  CON_SET_PICK_OP(ccb(), 0);
  DISP_CURRENT_WORK();
  M_MENU_OPN = true;
}

void MENU_WINDOW_CLOSE(void) {
  if (!M_MENU_OPN) return;
  CON_SET_PICK_OP(ccb(), 1);
  HIT_BOX_ALLKILL(ccb());
  CON_CLOSE(ccb());
  M_MENU_OPN = false;
}

void DISP_CURRENT_WORK(void) {
  // Before the first choice the number is 0, which is kept out of the field.
  if (M_CUR_WORK != 0) DISP_INTEGER(ccb(), kNoLine, kNoColumn, 1, M_CUR_WORK);
  for (int32_t i = 1; i <= 5; ++i) write_mark(i);
}

int16_t GET_CUR_WORK(void) { return int16_t(M_CUR_WORK); }

void LAY_EDIT_CMDMENU(void) {
  M_CUR_WORK = 0;
  MENU_WINDOW_OPEN();
  int32_t rtn = 0;
  do {
    int32_t no = 0;
    GET_HALF_INT(ccb(), kNoLine, kNoColumn, 1, &no, &rtn);
    // The continue jumps to the loop test, so an end key in rtn still leaves the loop, while a
    // number out of range is asked for again.
    if (rtn != 0 || no < kWorkMove || no > kWorkLoad) continue;
    M_CUR_WORK = no;
    DISP_CURRENT_WORK();
    MENU_WINDOW_CLOSE();
    switch (no) {
      case kWorkMove: LAY_MOVE_MAIN(); break;
      case kWorkCopy: LAY_COPY_MAIN(); break;
      case kWorkDelete: LAY_DEL_MAIN(); break;
      case kWorkSave: LAY_SAVE_MAIN(); break;
      case kWorkLoad: LAY_LOAD_MAIN(); break;
      default: break;
    }
    MENU_WINDOW_OPEN();
  } while (rtn != 5 && rtn != 7 && rtn != 8);
  MENU_WINDOW_CLOSE();
}

}  // extern "C"
