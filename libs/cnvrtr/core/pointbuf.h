// Point buffers of the DXF writer: the general buffer of (x, y) points and
// the contour vertex buffer, each up to 30000 entries held in blocks of
// 3000 allocated on demand, and the interpolation of a contour into the
// general buffer.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace cnvrtr {

struct QOR_PACKED coord_rec {
  double x, y;
};
QOR_RECORD(coord_rec, 16);

struct QOR_PACKED conta_point_rec {
  double x, y;
  double dang;    // tangent direction at the vertex, radians
  float params;   // the two curve parameters stored with the vertex
  float parame;
};
QOR_RECORD(conta_point_rec, 32);
QOR_OFFSET(conta_point_rec, dang, 16);
QOR_OFFSET(conta_point_rec, params, 24);

inline constexpr int32_t HEEP_ONE_BUFF = 3000;  // entries per block
inline constexpr int32_t HEEP_PAGE = 10;        // blocks per buffer
inline constexpr int32_t PNT_BUFF_MAX = 30000;  // entries per buffer

// General point buffer. A point offered to a full buffer is dropped and
// the first drop of a fill is logged (LOGOUT, code PNT_BUFF_MAX).
void POINT_BUFFER_INIT();
void POINT_BUFFER_PUT(coord_rec p);
// Point idx (from 1); outside 1 .. POINT_BUFFER_MAX the record is left.
void POINT_BUFFER_GET(int32_t idx, coord_rec* p);
int16_t POINT_BUFFER_MAX();
// Frees every block of the general buffer.
void POINTBUFFERHEEPCLOSE();
// Block (from 1) and position in it (from 1) of entry `index`.
void GETHEEPADDRESS(int32_t index, int32_t* p1, int32_t* p2);

// Contour vertex buffer of one contour primitive.
void CONTA_POINT_BUFFER_INIT();
// Appends a vertex: the first only when a parameter is above 0.00001, a
// later one only when it moves more than 0.00001 from the last stored.
void CONTA_POINT_BUFFER_PUT_ONLY(conta_point_rec p);
bool CONTA_POINT_BUFFER_GET_ONLY(int32_t index, conta_point_rec* p);
int16_t CONTA_POINT_BUFFER_COUNT();
// Frees the contour blocks and empties the buffer.
void CONTA_POINT_BUFFER_FINISH();
// Appends to the general buffer the points of the cubic segment from the
// previous vertex to this one (nine inner points at most) and the vertex.
void CONTA_POINT_BUFFER_PUT(conta_point_rec p);

// Blocks held by the general and the contour buffer (for tests).
int32_t point_blocks_held();
int32_t conta_blocks_held();

}  // namespace cnvrtr
