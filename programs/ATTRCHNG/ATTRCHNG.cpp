// Main module of the attribute change: the command's start and end and the
// kind loop. The command state (last kind, mark option) is saved in FINISH
// only, which CANCELAF runs after a normal end and when the host cancels,
// so a cancelled command keeps its last kind too.
#include "attrchng.h"

#include "cmdtmpl/db_srv.h"
#include "colorpick.h"
#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
#include "display.h"
#include "dsp_utl.h"
#include "framework/framework.h"
#include "lineptn.h"
#include "target.h"
#include "y4cad_de/atrsel.h"
#include "y4cad_de/y4cad_de.h"
#include "y4dbcal/pick.h"
#include "y4nubexd/y4nubexd.h"

namespace attrchng {

CMCB cmcb{};
CMD_STATE cmd_state{};
int32_t cur_kind = 0;
int32_t next_kind = 0;
int32_t part_no = 0;
bool finish_needed = false;
bool mark_option = false;
int32_t picked_id = -1;

}  // namespace attrchng

using namespace attrchng;

namespace {

// The kind's end routine: its values into the drafting mode.
void mode_save(int32_t kind) {
  switch (kind) {
    case kKindLine: LINE_MODE_SAVE(&cmcb); break;
    case kKindString: STRING_MODE_SAVE(&cmcb); break;
    case kKindMark: MARK_MODE_SAVE(&cmcb); break;
    case kKindSymbol: SYMBOL_MODE_SAVE(&cmcb); break;
    case kKindArrow: ARROW_MODE_SAVE(&cmcb); break;
    default: break;
  }
}

}  // namespace

namespace attrchng {

void INIT(int32_t part) {
  mark_option = cmd_state.mark_option == 1;
  SCREEN_START(&cmcb, part);
  DB_PRM_READ_WRITE_INIT();
  DATA_BASE_INIT(&cmcb);
  AREA_WINDOW_INIT();
  ATRSEL_INIT();
  ATRSEL_SET_TARGET_OUT(25);
  SECOND_WINDOW_INIT();
  RABER_DRAG_INIT(cmcb.dbcb);
  UNDO_POP_INIT();
  PRMID_BUFF_HEAP_START();
  next_kind = part != 0 ? part : cmd_state.last_kind;
  cur_kind = part;
}

}  // namespace attrchng

extern "C" {

void ATTR_CHANGE_LOOP(void) {
  picked_id = -1;
  bool done = true;
  do {
    done = true;
    finish_needed = cur_kind != kKindMenu;
    SCREEN_SHOW(&cmcb, cur_kind);
    switch (cur_kind) {
      case kKindMenu:
        PRMPIC_FILL_SET2(cmcb.dbcb, 2);
        KIND_MENU_INPUT(&cmcb, &next_kind, &picked_id, &done);
        PRMPIC_FILL_SET2(cmcb.dbcb, 0);
        break;
      case kKindLine: LINE_CHANGE(&cmcb, picked_id); break;
      case kKindString: STRING_CHANGE(&cmcb, picked_id); break;
      case kKindMark: MARK_CHANGE(&cmcb, picked_id, &mark_option); break;
      case kKindSymbol: SYMBOL_CHANGE(&cmcb, picked_id); break;
      case kKindArrow: ARROW_CHANGE(&cmcb, picked_id); break;
      case kKindPaint:
        PRMPIC_FILL_SET2(cmcb.dbcb, 2);
        PAINT_CHANGE(&cmcb, picked_id);
        PRMPIC_FILL_SET2(cmcb.dbcb, 0);
        break;
      default: break;
    }
    if (!done) {
      cur_kind = next_kind;
    } else if (cur_kind != kKindMenu && part_no == 0) {
      cur_kind = kKindMenu;
      done = false;
    }
  } while (!done);
}

}  // extern "C"

namespace attrchng {

void FINISH(void) {
  if (finish_needed) mode_save(cur_kind);
  FONT_SELECT_CLOSE();
  COLORPICKFINISH();
  LINE_TYPE_WINDOW_CLOSE();
  AREA_WINDOW_FINISH();
  ATRSEL_FINISH();
  SECOND_WINDOW_FINISH();
  SCREEN_END(&cmcb);
  DISPLAYKAKUNINFINISH();
  PRMPIC_FILL_SET2(cmcb.dbcb, 0);
  RABER_DRAG_FINISH(cmcb.dbcb);
  DATA_BASE_FINISH(&cmcb);
  PRMID_BUFF_HEAP_END();
  cmd_state.mark_option = mark_option ? 1 : 0;
  cmd_state.last_kind = static_cast<int16_t>(next_kind & 0xFFFF);
  PUT_CRNT_CMDNO(kCommandNo);
  CDI_SAVE(1, &cmd_state);
}

}  // namespace attrchng

extern "C" {

void CANCELAF() { attrchng::FINISH(); }

void COMMAND() {
  COMSTEND();
  PUT_CRNT_CMDNO(kCommandNo);
  cmd_state = CMD_STATE{};
  CDI_LOAD(&cmd_state, sizeof(cmd_state));
  part_no = 0;
  REP_CMD_PARTNO(&part_no);
  attrchng::INIT(part_no);
  ATTR_CHANGE_LOOP();
  COMSTEND_DONE();
}

}  // extern "C"
