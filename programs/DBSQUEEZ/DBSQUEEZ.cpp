// DBSQUEEZ: the compaction task. Its parent sends one 165-byte COMPACT_REQ;
// the task compacts the source drawing into the target file and sends the
// record back with the result. It ends without the command-end notice.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "squeeze.h"
#include "y4nubexd/y4nubexd.h"

extern "C" void MAIN() {
  TCB channel{};
  CTSKOPN(&channel);
  COMPACT_REQ req{};
  C_RECV(&channel, &req, int32_t(sizeof req));
  int32_t result = 1;
  SQUEEZE_FILE(req.source, req.target, req.mode, &result);
  req.result = int16_t(result);
  C_SEND(&channel, &req, int32_t(sizeof req));
}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DBSQUEEZ",
                                      "the compaction task: compacts a drawing into a target file (started "
                                      "by DRWEXPRT).",
                                      "Reads: the source drawing. Writes: the compacted target drawing.")))
    return 0;
  return TASKHEAD();
}
