// Test task that opens the host's drawing and closes it again, so that the
// host shows the drawing in its view. Answers one byte: 1 when the drawing
// opened.
#include <cstdint>

#include "qcore/usage.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("HOSTSHOW",
                                      "a test task that opens the host's drawing and closes it again.",
                                      "Reads: the host's drawing.")))
    return 0;
  TCB tcb;
  if (CTSKOPN(&tcb) != 0) return 2;
  uint8_t dbcb[284] = {};
  uint8_t answer = 0;
  if (DB_OPEN(dbcb, "********") == 0) {
    DB_CLOSE(dbcb);
    answer = 1;
  }
  C_SEND(&tcb, &answer, 1);
  return 0;
}
