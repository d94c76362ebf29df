// Boundary segments of lots, triangles and routes in the figure database:
// straight lines, arcs given by radius and side of the centre, clothoids
// given by parameter and end radii. An existing segment between the same
// two points is reused whichever way round it was stored (an arc only where
// an arc is asked for); a segment id is negative when the stored segment
// runs from the second point to the first.
#pragma once

#include <cstdint>

#include "sima/work_tables.h"

struct COD_REC;

namespace sima {

// Straight or arc segment from P to Q (figure ids of the points' coordinate
// records); an arc when `arc` is set and the shape's radius is not zero.
// With `radius_definition` an arc's radius is stored with FDB_ARCRDEF.
void SLINE_MAKE(uint8_t* fdb, bool radius_definition, int32_t p, int32_t q, bool arc,
                const ShapeEntry& shape, int32_t& segment);
// Clothoid from P to Q.
void QLINE_MAKE(uint8_t* fdb, int32_t p, int32_t q, const ShapeEntry& shape, int32_t& segment);
// The sign of the parameter from the end radii; returns -1 or 1.
int KLOS_PARA_CALC(double& a, double start_radius, double end_radius);
// Of two candidate centres, the one on the side (0 the larger v, 1 the
// smaller) of the chord P-Q, left in candidate 2.
void LINE_LR_CHOICE(const COD_REC& p, const COD_REC& q, int side, double& x2, double& y2,
                    double x1, double y1);
// Rotation of (x, y) about (x0, y0) into the chord frame of angle theta.
void ZROT(double theta, double x0, double y0, double x, double y, double& u, double& v);
// The straight line (kind 0), or with `arcs` also the arc (kind 1), joining
// two points, signed by direction; 0 when none.
int32_t find_segment(uint8_t* fdb, int32_t p, int32_t q, bool arcs);

}  // namespace sima
