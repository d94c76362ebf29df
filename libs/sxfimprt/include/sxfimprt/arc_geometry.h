// Arcs through three points and back: the three points of an arc, the
// circle through three points, the arc of three points (with its turning
// direction or its signed radius and length), and the read-back of a
// written arc element into SXF values. Plain functions on 8-byte reals.
#pragma once

#include <sxfimprt/numeric.h>

#include <dfaccess/dfaccess.h>

namespace sxfimprt {

struct Point2 {
  double x = 0.0, y = 0.0;
};

// The points at a1, at the middle angle and at a2 of the arc from a1 to a2
// (radians, counter-clockwise; 2pi is added to the sum before halving when
// a1 > a2).
void arc_points(Point2 centre, double radius, double a1, double a2, Point2 out[3]);

// The centre of the circle through three points (the perpendicular
// bisectors of P1P2 and P2P3); false when they do not meet.
bool circle_through(Point2 p1, Point2 p2, Point2 p3, Point2& centre);

// An arc as centre, radius, angles (radians in [0, 2pi)) and direction
// (0 counter-clockwise, 1 clockwise).
struct ArcValues {
  Point2 centre;
  double radius = 0.0, start = 0.0, end = 0.0;
  int direction = 0;
};

// The arc from P1 through P2 to P3; false when the points lie exactly on
// one line or give no circle.
bool arc_from_points(Point2 p1, Point2 p2, Point2 p3, ArcValues& arc);

// The arc from P1 through P2 to P3 with its radius made negative when the
// points turn clockwise, and its length; false when they give no circle.
bool arc_with_length(Point2 p1, Point2 p2, Point2 p3, double& radius, double& length, ArcValues& arc);

// The SXF values of an arc element (kind 3 or 53: three points; 30 or 80:
// centre and angles) through the read-back pair: centre and radius in SXF
// units, angles in degrees in [0, 360), direction 0 counter-clockwise.
// False for another kind or three points that give no arc.
bool read_back_arc(const db_element_ex& rec, const PlacementTransform& placement,
                   const PlacementTransform& length_transform, ArcValues& sxf);

}  // namespace sxfimprt
