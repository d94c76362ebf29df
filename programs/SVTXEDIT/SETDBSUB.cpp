// Deletion of a drawing element with all that it holds, and the set lookup
// of a primitive.
#include <cstring>
#include <set>

#include "svtxedit.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr int kSetParams = 58;

// Each level reads through its own copy of the block, so deleting a member
// does not move the reading position in the enclosing set. A set already
// being deleted is not entered again: a set that holds itself, directly or
// through another set, ends the walk instead of recursing without end.
void delete_element(const uint8_t* dbcb, int32_t id, std::set<int32_t>& visited) {
  uint8_t cb[kDbcalDbcbSize];
  std::memcpy(cb, dbcb, sizeof cb);
  int32_t at = 0;
  DB_SEEK(cb, id);
  if (DB_RTN(cb, &at) != 0) return;
  int16_t kind = 0;
  if (DB_GET(cb, &kind, 2) != 0) return;
  if (kind != 13 && kind != -13) {
    DB_IDDEL(cb, id);
    return;
  }
  if (!visited.insert(id).second) return;
  uint8_t params[kSetParams];
  int32_t member = 0;
  if (DB_GET(cb, params, kSetParams) == 0)
    while (DB_GET(cb, &member, 4) == 0)
      if (member > 0) delete_element(cb, member, visited);
  DB_IDDEL(cb, id);
}

}  // namespace

extern "C" void PRM_ID_DEL(uint8_t* dbcb, int32_t* element_id) {
  std::set<int32_t> visited;
  if (*element_id > 0) delete_element(dbcb, *element_id, visited);
  *element_id = -1;
}

extern "C" int32_t GET_SETPID_FM_FIP(int32_t /*kind*/, int32_t /*primitive_id*/) { return -1; }
