// Calls of the family element data: coordinates, contour points, Bezier points, buffer blocks, fill-hole headers, ready-made line and text elements, sets.
// Vertices and the fill-hole header are made of the cursor calls (code 0);
// the buffer block is the view batch (852, 853).
#pragma once

#define Y4DBCAL_CALLS_ELEMENTS(X)                                                               \
  X(DB_COORD_READ, 0) X(DB_COORD_WRITE, 0) X(DB_CONTA_POINT_READ, 0) X(DB_CONTA_POINT_WRITE, 0) \
  X(DB_PUT_BEZI, 0) X(DB_BUFFER_START, 852) X(DB_BUFFER_END, 853) X(DB_GET_FILLHOLE_HEADER, 0)  \
  X(DB_LINE_APUT, 802) X(DB_MOJI_APUT, 807) X(DB_PRMSET_MAKE, 152) X(DB_PRMSET_DEL, 153)        \
  X(ID_OUT, 0) X(SCH_SET, 419) X(SCH_SET_NAME, 417)
