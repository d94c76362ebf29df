// SYMBPICK: stand-in of the cross-section symbol pick that the levelling field-book input starts
// (platform/xstasks).
#include "xstasks/xstasks.h"

int main() { return xstasks::run_pick(); }
