// RADTRV3D: the three-dimensional radial traverse, a command program on the
// command template TOOL_AP (start COMMAND, cancel and end CANCELAF).
#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/usage.h"
#include "radtrv3d.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/operations.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Links the operation, element and sheet databases, runs TOOL_AP and releases them again in
// CANCELAF. Two flags carry the state from COMMAND to CANCELAF, so that only what was begun is
// undone.
bool g_linked = false;
bool g_cancel_forbidden = false;

}  // namespace

extern "C" {

void COMMAND() {
  g_linked = false;
  Vok_START();
  SET_DBCB(DBCB);
  // Set before the link calls, so an end during them still reaches the unlinking.
  g_linked = true;
  OPRC_LNK(&PROGRAM_OCB);
  SET_OCB(&PROGRAM_OCB);
  CLR_UNDO_OPRC();
  EFADB_LNK(EDB);
  SET_EDB(EDB);
  int32_t id = -1;
  g_cancel_forbidden = false;
  // Only in state 2 is there an operation id to pass on, and cancelling is blocked; otherwise the
  // id stays -1.
  if (OPRC_SENSE(PROGRAM_OCB.raw) == 2) {
    id = GET_NOW_OPRC_ID(PROGRAM_OCB.raw);
    CANCEL_FORBIT();
    g_cancel_forbidden = true;
  }
  SDBM_LNK(SDBM);
  SET_SDBM(SDBM);
  SET_SORM(2);
  SET_EORZ(102);
  TOOL_AP(id);
}

void CANCELAF() {
  if (g_linked) {
    PUT_MBD_INIT_NAME();
    UNLOCK_INPUT_ONLY();
    SDBM_UNLNK(SDBM);
    EFADB_UNLNK(EDB);
    OPRC_UNLNK(&PROGRAM_OCB);
    DEL_OCB(&PROGRAM_OCB);
    g_linked = false;
  }
  // Kept apart from the link flag and cleared afterwards, so a second call does not allow
  // cancelling twice.
  if (g_cancel_forbidden) CANCEL_ALLOW();
  g_cancel_forbidden = false;
  Vok_END();
}

}  // extern "C"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("RADTRV3D",
                                      "the three-dimensional radial traverse tool.",
                                      "Reads: the observations and the drawing. Writes: the new points.")))
    return 0;
  return TASKHEAD();
}
