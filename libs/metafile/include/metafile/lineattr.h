// LINEATTR, the line attribute record the callers of the styled drawing
// operations fill: a 12-byte width part and the 45-byte line-type part of
// the primitive record.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace metafile {

struct QOR_PACKED LINEATTR {
  double widthReal;   // line width in mm
  int32_t widthPixel; // line width in pixels (not read)
  int16_t lno;        // line-type number, 0 solid
  uint8_t segcnt;     // dash segments in use, 0 to 10
  float segs[10];     // dash, gap, dash, ... in 0.01 mm
  int16_t namNo;      // line-type name number (not read)
};
QOR_RECORD(LINEATTR, 57);
QOR_OFFSET(LINEATTR, lno, 12);
QOR_OFFSET(LINEATTR, segcnt, 14);
QOR_OFFSET(LINEATTR, segs, 15);
QOR_OFFSET(LINEATTR, namNo, 55);

}  // namespace metafile
