// LAYEXIST: whether a layer has an entry in the layer catalogue.
#include "laybuff.h"

extern "C" bool LAY_EXIST(int32_t layno) { return LAYNO_TO_LAYCOUNT(layno) != -1; }
