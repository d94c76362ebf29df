// FBDBEDIT: the field-book editor, a command program on the command
// template.
#include "framework/framework.h"

int main() { return TASKHEAD(); }
