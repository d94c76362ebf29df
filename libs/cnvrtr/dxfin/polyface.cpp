/*
 * Turns the faces of a polyface mesh into closed outlines. Faces are recorded one at a time; the
 * vertices are then moved from the point buffer into the mesh's own table, which frees that buffer
 * for the outlines. Each outline uses up the faces it joins, so repeated requests end in false.
 * All state sits in one static mesh that has to be emptied before the next entity.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/polyface.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/logfile.h"
#include "qcore/text.h"

namespace cnvrtr::dxfin {
namespace {

struct Mesh {
  bool flg = false;                   // MESH_FLG
  int32_t max = 0;                    // MESH_MAX
  int16_t idx[kMeshFaceMax][4] = {};  // MESH_IDX
  int32_t sub_max = 0;                // P_SUB_MAX
  dxf_point_rec sub[kMeshVertexMax] = {};
  bool face_logged = false, vertex_logged = false;
};

Mesh g_mesh;

void log_limit(bool& logged, int32_t code, const char* msg) {
  if (logged) return;
  logged = true;
  qor::PStr m(msg);
  draw::log(code, m.raw());
}

// Four times -1 marks a face as spent, so a face read with four zeros is skipped from the start.
bool used(const int16_t f[4]) { return f[0] == -1 && f[1] == -1 && f[2] == -1 && f[3] == -1; }

void put_vertex(int16_t v) {
  // A face number that names no vertex of the mesh (0 in the file, or one
  // beyond its vertices) has no point: it is left out.
  if (v < 0 || v >= g_mesh.sub_max) return;
  POLY_POINT_BUFFER_PUT(g_mesh.sub[v]);
}

}  // namespace

void POINTBUFFERMESHINIT() {
  g_mesh.flg = false;
  g_mesh.max = 0;
  g_mesh.sub_max = 0;
  g_mesh.face_logged = false;
  g_mesh.vertex_logged = false;
}

void POINTBUFFERMESHPUT(const int16_t face[4]) {
  if (g_mesh.max >= kMeshFaceMax) {
    log_limit(g_mesh.face_logged, kMeshFaceMax, "ポリフェースメッシュ：512を超えた面を捨てました");
    return;
  }
  int16_t* f = g_mesh.idx[g_mesh.max++];
  for (int i = 0; i < 4; ++i) {
    // DXF uses the sign to hide an edge; it is dropped here, so -5 becomes index 4. Widening first
    // keeps -32768 in range, as 32767 still fits 16 bits.
    const int32_t v = std::abs(static_cast<int32_t>(face[i]));
    f[i] = static_cast<int16_t>(v - 1);  // 0 (no vertex) becomes -1
  }
  g_mesh.flg = true;
}

void POINTBUFFERSUBCOPY() {
  const int32_t n = POLY_POINT_BUFFER_MAX();
  if (n > kMeshVertexMax) {
    log_limit(g_mesh.vertex_logged, kMeshVertexMax, "ポリフェースメッシュ：1024を超えた頂点を捨てました");
  }
  g_mesh.sub_max = n < kMeshVertexMax ? n : kMeshVertexMax;
  for (int32_t i = 0; i < g_mesh.sub_max; ++i) POLY_POINT_BUFFER_GET(i + 1, &g_mesh.sub[i]);
  POLY_POINT_BUFFER_INIT();
}

bool POINTBUFFERKINDGET() { return g_mesh.flg; }

bool POINTBUFFERMESHCALCSET() {
  std::vector<int32_t> chain;
  int16_t v2 = -1, v3 = -1;
  // A face joins when it starts with the last edge of the chain reversed: 0 1 2 3 followed by 3 2
  // 4 5 gives the outline 0 1 2 4 5 3 0. The tests for >= 0 keep the missing corner of a triangle
  // from matching another missing corner.
  for (int32_t i = 0; i < g_mesh.max; ++i) {
    const int16_t* f = g_mesh.idx[i];
    if (used(f)) continue;
    if (chain.empty()) {
      chain.push_back(i);
    } else if (v2 >= 0 && v3 >= 0 && f[0] == v3 && f[1] == v2) {
      chain.push_back(i);
    } else {
      continue;
    }
    v2 = f[2];
    v3 = f[3];
  }
  if (chain.empty()) return false;

  const int16_t* first = g_mesh.idx[chain.front()];
  const int32_t start = POLY_POINT_BUFFER_MAX();
  put_vertex(first[0]);
  put_vertex(first[1]);
  for (int32_t c : chain) put_vertex(g_mesh.idx[c][2]);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) put_vertex(g_mesh.idx[*it][3]);
  // Closes with the first point really stored, since first[0] may have been left out.
  if (POLY_POINT_BUFFER_MAX() > start) {
    dxf_point_rec p{};
    POLY_POINT_BUFFER_GET(start + 1, &p);
    POLY_POINT_BUFFER_PUT(p);
  }
  for (int32_t c : chain) {
    for (int k = 0; k < 4; ++k) g_mesh.idx[c][k] = -1;
  }
  return true;
}

int32_t MESH_FACE_COUNT() { return g_mesh.max; }

void MESH_FACE_GET(int32_t i, int16_t idx[4]) {
  for (int k = 0; k < 4; ++k) idx[k] = (i >= 0 && i < g_mesh.max) ? g_mesh.idx[i][k] : -1;
}

}  // namespace cnvrtr::dxfin
