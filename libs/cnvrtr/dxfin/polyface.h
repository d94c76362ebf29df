// Polyface meshes of the DXF reader ("POLYLINE" with flag 64): the mesh's
// vertices and faces are kept apart from the point buffer, and the faces
// are chained into closed outlines that the reader writes as polylines.
// POINTBUFFERMESHINIT and POINTBUFFERMESHPUT are declared with the
// parameter buffer (dxfin/params.h), which calls them.
#pragma once

#include <cstdint>

#include "dxfin/params.h"

namespace cnvrtr::dxfin {

inline constexpr int32_t kMeshFaceMax = 512, kMeshVertexMax = 1024;

// Moves the point buffer (the mesh's vertices) into the vertex table and
// empties the point buffer.
void POINTBUFFERSUBCOPY();
// At least one face was recorded.
bool POINTBUFFERKINDGET();
// Puts the next outline into the point buffer; false when no unused face
// remains. Face numbers that name no vertex of the mesh are left out of
// the outline.
bool POINTBUFFERMESHCALCSET();

// Tests: faces recorded, vertex numbers (0-based, -1 none) of face i.
int32_t MESH_FACE_COUNT();
void MESH_FACE_GET(int32_t i, int16_t idx[4]);

}  // namespace cnvrtr::dxfin
