// Modules RD_FM_NM and APJNMSRV: an entity looked up by its name under an
// entity kind code.
#include "entities/entity_internal.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4edbdll/y4edbdll.h"

using namespace appkit;

namespace {

// The first entity of the name in the figure kind of `jk`; 0 when none.
int32_t first_of_name(void* edb, int32_t jk, const uint8_t* enm) {
  Name40 name(enm);
  EDB_NSEEK(blk(edb), GET_FK_FM_JK(jk), name.p());
  int32_t id = 0;
  return EDB_RTN(blk(edb), &id) == 0 ? id : 0;
}

}  // namespace

extern "C" {

void RDA_INF_FM_ENM(void* edb, int32_t jk, const uint8_t* enm, int32_t* jid, int32_t* fk,
                    int32_t* fip, int32_t* oprc_id) {
  *fk = GET_FK_FM_JK(jk);
  REP_INF_FM_ENM(edb, jk, *fk, enm, jid, fip, oprc_id);
  if (*fk != 1) return;
  // A point's figure record must be there: a number that comes back
  // negative (a reserved point without coordinates) or 0 (no record) is 0.
  COD_REC rec{};
  RD_FDB_PNT(edb, fip, &rec);
  if (*fip < 0) *fip = 0;
}

void RD_INF_FM_ENM(void* edb, int32_t jk, const uint8_t* enm, int32_t* jid, int32_t* fk,
                   int32_t* fip) {
  int32_t oprc_id = -1;
  RDA_INF_FM_ENM(edb, jk, enm, jid, fk, fip, &oprc_id);
}

int32_t GET_EID_FM_ENM(void* edb, int32_t jk, const uint8_t* enm) {
  return first_of_name(edb, jk, enm);
}

bool SRC_JID_FM_ENM(void* edb, int32_t jk, const uint8_t* enm) {
  int32_t eid = first_of_name(edb, jk, enm);
  return eid != 0 && GET_JID_FM_EID(edb, jk, eid) != 0;
}

}  // extern "C"
