// Hatching service: a hatch pattern turned into hatch lines by the hatch
// library, each line cut to the inside of the area by the boundary
// clipping, the pieces handed out one at a time. One hatching at a time:
// GrpStartHatching, GrpSetHatchingPattern, per boundary
// GrpSetHatchAreaStart / GrpSetHatchArea ... / GrpSetHatchAreaEnd, then
// GrpRepDevideHatch until false, GrpEndHatching.
#pragma once

#include <cstdint>

#include "clip_area.h"

namespace y4prmbrk {

void GrpStartHatching(int32_t v1, int32_t v2, int32_t v3, int32_t pattern);
// Records: geometry (132 bytes), line styles (222), header (42), whether
// the matrix (48 bytes: m11, m12, m21, m22, tx, ty) applies.
void GrpSetHatchingPattern(const uint8_t* geometry132, const uint8_t* styles222, const uint8_t* header42,
                           bool transformed, const uint8_t* matrix48);
void GrpSetHatchAreaStart(int32_t);
void GrpSetHatchArea(const BndRec& rec);
void GrpSetHatchAreaEnd(int32_t);
// The next piece: the hatch line's ends (through the matrix), its
// pattern-line number (from 1) and the piece as parameters t1 .. t2 along
// the line.
bool GrpRepDevideHatch(double& x1, double& y1, double& x2, double& y2, int32_t& line, double& t1, double& t2);
void GrpEndHatching(int32_t);
// Whether the pattern number given at the start lies in 0 .. 200.
bool GrpPaintModeHatching();
void GrpDrawHatching(int32_t, int32_t);
bool GrpClipHatchArea(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
bool GrpRepClipHatchArea(BndRec& rec);

}  // namespace y4prmbrk
