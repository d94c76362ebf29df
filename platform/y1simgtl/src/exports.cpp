// Y1SIMGTL's export.
#include "y1simgtl/y1simgtl.h"

extern "C" const VelmarBitmap* Velmar_MakeBetaPatHBM(int32_t b, int32_t) { return velmar::pattern_bitmap(b); }
