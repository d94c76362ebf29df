// Layer copy: the marked layers, definitions and elements, to new numbers
// at a constant offset, all into one destination group.
#pragma once

#include <cstdint>

extern "C" {

void LAY_COPY_MAIN(void);
// The number of marked layers.
int16_t GET_SELECT_LAYER_COUNT(void);
// Checks a destination against the marked layers; shows the message of the
// first fault and answers false.
bool CHK_LAYNO_OK(int32_t sel_cnt, int32_t chk_layno);
// The destination window; true (and the three values written back) unless
// the user cancelled. grpnm: 256 bytes, zero-terminated.
bool LAYANDGRPINPWAKE(const char* title, int32_t* layno, int32_t* grpno, char* grpnm);

}  // extern "C"
