// Contour curves through the points of the point buffer (fit points of a
// fitted "POLYLINE", points of an "ELLIPSE"): each vertex written with a
// direction estimated from it and its neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "core/pointbuf.h"

namespace cnvrtr::dxfin {

// Direction of travel along S, T, E at S (seflg 1), T (2) or E (3).
double SPLINE_ANGLE_CALC(int32_t seflg, double xs, double ys, double xt, double yt, double xe, double ye);
// The contour vertices of the point buffer (drawing-transformed); equal
// neighbours of the buffer are removed first. Empty when nothing can be
// written (fewer than three points without given tangents).
std::vector<conta_point_rec> spline_fit_vertices(uint8_t* dbcb, bool spl_closed);
// Writes them behind the contour record at the cursor.
void SPLINE_PRIMITIVE_DBPUT(uint8_t* dbcb, bool spl_closed);

}  // namespace cnvrtr::dxfin
