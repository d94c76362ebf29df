// Conversions between entity ids, child ids and figure numbers.
#include <cstring>

#include "entities/entity_internal.h"
#include "y4edbdll/y4edbdll.h"

using namespace appkit;

extern "C" {

void GET_FIP_FM_EID(void* edb, int32_t eid, int32_t* fk, int32_t* fip) {
  *fip = 0;
  if (!pos_level0(blk(edb), eid)) return;
  EREC r = current_record(blk(edb));
  *fk = r.FK;
  *fip = r.FIP;
}

int32_t GET_JID_FM_EID(void* edb, int32_t jk, int32_t eid) {
  int32_t lvl0 = 0;
  EDB_CHK_LVL0(blk(edb), id_mag(eid), &lvl0);
  EDB_CSEEK(blk(edb), lvl0, jk);
  int32_t id = 0;
  found_id(blk(edb), &id);
  return id;
}

int32_t GET_EID_FM_FIP(void* edb, int32_t fk, int32_t fip) {
  EDB_FSEEK(blk(edb), fk, qor::edb::figure_key(fip));
  int32_t id = 0;
  found_id(blk(edb), &id);
  return id;
}

int32_t AKD_FA(const void* edb, int32_t fk, int32_t fip) {
  // Figure 0 belongs to nobody; the search runs on a copy so that the
  // caller's position and last result stay.
  if (fip == 0) return 0;
  uint8_t copy[kEdbSize];
  std::memcpy(copy, edb, sizeof copy);
  int32_t id = GET_EID_FM_FIP(copy, fk, fip);
  return fip < 0 ? -id : id;
}

}  // extern "C"
