// One stand-in task program; its name comes from the build.
#include "calctasks/calctasks.h"
#include "qcore/usage.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage(QOR_CALCTASK_NAME,
                                      "a stand-in of an outside calculation or entity-writer task woken by "
                                      "the traverse and radial-traverse sheets.",
                                      "Reads: its answers from settings/calctasks.ini of the workspace. "
                                      "Writes: nothing.")))
    return 0;
  if (nubex::refuse_bare_start(QOR_CALCTASK_NAME)) return 2;
  return calctasks::run_task(QOR_CALCTASK_NAME);
}
