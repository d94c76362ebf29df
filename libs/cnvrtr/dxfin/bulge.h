// Polylines with bulges: each segment with a bulge becomes an arc through
// three points, the others lines.
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr::dxfin {

// The through point of the arc of included angle theta (positive: counter-
// clockwise) over the chord (x1, y1) -> (x2, y2).
void BULGE_ARC_MID(double theta, double x1, double y1, double x2, double y2, double& xt, double& yt);
// The points of the point buffer, drawing-transformed, as line and arc
// primitives on the layer, pen and line kind given; `sign` -1 mirrors the
// bulges (a mirrored insert). `flag` is not used.
void POLY_BULGE_DBPUT(uint8_t* dbcb, int16_t layno, int16_t penno, const ltype_rec& lt, int32_t sign, bool flag,
                      bool closed);

}  // namespace cnvrtr::dxfin
