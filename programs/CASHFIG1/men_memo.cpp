// The boundary-point memo of a parcel.
#include "men_memo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "edbsrv.h"
#include "framework/framework.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"

namespace cashfig1 {

namespace {

// Collects the boundary points of one parcel, with their numbers and bounding box, by walking the
// parcel's face in the figure database. MEN_MEMO_INIT resets the memo and passes each vertex to
// MEMO_SET, which extends the box and the list together. Both are file-level state, so a second
// parcel replaces the first; MEN_MEMO_FINI frees the points but leaves the box.
struct Entry {
  int32_t number;
  COD_REC record;
};

std::vector<Entry> g_memo;
COD_REC g_min{}, g_max{};

}  // namespace

void MEMO_SET(int32_t number, const COD_REC& record) {
  // A full memo drops the point before the box is touched, so the box covers just the stored
  // points.
  if (int32_t(g_memo.size()) >= kMemoPoints) return;
  // The first point seeds the box; starting from the zero record would pull the origin into it.
  if (g_memo.empty()) {
    g_min = record;
    g_max = record;
  } else {
    g_min.x = std::min(g_min.x, record.x);
    g_min.y = std::min(g_min.y, record.y);
    g_max.x = std::max(g_max.x, record.x);
    g_max.y = std::max(g_max.y, record.y);
  }
  g_memo.push_back(Entry{number, record});
}

bool MEN_MEMO_INIT(const uint8_t* parcel) {
  g_memo.clear();
  g_memo.reserve(kMemoPoints);
  g_min = g_max = COD_REC{};
  int32_t id = 0;
  EDB_ENM_EID(parcel, 37, &id);
  if (id <= 0) return false;
  // The face walk and the name lookups run on this copy, leaving the shared EDB block as it was.
  alignas(8) uint8_t local[kEdbSize];
  std::memcpy(local, EDB, sizeof local);
  int32_t face = EDB_EID_FIP(id);
  if (face <= 0) return false;
  RDS_FDB_MENP(local, &face);
  if (face <= 0) return false;
  for (;;) {
    int32_t vertex = 0;
    RDE_FDB_MENP(local, &vertex);
    if (vertex == 0) return true;
    // Zero ends the walk, while a negative vertex is merely skipped.
    if (vertex < 0) continue;
    COD_REC rec{};
    // RD_FDB_PNT reports failure through its argument, so it gets a copy; vertex is still needed
    // for the name lookup.
    int32_t n = vertex;
    RD_FDB_PNT(local, &n, &rec);
    if (n <= 0) return false;
    uint8_t name[41] = {};
    EDB_FIP_ENM(local, 1, vertex, name);
    int32_t number = 0;
    GET_NO_FM_ENAME(name, &number);
    MEMO_SET(number, rec);
  }
}

void MEN_MEMO_FINI() {
  g_memo.clear();
  g_memo.shrink_to_fit();
}

int16_t MEN_MEMO_MAX() { return int16_t(g_memo.size()); }

void MEN_MEMO_MAXMIN(COD_REC* minimum, COD_REC* maximum) {
  *minimum = g_min;
  *maximum = g_max;
}

}  // namespace cashfig1
