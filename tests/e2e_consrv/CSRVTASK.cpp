// Test task of the console field services: opens the host's drawing, keeps
// it as the library's drawing, reads a number of 1 to 10 with GET_INT_SP
// (typed, or picked from a text of the drawing) and answers the starter
// with "INT <status> <value>\n".
#include <cstdint>
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/consrv.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CSRVTASK",
                                      "a test task of the console field services.",
                                      "Reads: the host's drawing and the console. Writes: nothing.")))
    return 0;
  TCB tcb;
  const bool linked = CTSKOPN(&tcb) == 0;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  const bool drawing = DB_OPEN(dbcb, "********") == 0;
  SET_DBCB(dbcb);

  CCB con{};
  CON_OPEN(&con, 24, 2);
  DSP_MSG_INT();
  DSP_MSG_SET(qor::PStr("番号（1-10）").raw());
  DSP_MSG_SET(qor::PStr("文字を指示できます").raw());
  DSP_MSG_STT(&con, 0);
  DSP_CLR_INT();
  DSP_CLR_SET(qor::PStr("444444444444").raw());
  DSP_CLR_STT(&con, 0);
  int32_t value = 1, status = 0;
  GET_INT_SP(&con, 0, 14, 4, 1, 10, &value, &status);

  char text[64];
  std::snprintf(text, sizeof text, "INT %d %d\n", status, value);
  const std::string answer = text;
  if (linked) C_SEND(&tcb, answer.data(), static_cast<int32_t>(answer.size()));
  CON_CLOSE(&con);
  if (drawing) DB_CLOSE(dbcb);
  return 0;
}
