// XSDRAW01: stand-in of the section list that the levelling field-book input starts
// (platform/xstasks).
#include "xstasks/xstasks.h"

int main() { return xstasks::run_list(); }
