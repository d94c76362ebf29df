// The walk of a drawing element with the members of its sets, shared by the
// deletion and the redisplay of elements.
#include <cstdlib>
#include <cstring>

#include "drawing/drawout_internal.h"
#include "y4dbcal/y4dbcal.h"

namespace appkit {

namespace {
constexpr int16_t kSet = 13;
constexpr size_t kDbcb = 284;
}  // namespace

void walk_prm(const uint8_t* dbcb, int32_t id, std::set<int32_t>& seen,
              const std::function<void(uint8_t* copy, int32_t id, int16_t kind)>& visit) {
  uint8_t copy[kDbcb];
  std::memcpy(copy, dbcb, kDbcb);
  int32_t cur = 0;
  DB_SEEK(copy, id);
  if (DB_RTN(copy, &cur) != 0) return;
  int16_t kind = 0;
  DB_GET(copy, &kind, 2);
  if (std::abs(kind) == kSet && seen.insert(id).second) {
    uint8_t rest[58];
    DB_GET(copy, rest, sizeof rest);
    for (;;) {
      int32_t member = 0;
      DB_GET(copy, &member, 4);
      if (DB_RTN(copy, &cur) != 0) break;
      walk_prm(copy, member, seen, visit);
    }
  }
  visit(copy, id, kind);
}

}  // namespace appkit
