// Checks of the DXF reader before a primitive is written: degenerate
// lines, arcs, circles and texts are left out and, when the input
// conditions ask for it, lines and arcs up to a given length; polylines
// lose their zero-length segments; the last segment of a leader is
// lengthened by its hook.
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr::dxfin {

inline constexpr double PRM_ZERO = 0.0001;

// Switches the short-primitive filter on with that length; _OFF switches
// it off (start of a run).
void SETSKIPMAXSIZE(double size);
void SETSKIPMAXSIZE_OFF();

bool SIZE_OK(double size);  // |size| > 0.0001
bool LINE_OK(double xs, double ys, double xe, double ye);  // distance >= 0.0001
bool LINE_OK_LENG(double xs, double ys, double xe, double ye, double& len);
// Whether a primitive record may be written.
bool DB_SHAPE_OK(const shape& shap);
// Removes the points of the point buffer that lie within 0.0001 of the
// previous kept point once transformed (insert transform when `ins`, then
// the drawing transform); the buffer points themselves stay untransformed.
// True when more than one point remains.
bool POLY_SHAPE_OK(uint8_t* dbcb, bool ins);
// Lengthens the last segment of a leader in the point buffer by its hook.
void POLY_LEADER_HOOK_CALC();

}  // namespace cnvrtr::dxfin
