// RELSTR: a real as text of a field width and decimals, and a rotation
// angle as degrees-minutes-seconds text.
#include "congota.h"
#include "laytable.h"
#include "y4appkit/subprc.h"

extern "C" {

void RELSTR(double rel, int32_t sei, int32_t syo, int32_t knd, uint8_t* stg) {
  ZOK_RELSTR(rel, sei, syo, knd, stg);
}

void ANGSTR(double radang, uint8_t* stg) { STR_DMS(radang, 10, 2, 0, stg); }

}  // extern "C"
