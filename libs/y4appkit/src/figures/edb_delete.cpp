// Entity deletes and the straight-line edits that delete or keep entities.
#include "figures/figures_internal.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;
using appkit::blk;

namespace {

int32_t level0(void* edb, int32_t id) {
  int32_t l0 = 0;
  EDB_CHK_LVL0(blk(edb), id_mag(id), &l0);
  return l0;
}

}  // namespace

extern "C" {

void ERASE_EDB(void* edb, int32_t jk, int32_t jid) {
  uint8_t* b = blk(edb);
  const int32_t l0 = level0(edb, jid);
  if (l0 == 0) return;  // no such entity
  int32_t child = 0;
  uint8_t result = 0;
  if (jk >= 100) {
    EDB_CSEEK(b, l0, jk);
    if (appkit::found_id(b, &child)) appkit::E_GDEL(b, child, &result);
    if (id_mag(jid) == l0) return;  // the entity itself stays
    EDB_CSEEK(b, l0, 0);
    if (!appkit::found_id(b, &child)) appkit::E_DEL(b, l0);
    return;
  }
  // Every child, each deleted on a copy of the block so that the scan of
  // the children goes on where it was.
  for (EDB_CSEEK(b, l0, 0); appkit::found_id(b, &child); EDB_SEEK2(b)) {
    EdbCopy copy;
    copy.take(b);
    appkit::E_GDEL(copy.edb(), child, &result);
  }
  appkit::E_DEL(b, l0);
}

void DEL_EDB(void* edb, int32_t jid) {
  uint8_t* b = blk(edb);
  // The figure number takes the sign of the id: an id of 0 has none and
  // names no entity.
  const int32_t l0 = level0(edb, jid);
  if (jid == 0 || l0 == 0 || !appkit::pos_level0(b, l0)) return;
  const EREC r = appkit::current_record(b);
  erase_figure(fdb_of(edb), r.FK, jid < 0 ? -r.FIP : r.FIP);
  appkit::E_DEL(b, l0);
}

void DEL_EDB2(void* edb, int32_t fk, int32_t fip) {
  uint8_t* b = blk(edb);
  EDB_FSEEK(b, fk, id_mag(fip));
  int32_t id = 0;
  if (appkit::found_id(b, &id)) appkit::E_DEL(b, id);
  erase_figure(fdb_of(edb), fk, fip);
}

void CUT_EDB_SLN(void* edb, int32_t line, int32_t value2, int32_t value3) {
  FDB_CKNDLN_BUN(fdb_of(edb), line, value2, value3);
  // The old line has been replaced by its pieces: it goes with its entity,
  // or alone when it has none.
  if (int32_t eid = AKD_FA(edb, kLine, line); eid != 0)
    DEL_EDB(edb, eid);
  else
    erase_figure(fdb_of(edb), kLine, line);
}

void GRP_EDB_SLN(void* edb, int32_t value1, int32_t value2, int32_t value3) {
  const int32_t joined = id_mag(value3);
  if (joined == id_mag(value1) || joined == id_mag(value2)) return;
  FDB_CKNDLN_GOU(fdb_of(edb), value1, value2, joined);
}

}  // extern "C"
