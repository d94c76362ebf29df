// Writing information records: entities and their children, names reserved
// and renamed, kind codes, face words and flags.
#include <cstring>

#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "qcore/record.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit;

namespace appkit {

// Writes entities and their child records through the entity-database block. Most routines seek an
// entity by id, figure number or name, confirm it with found_id, then put a whole record at the
// position reached; appending routines first move to the end with EDB_EOD. Kinds below 100 live in
// the entity record itself, kinds from 100 up get a child filed by WT_INF_JDB2. Where the caller
// passes no OPRC_ID, library_oprc_id supplies one from the kept operation block: the current id
// when OPRC_SENSE gives 2, otherwise a new one.
int32_t library_oprc_id() {
  uint8_t* ocb = kept_ocb();
  return OPRC_SENSE(ocb) == 2 ? GET_NOW_OPRC_ID(ocb) : GET_NEW_OPRC_ID(ocb);
}

}  // namespace appkit

namespace {

using qor::edb::figure_key;

// Moves the straight lines of kinds 0 and 3 that end at `old_pt` to
// `new_pt`, on a copy of the figure-database block so that the caller's
// search position stays.
void REPLASE_LINE(const uint8_t* fdb, int32_t old_pt, int32_t new_pt) {
  uint8_t f[512];
  // Reads a full 512 bytes, so fdb must point to a block at least that long.
  std::memcpy(f, fdb, sizeof f);
  int32_t after = 0, line = 0;
  for (;;) {
    FDB_SRCSLN_COD(f, after, old_pt, &line);
    if (line <= after) break;  // end of the search (0), or a search that does not advance
    uint8_t rec[qor::fdb::kSlnRecSize] = {};
    FDB_SLNREP(f, line, reinterpret_cast<SLN_REC*>(rec));
    if (FDB_RTN(f) == 0 && (rec[0] == 0 || rec[0] == 3)) {
      if (qor::ld_i32(rec + 1) == old_pt) qor::st_i32(rec + 1, new_pt);
      else qor::st_i32(rec + 5, new_pt);
      FDB_SLNCHG(f, line, reinterpret_cast<const SLN_REC*>(rec));
    }
    // Resuming after the line just handled makes the line numbers strictly rise, which is what
    // ends the loop.
    after = line;
  }
}

void put(uint8_t* b, const EREC& r) { E_PUT(b, reinterpret_cast<const uint8_t*>(&r)); }

// The kind-204 child of the face with figure number |fip|.
bool face_child(uint8_t* b, int32_t fip, int32_t* cid, GREC* g) {
  // Two look-ups in order: the entity of figure kind 37 first, then its child, since read_child
  // needs the entity's id.
  EDB_FSEEK(b, 37, figure_key(fip));
  int32_t eid = 0;
  return found_id(b, &eid) && read_child(b, eid, 204, cid, g);
}

}  // namespace

extern "C" {

// For kinds from 100 up there are three outcomes: a missing or flagged child is added anew, an
// unclaimed one is taken over, and one already claimed is left as it is with its id returned.
void WT_INF_JDB2(void* edb, int32_t jk, int32_t eid, int32_t* jid, int32_t oprc_id) {
  uint8_t* b = blk(edb);
  if (jk < 100) {
    *jid = eid;
    return;
  }
  EDB_CSEEK(b, eid, jk);
  int32_t cid = 0;
  bool found = found_id(b, &cid);
  *jid = cid;
  GREC g{};
  // Starts as 1 so that a child counts as absent unless EDB_GREP clears the bit.
  uint8_t flag = 1;
  if (found) EDB_GREP(b, cid, &g, &flag);
  GREC n;
  uint8_t result = 0;
  if (!found || (flag & 1)) {
    SET_GREC(int16_t(jk), eid, oprc_id, 0, &n);
    E_GADD(b, jid, reinterpret_cast<const uint8_t*>(&n), &result);
  } else if (g.OPRC_ID == -1 || g.JK == 0) {
    SET_GREC(int16_t(jk), eid, oprc_id, g.MEN_INF, &n);
    E_GCHG(b, cid, reinterpret_cast<const uint8_t*>(&n), &result);
  }
}

void WT_INF_JDB(void* edb, int32_t jk, int32_t eid, int32_t* jid) {
  WT_INF_JDB2(edb, jk, eid, jid, library_oprc_id());
}

// jid works both ways. On entry a positive id that can be found selects the entity to overwrite,
// and any other value appends a new one; on return it holds the id for kind jk, which is the
// entity's own below 100 and the child's otherwise.
void WT_INF_EDB2(void* edb, int32_t* jid, int32_t jk, const uint8_t* enm, int32_t fk, int32_t fip,
                 int32_t oprc_id) {
  uint8_t* b = blk(edb);
  Name40 name(enm);
  int32_t kind = jk;
  int16_t face = 0;
  bool positioned = *jid > 0 && pos_level0(b, *jid);
  if (positioned) {
    EREC old = current_record(b);
    face = old.FACE_INF;
    // A positive OPRC_ID and a kind from 1 to 99 already in the record win over the arguments.
    // Calling with jk 204 on an entity of kind 5 leaves the entity at 5 and files 204 as its child
    // below.
    if (old.OPRC_ID > 0) oprc_id = old.OPRC_ID;
    if (old.JK >= 1 && old.JK <= 99) kind = old.JK;
    // When a point entity is given another figure number, the lines ending at the old one are
    // moved along. The old number is known only from the record read above, before the put
    // replaces it.
    if (old.FK == 1 && fip != old.FIP) REPLASE_LINE(fdb_of(edb), old.FIP, fip);
  } else {
    EDB_EOD(b);
  }
  EREC r;
  SET_EREC(int16_t(kind), int8_t(fk), fip, oprc_id, face, name.p(), &r);
  put(b, r);
  // Only a put that took gives the entity's id; a refused one files no
  // child for a stale id.
  int32_t id = 0;
  if (!found_id(b, &id) || id <= 0) {
    *jid = 0;
    return;
  }
  WT_INF_JDB2(edb, jk, id, jid, oprc_id);
}

void WT_INF_EDB(void* edb, int32_t* jid, int32_t jk, const uint8_t* enm, int32_t fk, int32_t fip) {
  WT_INF_EDB2(edb, jid, jk, enm, fk, fip, library_oprc_id());
}

// An entity already tied to this figure only gains the record of kind jk; its name and figure
// number stay, and enm is used only when a new entity has to be made.
void WT_INF_EDB_IP(void* edb, int32_t fk, int32_t fip, int32_t jk, const uint8_t* enm,
                   int32_t* jid) {
  Name40 name(enm);
  EDB_FSEEK(blk(edb), fk, figure_key(fip));
  int32_t id = 0;
  if (found_id(blk(edb), &id)) {
    WT_INF_JDB(edb, jk, id, jid);
    return;
  }
  *jid = 0;
  // jid is 0 here, so WT_INF_EDB appends instead of overwriting an entity the caller's old value
  // might name.
  WT_INF_EDB(edb, jid, jk, name.p(), fk, fip);
}

// Same course as WT_INF_EDB_IP with the name as the key; fip matters only for a new entity.
void WT_INF_EDB_NM(void* edb, int32_t jk, const uint8_t* enm, int32_t fk, int32_t fip,
                   int32_t* jid) {
  Name40 name(enm);
  EDB_NSEEK(blk(edb), fk, name.p());
  int32_t id = 0;
  if (found_id(blk(edb), &id)) {
    WT_INF_JDB(edb, jk, id, jid);
    return;
  }
  *jid = 0;
  WT_INF_EDB(edb, jid, jk, name.p(), fk, fip);
}

// Appends without looking for an entity of the same name or figure, so a caller that must avoid
// duplicates searches first. jid is 0 if the put was refused.
void PUT_EDB_INFORMATION(void* edb, int32_t jk, int32_t fk, int32_t fip, int32_t oprc_id,
                         uint8_t eflag, const uint8_t* enm, int32_t* jid) {
  uint8_t* b = blk(edb);
  EREC r;
  ENTITY_GOUSEI(&r, int16_t(jk), int8_t(fk), fip, oprc_id, eflag, enm);
  EDB_EOD(b);
  put(b, r);
  found_id(b, jid);
}

void CHG_EDB_INFORMATION(void* edb, int32_t eid, int32_t jk, int32_t fk, int32_t fip,
                         int32_t oprc_id, uint8_t eflag, const uint8_t* enm) {
  EREC r;
  ENTITY_GOUSEI(&r, int16_t(jk), int8_t(fk), fip, oprc_id, eflag, enm);
  // An id that cannot be found changes nothing, and the caller is not told.
  if (pos_level0(blk(edb), eid)) put(blk(edb), r);
}

void CHG_INF_EID(void* edb, int32_t eid, const uint8_t* enm, int32_t jk, int32_t fk,
                 int32_t oprc_id) {
  Name40 name(enm);
  if (!pos_level0(blk(edb), eid)) return;
  // The record is read before the write because PUT_INF_SUB replaces it whole and the figure
  // number has to be carried over.
  EREC old = current_record(blk(edb));
  PUT_INF_SUB(edb, jk, fk, old.FIP, name.p(), oprc_id);
}

void CHG_INF_ENM(void* edb, const uint8_t* enm, int32_t jk, int32_t fk, int32_t oprc_id) {
  Name40 name(enm);
  EDB_NSEEK(blk(edb), fk, name.p());
  int32_t id = 0;
  if (found_id(blk(edb), &id)) CHG_INF_EID(edb, id, name.p(), jk, fk, oprc_id);
}

void CHG_INF_EID2(void* edb, int32_t fk, int32_t fip, const uint8_t* enm, int32_t jk,
                  int32_t oprc_id) {
  Name40 name(enm);
  EDB_FSEEK(blk(edb), fk, figure_key(fip));
  int32_t id = 0;
  if (!found_id(blk(edb), &id)) return;
  // The figure number is taken back from the record, not from the argument, which reached the
  // search only through figure_key.
  EREC old = current_record(blk(edb));
  PUT_INF_SUB(edb, jk, fk, old.FIP, name.p(), oprc_id);
}

void RENAME_EDB(void* edb, int32_t, int32_t fk, int32_t number, const uint8_t* old_part,
                const uint8_t* new_part) {
  uint8_t* b = blk(edb);
  Text<80> from(old_part), to(new_part);
  Name40 name;
  MAKE_ENM_FM_NUMNAM(fk, number, from.p(), name.p());
  EDB_NSEEK(b, fk, name.p());
  int32_t id = 0;
  if (!found_id(b, &id)) return;
  MAKE_ENM_FM_NUMNAM(fk, number, to.p(), name.p());
  // Reads the record while the block still stands on the entity found under the old name; only ENM
  // changes, so kind, figure, flags and face word survive.
  EREC r = current_record(b);
  std::memcpy(r.ENM, name.p(), sizeof r.ENM);
  // Places the block explicitly on the found id so that the put replaces that entity.
  EDB_POS(b, id);
  put(b, r);
}

void RSV_EID_FM_ENAME(void* edb, int32_t fk, const uint8_t* enm, int32_t* eid) {
  Name40 name(enm);
  bool reserved = false;
  int32_t rc = 0;
  SEK_RSV_FM_NMFK(edb, fk, name.p(), eid, &reserved, &rc);
  // A name not yet known gets a placeholder with kind 0, figure 0 and OPRC_ID -1. Those values
  // fail both keep tests in WT_INF_EDB2, so a later write to this id can fill in its own kind and
  // OPRC_ID.
  if (rc != 0) PUT_EDB_INFORMATION(edb, 0, fk, 0, -1, 0, name.p(), eid);
}

// jid must be a child's id; a flagged child is left alone and SKL_RMK is not called for it.
void CG_INF_JKD(void* edb, int32_t* jid, int16_t jk) {
  uint8_t* b = blk(edb);
  GREC g{};
  uint8_t flag = 0;
  EDB_GREP(b, *jid, &g, &flag);
  if (flag & 1) return;
  g.JK = jk;
  uint8_t result = 0;
  E_GCHG(b, *jid, reinterpret_cast<const uint8_t*>(&g), &result);
  SKL_RMK(b, *jid);
}

void PUSH_SKL_JID(void* edb, int32_t jid) { SKL_RMK(blk(edb), jid); }

void PUT_FACE_INF(void* edb, int32_t eid, int16_t face_inf) {
  if (!pos_level0(blk(edb), eid)) return;
  EREC r = current_record(blk(edb));
  r.FACE_INF = face_inf;
  put(blk(edb), r);
}

void PUT_MEN_INF(void* edb, int32_t fip, int32_t flag1, int32_t flag2) {
  // The first flag is bit 1 of the child's word, the second bit 2; bit 3,
  // which also reads as the second flag, is cleared with it.
  uint8_t* b = blk(edb);
  int32_t cid = 0;
  GREC g{};
  if (!face_child(b, fip, &cid, &g)) return;
  // With MEN_INF 0x1B, flag1 set and flag2 zero, the mask leaves 0x11 and the result is 0x13; bits
  // outside 1 to 3 are untouched.
  int16_t w = int16_t(g.MEN_INF & ~0xE);
  if (flag1) w = int16_t(w | 0x2);
  if (flag2) w = int16_t(w | 0x4);
  g.MEN_INF = w;
  uint8_t result = 0;
  E_GCHG(b, cid, reinterpret_cast<const uint8_t*>(&g), &result);
}

}  // extern "C"
