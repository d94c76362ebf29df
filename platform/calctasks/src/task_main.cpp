// One stand-in task program; its name comes from the build.
#include "calctasks/calctasks.h"

int main() { return calctasks::run_task(QOR_CALCTASK_NAME); }
