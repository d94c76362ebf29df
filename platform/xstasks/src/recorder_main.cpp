// XSCNVREC: records the converter's exchange in the converter's place.
#include "xstasks/xstasks.h"

int main() { return xstasks::run_convert_recorder(); }
