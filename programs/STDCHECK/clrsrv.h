// CLRSRV and LINSRV: colour and line-width lookups of the edit windows on
// the command's drawing.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

struct QOR_PACKED COLOR_INFO {
  int16_t number;
  uint8_t name[81];  // length-prefixed
  uint8_t rgbf[4];   // red, green, blue, flag
};
QOR_RECORD(COLOR_INFO, 87);

struct QOR_PACKED LINEWIDTH_INFO {
  int16_t number;
  double width;  // mm
};
QOR_RECORD(LINEWIDTH_INFO, 10);

// False (nothing set) when the drawing has no such colour or width number.
bool GETCOLORINFO(int16_t colour, COLOR_INFO* info);
bool GETLINEWIDTHINFO(int16_t width_no, LINEWIDTH_INFO* info);

}  // extern "C"
