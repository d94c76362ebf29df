// Y1STQD's export.
#include "y1stqd/y1stqd.h"

extern "C" const VelmarBitmap* Velmar_MakeBetaPatHBM(int32_t b) { return velmar::pattern_bitmap(b); }
