// The drawing's undo list read as a selection: started once per command, so
// a second reading goes on where the first stopped.
#include "cmdtmpl/db_srv.h"
#include "y4dbcal/y4dbcal.h"

namespace {

bool pop_flg = true;  // the list has not been started in this command

}  // namespace

extern "C" {

void UNDO_POP_INIT(void) { pop_flg = true; }

void UNDO_LIST_GET(uint8_t* dbcb, int32_t* pid) {
  if (pop_flg) {
    UNDO_LIST_POP_START(dbcb);
    pop_flg = false;
  }
  UNDO_LIST_POP(dbcb, pid);
}

}  // extern "C"
