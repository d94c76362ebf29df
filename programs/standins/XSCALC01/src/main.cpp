// XSCALC01: stand-in of the recomputation question that the levelling field-book input starts
// (platform/xstasks).
#include "qcore/usage.h"
#include "xstasks/xstasks.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("XSCALC01",
                                      "a stand-in of the recomputation question that the levelling "
                                      "field-book input starts.",
                                      "Reads and writes: only its task channel.")))
    return 0;
  if (nubex::refuse_bare_start("XSCALC01")) return 2;
  return xstasks::run_calc();
}
