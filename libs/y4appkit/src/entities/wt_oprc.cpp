// Module WT_OPRC: operation records of entities, stored on the library's
// link to the operation-record server.
#include <cstring>

#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "qcore/record.h"
#include "y4edbdll/y4edbdll.h"

namespace appkit {

void WRITE_OPEREC(int32_t id, const uint8_t* operec42, int32_t* rc) {
  uint8_t rec[kOperecSize];
  std::memcpy(rec, operec42, sizeof rec);
  *rc = 0;
  if (rec[0] == 0 || rec[0] == 1) {
    // An element record: its information record gets an operation id first.
    int32_t eid = qor::ld_i32(rec + 3);
    int32_t jk = 0, fk = 0, fip = 0, oprc_id = 0;
    uint8_t enm[41] = {};
    RDA_INF_FM_EID(kept_edb(), &eid, &jk, enm, &fk, &fip, &oprc_id);
    if (eid != 0 && oprc_id < 0) WT_INF_EDB(kept_edb(), &eid, jk, enm, fk, fip);
  }
  if (id != -1) PUT_OPRC_ID(kept_ocb(), id, rec);
  else ADD_OPRC_ID(kept_ocb(), rec, &id);
  ADD_UNDO_OPRC(id);
}

}  // namespace appkit

using namespace appkit;

extern "C" void WT_EDB_OPRC(void* edb, int32_t jk, int32_t fk, const uint8_t* enm,
                            const uint8_t* operec) {
  uint8_t* b = blk(edb);
  Name40 name(enm);
  uint8_t rec[kOperecSize];
  std::memcpy(rec, operec, sizeof rec);
  EDB_NSEEK(b, fk, name.p());
  int32_t eid = 0, cid = 0;
  GREC g{};
  if (!found_id(b, &eid) || !read_child(b, eid, jk, &cid, &g)) return;
  int32_t id = g.OPRC_ID;
  if (id >= GET_NEW_OPRC_ID(kept_ocb())) id = -1;
  int32_t rc = 0;
  WRITE_OPEREC(id, rec, &rc);
}
