// The DXF writer's clothoids: DXF has no clothoid, so a clothoid becomes a
// polyline of points of its series expansion, fitted to the element's
// start and end points and offset sideways by a width that changes
// linearly along the curve. The curve's points are those of the shared
// series (qcore/clothoid.h).
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr::dxfout {

// The angle from direction (x1 - x0, y1 - y0) to (x2 - x0, y2 - y0),
// counter-clockwise, in 0..2pi.
double INCLUDED_ANGLE(double x0, double y0, double x1, double y1, double x2, double y2);
// The number of points CHANGE_PKD_CLOTHOID writes. The step along the curve
// is 9 - seido / 2, at least 0.5 (precisions of 18 and more take 17).
int32_t CLOTHOIDTOPOLYPOINTCOUNT(const clothoid_rec& r, int16_t seido);
// The clothoid as a polyline. One that cannot be placed (no length, no
// parameter, start and end of the computed curve on one point, or more
// points than a polyline takes) becomes the straight line from its start
// to its end point.
void CHANGE_PKD_CLOTHOID(uint8_t* dbcb, const clothoid_rec& r, int16_t seido, int32_t& rtn);

}  // namespace cnvrtr::dxfout
