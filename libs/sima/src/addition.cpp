// Addition-distance table access and triangle-row removal.
#include "sima/addition.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "qcore/text.h"
#include "y4appkit/figures.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/records.h"
#include "y4appkit/side_tables.h"
#include "y4fdbman/y4fdbman.h"

namespace sima {

namespace {
// Keeps one addition-distance table block at file scope: STT_ADD_RDB opens it, puts and gets by
// entity name work on it, and END_ADD_RDB closes it, so they belong between those two calls.
// SRDB_DEL uses none of this state; it walks a triangle surface and has MAKE_TRG_TBL turn each
// triangle's segments into the corner ids that key the side-length rows.
RDB_TABLE_BLOCK g_table{};
bool g_open = false;

qor::PStr key_of(const std::string& name) {
  qor::PStr k{};
  qor::pstr_set(k.raw(), name, 40);
  return k;
}
int32_t mag(int32_t v) { return v < 0 ? -v : v; }
}  // namespace

void STT_ADD_RDB() {
  g_table = RDB_TABLE_BLOCK{};
  RDB_ADDITION_OPEN(&g_table);
  g_open = true;
}

void END_ADD_RDB() {
  // The flag makes an end without a start, or a second end, do nothing.
  if (g_open) RDB_ADDIRION_CLOSE(&g_table);
  g_open = false;
}

void PUT_ADD_RDB(const std::string& entity_name, double distance) {
  auto k = key_of(entity_name);
  RDB_ADDITION_PUT(&g_table, k.raw(), distance, 0.0, 0.0, 0.0);
}

bool GET_ADD_RDB(const std::string& entity_name, double& distance) {
  auto k = key_of(entity_name);
  double offset = 0, ground = 0, plan = 0;
  // Starts as not found, so only a 0 set by the call counts as a row.
  int32_t result = 1;
  RDB_ADDITION_GET(&g_table, k.raw(), &distance, &offset, &ground, &plan, &result);
  return result == 0;
}

void CLR_ADD_RDB(const std::string&) {}

bool MAKE_TRG_TBL(uint8_t* fdb, const int32_t segments[3], int32_t& a, int32_t& b, int32_t& c) {
  struct Side {
    int32_t p1, p2;
    double length;
  } side[3];
  for (int i = 0; i < 3; ++i) {
    SLN_REC s{};
    FDB_SLNREP(fdb, mag(segments[i]), &s);
    if (FDB_RTN(fdb) != 0) return false;
    COD_REC c1{}, c2{};
    FDB_CODREP(fdb, mag(s.p1), &c1);
    if (FDB_RTN(fdb) != 0) return false;
    FDB_CODREP(fdb, mag(s.p2), &c2);
    if (FDB_RTN(fdb) != 0) return false;
    double dx = c2.x - c1.x, dy = c2.y - c1.y;
    side[i] = {mag(s.p1), mag(s.p2), std::sqrt(dx * dx + dy * dy)};
  }
  // Longest first; a side moves up only when strictly longer.
  for (int i = 1; i < 3; ++i)
    for (int j = i; j > 0 && side[j].length > side[j - 1].length; --j) std::swap(side[j], side[j - 1]);
  // With sides 1-2 of length 5, 2-3 of 4 and 3-1 of 3, A is 1 and B is 2; the second side starts
  // at B, so C is its other end, 3.
  a = side[0].p1;
  b = side[0].p2;
  c = side[1].p1 == a || side[1].p1 == b ? side[1].p2 : side[1].p1;
  return true;
}

void SRDB_DEL(int32_t& result, const std::string& lot_entity_name, int32_t surface,
              const uint8_t* fdb) {
  result = 1;
  uint8_t copy[512];
  std::memcpy(copy, fdb, sizeof copy);
  int32_t kind = 0, count = 0;
  FDB_SFCREP_S(copy, surface, &kind, &count);
  if (FDB_RTN(copy) != 0 || kind != 38 || count <= 0) return;
  result = 0;
  qor::PStr name{};
  qor::pstr_set(name.raw(), lot_entity_name, 40);
  int32_t number = 0;
  // The walk ends at the member count as well, so a surface read wrongly
  // can never hold it.
  for (int32_t t = FDB_SFCREP_M(copy); t != 0 && number < count; t = FDB_SFCREP_M(copy)) {
    int32_t seg[3] = {0, 0, 0};
    uint8_t walk[512];
    // A fresh copy per triangle keeps these reads from disturbing the block that FDB_SFCREP_M
    // continues from.
    std::memcpy(walk, copy, sizeof walk);
    FDB_TRGREP(walk, mag(t), &seg[0], &seg[1], &seg[2]);
    // Counted before the read is checked, so an unreadable triangle still loses its row and later
    // numbers stay in step.
    ++number;
    DEL_SRDB(name.raw(), number);
    int32_t a = 0, b = 0, c = 0;
    if (FDB_RTN(walk) == 0 && MAKE_TRG_TBL(walk, seg, a, b, c)) {
      DEL_LRDB(a, b);
      DEL_LRDB(b, c);
      DEL_LRDB(c, a);
    }
  }
}

}  // namespace sima
