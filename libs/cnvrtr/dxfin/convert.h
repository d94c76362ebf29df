// Entity conversion of the DXF reader: the group codes of one entity,
// collected in the parameter buffer, turned into one primitive record and,
// for some entities, the side buffer the primitive writer draws several
// primitives from (point buffer, string buffer, fill buffer). Layer, pen
// and line kind come through the input conditions; the insert transform
// of an enclosing block and the object coordinate system of the entity are
// applied here, the drawing transform by the writer.
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr::dxfin {

// True when the writer has something to write: `shap`, plus the side
// buffer of its kind. False drops the entity. `entity` is an EntityKind
// (dxfin/driver.h).
bool GET_PARAM_BUFF_SHAPE(uint8_t* dbcb, int32_t entity, shape& shap);

// Half the counter-clockwise sweep from sang to eang (both raised by whole
// turns first), plus pi when `dire` is false: the turn from the start point
// to the through point of an arc.
double ARC_CNT2_MID_CALC(bool dire, double sang, double eang);
// The point buffer := points of the ellipse about (x0, y0, z0) with radii
// a, b and major-axis angle phi, from parameter s to e (nine points for a
// whole ellipse, else one per degree and the exact end).
void DAENPOINTMAKE2(double x0, double y0, double z0, double a, double b, double phi, double s, double e);
// Clips a ray (from (sx, sy) through (ex, ey)) or an infinite line to the
// drawing extents of the header; false when there are none or no side is
// crossed.
bool LINEEDGEEDIT(bool ray, double& sx, double& sy, double& ex, double& ey);

// The point buffer's flags of a "POLYLINE" that put its vertices in world
// coordinates: 3-D polyline, 3-D mesh and its closing flag, polyface mesh.
inline constexpr int16_t kPolyWorldFlags = 8 | 16 | 32 | 64;
inline constexpr int16_t kPolyFaceFlag = 64;

}  // namespace cnvrtr::dxfin
