// Side geometry shared by the two area-results computations.
#pragma once

#include "arearslt/compute.h"

namespace arearslt {

// Length and direction of the side from (x1, y1) to (x2, y2), a stored
// value of the point pair replacing the computed one unless below -399;
// length rounded by the length condition, direction normalised and rounded
// by the angle condition.
void side_geometry(double x1, double y1, double x2, double y2, int32_t from, int32_t to,
                   const CalcConditions& c, const SideLookup& lookup, SideRow& s);

// Angle at each point j = 2 .. last, from the back direction to the forward
// one (side j + 1, side 2 after the last), normalised and rounded; their
// sum unrounded.
void point_angles(AreaTable& t, int32_t last, const CalcConditions& c);

}  // namespace arearslt
