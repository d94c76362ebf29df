// SYMBPICK: stand-in of the cross-section symbol pick that the levelling field-book input starts
// (platform/xstasks).
#include "qcore/usage.h"
#include "xstasks/xstasks.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SYMBPICK",
                                      "a stand-in of the cross-section symbol pick that the levelling "
                                      "field-book input starts.",
                                      "Reads: the symbol code file. Writes: nothing.")))
    return 0;
  if (nubex::refuse_bare_start("SYMBPICK")) return 2;
  return xstasks::run_pick();
}
