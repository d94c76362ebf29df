// XSLEVINP: the levelling field-book input, a command program of the road
// programs on the command template (MAIN runs COMMAND, then sends the end
// notice); COMMAND and CANCELAF are in command.cpp.
#include "framework/framework.h"

int main() { return TASKHEAD(); }
