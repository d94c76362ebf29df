// Boundaries of a DXF "HATCH": the boundary group codes of the entity
// collected path by path into the fill buffer (edge paths of lines, arcs
// and circular elliptic arcs; polyline paths with bulges), the transform of
// the collected boundary to world coordinates, and the fill written from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cnvrtr::dxfin {

// Start of a "HATCH": no pending edge, no collected vertex, the fill buffer
// emptied. `arcchg`: bulges of polyline paths are mirrored (sign -1).
// `insflg` is kept for the caller and does not shape the boundary.
void HATCH_COLLECT_START(bool insflg, bool arcchg);
// One pair of the "HATCH" while its sub-state is on; false when the code
// goes to its ordinary slot.
bool PARAM_BUFF_PUT_HATCH_ON(int32_t code, std::string_view data);
// End of the entity: the last polyline path, or the edge still pending,
// goes into the fill buffer.
void HATCH_COLLECT_END();

// The points of the point buffer as one closed boundary of fill records of
// the current path: a segment with a bulge an arc through three points,
// the others lines. `sign` -1 mirrors the bulges; `insflg` is not used.
void POLY_BULGE_FILLPUT(bool closed, bool insflg, int32_t sign);
// Every record of the fill buffer through the insert transform (inside an
// expanded block) and the object transform of the entity.
void TRAN_FILL_OBJ_TO_WLD();

// Converts the "HATCH" of the parameter buffer and writes one fill per
// boundary path; nothing when the fill buffer holds no edge.
void HATCH_SHAPE_PUT(uint8_t* dbcb, bool insflg);

}  // namespace cnvrtr::dxfin
