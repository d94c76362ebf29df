// DRWEXPRT: the drawing write-out command, a command program on the command template.
#include "framework/framework.h"

int main() { return TASKHEAD(); }
