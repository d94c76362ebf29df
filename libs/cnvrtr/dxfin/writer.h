// The primitive writer of the DXF reader: one converted entity (its record
// and side buffer) through the drawing transform and the primitive checks
// into the target drawing. Polylines are written in records of at most
// 1,000 points, texts as one string per piece of at most 80 bytes.
// ENTITY_SHAPE_PUT, the entry the reader driver calls, is declared with
// the driver (dxfin/driver.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/shape.h"
#include "dxfin/driver.h"

namespace cnvrtr::dxfin {

inline constexpr int32_t kPolyRecordPoints = 1000;  // points of one polyline record
inline constexpr int32_t kVertexBufferPoints = 128; // 2,048 bytes of vertices

// The data of one fill: the circle around its boundary's box, then the
// boundary records first..first + count - 1 of the fill buffer.
void FILL_RECORD_PUT(uint8_t* dbcb, int32_t first, int32_t count);
// One fill element of head `s` per path the fill buffer holds.
void FILL_PATHS_PUT(uint8_t* dbcb, const shape& s);
// Over-line (kind 1) or under-line (kind 2) of columns sc..ec of a text on
// its base line (xs, ys) -> (xe, ye): the line comes out shortened to the
// columns and moved sideways (size + 0.1 above the base line for kind 1).
void STRING_LINE_CALC(int32_t kind, std::string_view text, double size, int32_t sc, int32_t ec, double& xs,
                      double& ys, double& xe, double& ye);

}  // namespace cnvrtr::dxfin
