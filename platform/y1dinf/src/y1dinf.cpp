/*
 * Answers a positive device number unchanged and anything else as 0.
 */
#include "y1dinf/y1dinf.h"

extern "C" int32_t DevInf_GetSeleaseMID(int32_t device) { return device > 0 ? device : 0; }
