// XSCALC01: stand-in of the recomputation question that the levelling field-book input starts
// (platform/xstasks).
#include "xstasks/xstasks.h"

int main() { return xstasks::run_calc(); }
