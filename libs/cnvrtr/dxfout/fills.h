// The DXF writer's filled areas: a fill as a solid HATCH of one boundary
// path, a filled triangle or quadrangle as a SOLID, a filled dot as a
// closed polyline of two half circles with a width.
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr::dxfout {

// A boundary record of a fill (50 bytes): kind 2 line (x1, y1, x2, y2),
// 3 arc through three points, 4 circle (centre, radius); other kinds are
// no edge.
inline constexpr int kFillEdgeSize = 50;
bool fill_edge_written(const uint8_t* edge);

// HATCH: start with the number of edges that follow (only edges the
// writer writes may be counted), one call per edge, end.
void PKD_FILL_PUTS(uint8_t* dbcb, const fill_rec& r, int16_t pcount, int32_t& rtn);
void PKD_FILL_PUTM(uint8_t* dbcb, const fill_rec& r, const uint8_t* edge, int32_t& rtn);
void PKD_FILL_PUTE(uint8_t* dbcb, int32_t& rtn);
// SOLID: start, up to four corners (further ones are ignored), end. Three
// corners give the third one twice; four are written 1, 2, 4, 3.
void PKD_FILL_PUTS_SOLID(uint8_t* dbcb, int32_t& rtn);
void PKD_FILL_PUTM_SOLID(uint8_t* dbcb, const fill_rec& r, double x, double y, int32_t& rtn);
void PKD_FILL_PUTE_SOLID(uint8_t* dbcb, const fill_rec& r, int32_t& rtn);
// A filled disc of radius `R` about (x, y).
void PKD_FILL_PUT_DOT(uint8_t* dbcb, const fill_rec& r, double x, double y, double R, int32_t& rtn);

// A fill element read by the walk (its boundary records follow at the
// cursor of `dbcb`): a HATCH of the edges behind the first record, in
// AC1014 only. False when nothing was written.
bool write_fill_entity(uint8_t* dbcb, const fill_rec& r, int32_t& rtn);

}  // namespace cnvrtr::dxfout
