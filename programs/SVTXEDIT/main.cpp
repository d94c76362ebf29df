// SVTXEDIT: the survey text editor, a command program on the command
// template.
#include "framework/framework.h"

int main() { return TASKHEAD(); }
