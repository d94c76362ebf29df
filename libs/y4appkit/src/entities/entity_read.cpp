// Reading information records: the entity of a figure, of a name or of an
// id, names taken or reserved, face words and flags, and the operation
// record of an entity's child.
#include <cstring>

#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "qcore/record.h"
#include "y4edbdll/y4edbdll.h"

using namespace appkit;

namespace {

using qor::edb::figure_key;

// Figure kind of the last GET_INF_NMFK scan, for NXT_INF_NMFK.
int32_t g_nmfk_fk = 0;

// For JK above 100 the entity's child of that kind answers, when it has one.
void child_answers(uint8_t* b, int32_t eid, int32_t jk, int32_t* jid, int32_t* oprc_id) {
  // Kinds up to 100 mean the entity itself. Then, and when the child is missing, the caller's
  // values stand, so they must be filled in before this call.
  if (jk <= 100) return;
  int32_t cid = 0;
  GREC g{};
  if (!read_child(b, eid, jk, &cid, &g)) return;
  *jid = cid;
  *oprc_id = g.OPRC_ID;
}

// The scan of a name search for the kept figure kind. Every record seen
// fills the outputs; `step_first` continues after the last match.
void scan_nmfk(uint8_t* b, int32_t fk, bool step_first, int32_t* eid, int32_t* fip,
               int32_t* oprc_id, int32_t* jk, int32_t* rc) {
  // The first round of a new search judges the record the caller's seek found; a continued search
  // moves on first, or it would return the same match again.
  for (bool step = step_first;; step = true) {
    if (step) EDB_SEEK2(b);
    int32_t id = 0;
    *rc = EDB_RTN(b, &id);
    // On a failed step the outputs still hold the last record seen, perhaps of another kind, so
    // callers must look at rc first.
    if (*rc != 0) return;
    if (eid) *eid = id;
    EREC r = current_record(b);
    *jk = r.JK;
    *fip = r.FIP;
    *oprc_id = r.OPRC_ID;
    if (r.FK == fk) {
      // A record of the right kind with figure 0 holds the name without a figure; 255 reports this
      // apart from "not found".
      if (r.FIP == 0) *rc = 255;
      return;
    }
  }
}

}  // namespace

extern "C" {

void RDA_INF_FM_FIP(void* edb, int32_t fk, int32_t fip, int32_t jk, int32_t* jid, uint8_t* enm,
                    int32_t* oprc_id) {
  uint8_t* b = blk(edb);
  *jid = 0;
  copy_text(enm, nullptr, 40);
  *oprc_id = -1;
  EDB_FSEEK(b, fk, figure_key(fip));
  int32_t id = 0;
  if (!found_id(b, &id)) return;
  EREC r = current_record(b);
  *oprc_id = r.OPRC_ID;
  // The name is always the entity's own, even when child_answers then replaces the id and
  // operation id with those of the child.
  copy_text(enm, r.ENM, 40);
  *jid = id;
  child_answers(b, id, jk, jid, oprc_id);
}

void REP_INF_FM_ENM(void* edb, int32_t jk, int32_t fk, const uint8_t* enm, int32_t* jid,
                    int32_t* fip, int32_t* oprc_id) {
  uint8_t* b = blk(edb);
  Name40 name(enm);
  *jid = 0;
  *fip = 0;
  *oprc_id = -1;
  int32_t number = 0;
  GET_NO_FM_ENAME(name.p(), &number);
  // A name that breaks the form gives number 0 and is not searched for; the outputs keep 0, 0 and
  // -1.
  if (number <= 0) return;
  EDB_NSEEK(b, fk, name.p());
  int32_t id = 0;
  if (!found_id(b, &id)) return;
  EREC r = current_record(b);
  *fip = r.FIP;
  *oprc_id = r.OPRC_ID;
  *jid = id;
  child_answers(b, id, jk, jid, oprc_id);
}

void RDA_INF_FM_EID(void* edb, int32_t* eid, int32_t* jk, uint8_t* enm, int32_t* fk, int32_t* fip,
                    int32_t* oprc_id) {
  int32_t face = 0, eflag = 0;
  uint8_t flag = 0;
  uint8_t name[41] = {};
  // Child and negative ids are accepted by magnitude. Id 0, which also stands for the lowest
  // 32-bit value, skips the read and takes the same exit as a failed one.
  int32_t id = id_mag(*eid);
  if (id == 0) flag = 1;
  else EDB_READ(blk(edb), id, jk, &face, oprc_id, &eflag, name, fk, fip, &flag);
  if (flag & 1) {
    *eid = 0;
    *fip = 0;
    return;
  }
  // The name is read into a local buffer first, so enm is left alone on failure; a caller
  // recognises that case by *eid being 0.
  copy_text(enm, name, 40);
}

void RD_INF_FM_EID(void* edb, int32_t* eid, int32_t* jk, uint8_t* enm, int32_t* fk, int32_t* fip) {
  int32_t scratch = 0;
  RDA_INF_FM_EID(edb, eid, jk, enm, fk, fip, &scratch);
}

void GET_INF_EID(void* edb, int32_t eid, int32_t* jk, int32_t* fk, uint8_t* enm, int32_t* oprc_id,
                 int32_t* rc) {
  uint8_t* b = blk(edb);
  int32_t lvl0 = 0, id = 0;
  // A child id is led to its level-0 entity first, because GET_INF_SUB reads the record the block
  // stands on.
  EDB_CHK_LVL0(b, id_mag(eid), &lvl0);
  EDB_POS(b, lvl0);
  *rc = EDB_RTN(b, &id);
  if (*rc != 0) return;
  int32_t fip = 0;
  GET_INF_SUB(edb, jk, fk, &fip, enm, oprc_id);
  // The outputs are already filled when 255 is returned, so the entity's name and kind can still
  // be used.
  if (fip == 0) *rc = 255;
}

void GET_INF_EID2(void* edb, int32_t fk, int32_t fip, int32_t* jk, uint8_t* enm, int32_t* oprc_id,
                  int32_t* rc) {
  uint8_t* b = blk(edb);
  int32_t id = 0;
  EDB_FSEEK(b, fk, figure_key(fip));
  *rc = EDB_RTN(b, &id);
  if (*rc != 0) return;
  int32_t rfk = 0, rfip = 0;
  GET_INF_SUB(edb, jk, &rfk, &rfip, enm, oprc_id);
  if (rfip == 0) *rc = 255;
}

void GET_INF_NMFK(void* edb, const uint8_t* enm, int32_t fk, int32_t* fip, int32_t* oprc_id,
                  int32_t* jk, int32_t* rc) {
  Name40 name(enm);
  // Kept for NXT_INF_NMFK, which gets no kind. There is one value for all blocks, so a new search
  // replaces it, and the continuation also needs the block's position left alone in between.
  g_nmfk_fk = fk;
  EDB_NSEEK(blk(edb), fk, name.p());
  scan_nmfk(blk(edb), fk, false, nullptr, fip, oprc_id, jk, rc);
}

void NXT_INF_NMFK(void* edb, int32_t* fip, int32_t* oprc_id, int32_t* jk, int32_t* rc) {
  scan_nmfk(blk(edb), g_nmfk_fk, true, nullptr, fip, oprc_id, jk, rc);
}

void SEK_RSV_FM_NMFK(void* edb, int32_t fk, const uint8_t* enm, int32_t* eid, bool* reserved,
                     int32_t* rc) {
  Name40 name(enm);
  EDB_NSEEK(blk(edb), fk, name.p());
  *reserved = false;
  int32_t fip = 0, oprc_id = 0, jk = 0;
  scan_nmfk(blk(edb), fk, false, eid, &fip, &oprc_id, &jk, rc);
  // A reserved name counts as found: rc becomes 0 and the flag is set. Other nonzero codes pass
  // through with the flag false.
  if (*rc == 255) {
    *reserved = true;
    *rc = 0;
  }
}

void GET_FACE_INF(void* edb, int32_t eid, int32_t* face_inf, int32_t* rc) {
  // On failure only rc is written; *face_inf keeps its old value.
  if (!pos_level0(blk(edb), eid)) {
    *rc = 1;
    return;
  }
  *face_inf = current_record(blk(edb)).FACE_INF;
  *rc = 0;
}

void GET_MEN_INF(void* edb, int32_t fip, int32_t* flag1, int32_t* flag2, int32_t* rc) {
  uint8_t* b = blk(edb);
  *flag1 = 0;
  *flag2 = 0;
  *rc = 1;
  EDB_FSEEK(b, 37, figure_key(fip));
  int32_t eid = 0, cid = 0;
  GREC g{};
  // Both flags stay 0 and rc stays 1 unless the face has a child of kind 204. With MEN_INF 0x8,
  // flag1 is 0 and flag2 is 1, as either bit of 0xC sets it.
  if (!found_id(b, &eid) || !read_child(b, eid, 204, &cid, &g)) return;
  *rc = 0;
  *flag1 = (g.MEN_INF & 0x2) ? 1 : 0;
  *flag2 = (g.MEN_INF & 0xC) ? 1 : 0;
}

void RD_EDB_OPRC(void* edb, int32_t jk, int32_t fk, const uint8_t* enm, int32_t* value) {
  uint8_t* b = blk(edb);
  Name40 name(enm);
  EDB_NSEEK(b, fk, name.p());
  int32_t eid = 0, cid = 0;
  GREC g{};
  if (!found_id(b, &eid) || !read_child(b, eid, jk, &cid, &g)) return;
  // -1 means that no operation record is attached. Here, as with a missing entity or child, *value
  // is not written, so the caller must preset it.
  if (g.OPRC_ID == -1) return;
  uint8_t rec[kOperecSize] = {};
  GET_OPRC_ID(kept_ocb(), g.OPRC_ID, rec);
  *value = qor::ld_i32(rec + 7);
}

}  // extern "C"
