// Acceptance tests of a picked parcel: arc or open boundary lines
// (CHK_KSN) and readable vertices (CHK_MEN).
#include <cstring>

#include "arearslt/checks.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/records.h"

namespace arearslt {

namespace {

constexpr size_t kEdbBytes = 1536;

// Face number of the parcel of a name (entity kind 204); 0 when none.
int32_t face_of(void* edb, const uint8_t* name) {
  int32_t jid = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, 204, name, &jid, &fk, &fip);
  return fip;
}

// Walks the boundary lines on a private copy of the block; true at the
// first line of that kind (every line read when `all`).
bool has_line_kind(void* edb, const uint8_t* name, uint8_t kind, bool all) {
  const int32_t face = face_of(edb, name);
  if (face <= 0) return false;
  alignas(8) uint8_t copy[kEdbBytes];
  std::memcpy(copy, edb, kEdbBytes);
  int32_t n = face;
  RDS_FDB_MENL(copy, &n);
  bool found = false;
  while (n > 0) {
    int32_t line = 0;
    RDE_FDB_MENL(copy, &line);
    if (line == 0) break;
    SLN_REC s{};
    int32_t l = line;
    RD_FDB_SLN(copy, &l, &s);
    if (s.kind == kind) {
      found = true;
      if (!all) break;
    }
  }
  return found;
}

}  // namespace

bool CHK_ARC(void* edb, const uint8_t* name) { return has_line_kind(edb, name, 1, false); }
bool CHK_KAIHO(void* edb, const uint8_t* name) { return has_line_kind(edb, name, 3, true); }

int32_t CHG_ENM_TO_FID(void* edb, const uint8_t* name) { return face_of(edb, name); }

bool CHK_MEN_ELEMENT(void* edb, int32_t face) {
  int32_t n = face;
  RDS_FDB_MENP(edb, &n);
  if (n <= 0) return true;
  for (;;) {
    int32_t p = 0;
    RDE_FDB_MENP(edb, &p);
    if (p == 0) return true;
    if (p < 0) continue;
    COD_REC c{};
    RD_FDB_PNT(edb, &p, &c);
    if (p <= 0) return false;
  }
}

bool CHK_MEN(void* edb, const uint8_t* name) {
  const int32_t face = CHG_ENM_TO_FID(edb, name);
  return face > 0 && CHK_MEN_ELEMENT(edb, face);
}

}  // namespace arearslt
