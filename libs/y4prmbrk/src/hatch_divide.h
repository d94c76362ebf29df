// Hatch division without a device: a hatched area is turned into hatch
// line pieces. The forwarding operations hand the pattern and the boundary
// to the hatching service (hatching.h); the boundary clipping cuts each
// hatch line into its pieces inside the area (clip_area.h).
#pragma once

#include <cstdint>

namespace y4prmbrk {

// Starts a hatching with the 132-byte geometry record, the 222-byte
// line-style record, the 42-byte header record, whether a transformation
// is in force and the 48-byte transformation (m11, m12, m21, m22, tx, ty).
void OSG_DEVIDE_HATCH_START(const uint8_t* geometry132, const uint8_t* styles222, const uint8_t* header42,
                            bool transformed, const uint8_t* matrix48);
// One boundary loop: start, its 66-byte boundary records, end.
void OSG_DEVIDE_HATCH_AREA_S();
void OSG_DEVIDE_HATCH_AREA(const uint8_t* boundary66);
void OSG_DEVIDE_HATCH_AREA_E();
// The next hatch piece: the hatch line's ends (A, B), its pattern-line
// number (from 1) and the piece as parameters t1 .. t2 along A -> B; false
// when none is left.
bool OSG_DEVIDE_HATCH_REP(double& x1, double& y1, double& x2, double& y2, int32_t& line, double& t1,
                          double& t2);
void OSG_DEVIDE_HATCH_END();

}  // namespace y4prmbrk
