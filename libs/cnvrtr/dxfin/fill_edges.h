// Boundary edges of a fill: an edge request (a line, or an arc by centre,
// radius and angles) turned into a record of the fill buffer.
#pragma once

#include <cstdint>

namespace cnvrtr::dxfin {

struct DxfParam {
  int16_t pkd = 0;  // 2 line, 3 arc
  double lxs = 0, lys = 0, lzs = 0, lxe = 0, lye = 0, lze = 0;  // line
  double axc = 0, ayc = 0, azc = 0;                             // arc centre
  double angs = 0, ange = 0;                                    // radians
  double ar = 0;
  int16_t adir = 1;  // 1 counter-clockwise
};

// Appends the record of one edge to the current path of the fill buffer:
// a line, a three-point arc, or a circle for an arc of a whole turn.
void DXFFILLBUUFERPUT(const DxfParam& p);

}  // namespace cnvrtr::dxfin
