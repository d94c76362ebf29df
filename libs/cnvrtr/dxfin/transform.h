// Coordinate transforms of the DXF reader. A DXF point passes through up
// to three of them before it is a drawing coordinate: the object
// coordinate system of its entity (extrusion direction, groups
// 210/220/230), the insert transform of the block being expanded, and the
// drawing transform from DXF units to the drawing (scale and offset, or the
// drawing database's own sheet transform). One state per process, as every
// converter module.
#pragma once

#include <cstdint>

namespace cnvrtr::dxfin {

// ---------------------------------------------------------- drawing transform
// mode 1: the database transform (TRNEP on layer `layno`); otherwise
// x := (x + dx) * scale, y := (y + dy) * scale.
void COORD_TRANS_SET(int32_t mode, int16_t layno, double scale, double dx, double dy);
void COORD_TRANS_POINT(uint8_t* dbcb, double& x, double& y);
// Distance between the transforms of (0, 0) and (len, 0).
void COORD_TRANS_LENGTH(uint8_t* dbcb, double& len);
// Direction (radians) of the transform of the unit vector of `ang`.
void COORD_TRANS_ANGLE(uint8_t* dbcb, double& ang);
double COORD_TRANS_SCALE_GET();

// ----------------------------------------------------------- insert transform
// Block base point, insertion point, scales and rotation (radians).
void INSERT_TRANS_SET(double bx, double by, double bz, double ix, double iy, double iz, double sx, double sy,
                      double sz, double rot);
void INSERT_TRANS_POINT3(double& x, double& y, double& z);
void INSERT_TRANS_POINT(double& x, double& y);
void INSERT_TRANS_LENGTH(double& len);
// Angle in degrees, in and out: turned by the rotation, mirrored where
// the insert mirrors; the result lies in [0, 360].
void INSERT_TRANS_ANGLE(double& ang);

// ----------------------------------------------------------- object transform
void OCS_TRANS_INIT();
void OCS_TRANS_OFF();
// The arbitrary-axis rule of the DXF format; an extrusion whose three
// components are all below 1e-5 leaves the state as it was.
void OCS_TRANS_SET(double nx, double ny, double nz);
// While the object transform is on: (x, y, z) in object coordinates to
// world x and y. Off: nothing changes.
void OCS_TO_WCS(double& x, double& y, double z);
bool OCS_TRANS_ON();
// The matrix columns (tests): ax, ay, n, each x, y, z.
void OCS_MATRIX_GET(double m[9]);

}  // namespace cnvrtr::dxfin
