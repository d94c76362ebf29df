// Y4DBCAL: element data: coordinates, contour points, Bezier points, buffer blocks,
// fill-hole headers, ready-made line and text elements and sets.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

extern "C" {

}  // extern "C"
