// Calls of the family element data: coordinates, contour points, Bezier points, buffer blocks, fill-hole headers, ready-made line and text elements, sets.
#pragma once

#define Y4DBCAL_CALLS_ELEMENTS(X)
