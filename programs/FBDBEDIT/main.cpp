// FBDBEDIT: the field-book editor, a command program on the command
// template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("FBDBEDIT",
                                      "the survey field-book database editor: set-up, backsight and target "
                                      "observations on its sheet.",
                                      "Reads and writes: the field-book tables of the workspace.")))
    return 0;
  return TASKHEAD();
}
