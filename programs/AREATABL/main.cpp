// AREATABL started by its parent task.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("AREATABL",
                                      "the area-computation tables and their sheet layout in the drawing.",
                                      "Reads: the drawing, the area-table types and the calculation "
                                      "conditions. Writes: the table elements into the drawing.")))
    return 0;
  return TASKHEAD();
}
