// SIMAXCHG: the SIMA exchange command, on the command template.
#include "framework/framework.h"

int main() { return TASKHEAD(); }
