// Information records and child records: building them, the coarse kind of a
// figure kind, and the record at the block's current position.
#include <algorithm>
#include <cstring>

#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "y4edbdll/y4edbdll.h"

namespace appkit {

// Builds EREC and GREC records in zeroed locals and reads them back from the entity-database
// block. The block carries its own position: a seek or positioning call moves it, found_id turns
// that call's return code into an id, and current_record or E_PUT then works on the place reached,
// so no other positioning may come between. copy_text needs a destination of cap + 1 bytes, clears
// all of it, and yields an empty text for a null source.
void copy_text(uint8_t* dst, const uint8_t* src, size_t cap) {
  std::memset(dst, 0, cap + 1);
  if (!src) return;
  size_t n = std::min<size_t>(src[0], cap);
  dst[0] = uint8_t(n);
  std::memcpy(dst + 1, src + 1, n);
}

EREC current_record(uint8_t* edb) {
  EREC rec{};
  EDB_GET(edb, &rec);
  return rec;
}

// Reports on the block's latest call, so it must follow the seek directly. The id is 0 on failure,
// whatever EDB_RTN wrote there.
bool found_id(uint8_t* edb, int32_t* id) {
  *id = 0;
  if (EDB_RTN(edb, id) == 0) return true;
  *id = 0;
  return false;
}

// On false, rec keeps its former contents, but cid may still name a child, because the flag test
// comes after the id is stored.
bool read_child(uint8_t* edb, int32_t eid, int32_t jk, int32_t* cid, GREC* rec) {
  EDB_CSEEK(edb, eid, jk);
  if (!found_id(edb, cid)) return false;
  uint8_t flag = 0;
  GREC g{};
  EDB_GREP(edb, *cid, &g, &flag);
  if (flag & 1) return false;
  *rec = g;
  return true;
}

// Accepts the id of an entity or of a child: EDB_CHK_LVL0 supplies the level-0 id that the block
// is then placed on.
bool pos_level0(uint8_t* edb, int32_t id) {
  int32_t lvl0 = 0;
  EDB_CHK_LVL0(edb, id_mag(id), &lvl0);
  EDB_POS(edb, lvl0);
  int32_t found = 0;
  return found_id(edb, &found);
}

}  // namespace appkit

using namespace appkit;

extern "C" {

void SET_EREC(int16_t jk, int8_t fk, int32_t fip, int32_t oprc_id, int16_t face_inf,
              const uint8_t* enm, EREC* rec) {
  Name40 name(enm);
  EREC r{};
  r.JK = jk;
  r.FACE_INF = face_inf;
  r.FK = fk;
  r.FIP = fip;
  r.OPRC_ID = oprc_id;
  r.EFLAG = 0;
  std::memcpy(r.ENM, name.p(), sizeof r.ENM);
  std::memcpy(rec, &r, sizeof r);
}

void SET_GREC(int16_t jk, int32_t eid, int32_t oprc_id, int16_t men_inf, GREC* rec) {
  GREC g{};
  g.JK = jk;
  g.MEN_INF = men_inf;
  g.EID = eid;
  g.OPRC_ID = oprc_id;
  std::memcpy(rec, &g, sizeof g);
}

void ENTITY_GOUSEI(EREC* rec, int16_t jk, int8_t fk, int32_t fip, int32_t oprc_id, uint8_t eflag,
                   const uint8_t* enm) {
  SET_EREC(jk, fk, fip, oprc_id, 0, enm, rec);
  rec->EFLAG = eflag;
}

// Kind 41 gives 5, and so do 0 and 127, whereas CVT_JKD_FM_FKD gives those two codes of their own
// and rejects unlisted kinds with -1.
int32_t CVT_BKD_FM_FKIND(int32_t fk) {
  switch (fk) {
    case 1: case 3: return 1;
    case 5: case 26: return 2;
    case 10: case 29: return 3;
    case 31: return 8;
    case 35: return 6;
    case 37: return 4;
    case 38: return 7;
    default: return 5;  // sets, kind 127 and every kind not listed
  }
}

void GET_INF_SUB(void* edb, int32_t* jk, int32_t* fk, int32_t* fip, uint8_t* enm,
                 int32_t* oprc_id) {
  EREC r = current_record(blk(edb));
  *jk = r.JK;
  *fk = r.FK;
  *fip = r.FIP;
  copy_text(enm, r.ENM, 40);
  *oprc_id = r.OPRC_ID;
}

void PUT_INF_SUB(void* edb, int32_t jk, int32_t fk, int32_t fip, const uint8_t* enm,
                 int32_t oprc_id) {
  // Writes at the block's current position, so the caller must have positioned it first. Flags and
  // face word go out as 0.
  EREC r;
  ENTITY_GOUSEI(&r, int16_t(jk), int8_t(fk), fip, oprc_id, 0, enm);
  E_PUT(blk(edb), reinterpret_cast<const uint8_t*>(&r));
}

}  // extern "C"
