// XSCNVREC: records the converter's exchange in the converter's place.
#include "qcore/usage.h"
#include "xstasks/xstasks.h"

// Answers a request for help with the usage text and exit code 0 before a channel is opened;
// otherwise serves one exchange, whose result becomes the exit code.
int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("XSCNVREC",
                                      "records the exchange of the levelling field-book converter in the "
                                      "converter's place (a test stand-in).",
                                      "Writes: the exchange to the run folder of the workspace.")))
    return 0;
  return xstasks::run_convert_recorder();
}
