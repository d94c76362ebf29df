// The element work table "WORK_TBL.WF1": element ids collected once each,
// in blocks of 1024 ids, and read back in order; the entities of the
// drawing elements in an area collected into it.
#include <cstring>

#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4dbcal/files.h"
#include "y4dbcal/pick.h"
#include "y4nubexd/y4nubexd.h"
#include "zkaku_internal.h"

namespace {

constexpr const char* kTable = "WORK_TBL.WF1";
constexpr int32_t kIds = 1024;
constexpr int32_t kBlock = kIds * 4;

// Ids not yet written to the file. Unused places must stay 0, since a reader takes 0 as the end of
// the list.
int32_t fill[kIds];
int32_t fill_count = 0;
int32_t read_buf[kIds];
int32_t read_block = 0, read_index = kIds;

// Whole blocks only: a file of 5000 bytes counts as 5000 / 4096 = 1 block.
int32_t blocks_in_file() {
  qor::PStr name(kTable);
  return L_FSTAT(name.raw()) ? FILESIZE(name.raw()) / kBlock : 0;
}

bool read_at(int32_t block, int32_t* ids) {
  qor::PStr name(kTable);
  RECFILE f{};
  if (RECF_RESET(&f, name.raw(), kBlock) != 0) return false;
  const bool ok = RECF_SEEK(&f, block) == 0 && RECF_READ(&f, ids) == 0;
  RECF_CLOSE(&f);
  return ok;
}

bool append_block() {
  qor::PStr name(kTable);
  // Blocks are numbered from 0, so the count of blocks is also the number of the next one.
  const int32_t at = blocks_in_file();
  RECFILE f{};
  if (RECF_UPDATE(&f, name.raw(), kBlock) != 0) return false;
  const bool ok = RECF_SEEK(&f, at) == 0 && RECF_WRITE(&f, fill) == 0;
  return RECF_CLOSE(&f) == 0 && ok;
}

// True when the id is in the file or in the block being filled.
bool CHK_WORK_TBL_EID(int32_t eid) {
  for (int32_t i = 0; i < fill_count; ++i)
    if (fill[i] == eid) return true;
  // A buffer apart from read_buf, so that a search does not disturb a read in progress.
  int32_t ids[kIds];
  const int32_t blocks = blocks_in_file();
  for (int32_t b = 0; b < blocks; ++b) {
    if (!read_at(b, ids)) return false;
    for (int32_t id : ids)
      if (id == eid) return true;
  }
  return false;
}

}  // namespace

extern "C" void OPN_WORK_TBL() {
  std::memset(fill, 0, sizeof fill);
  fill_count = 0;
  FILE_ERASE(qor::PStr(kTable).raw());
}

extern "C" int32_t ADD_WORK_TBL(int32_t eid) {
  // Id 0 is never stored because it ends the list; 0 and a repeated id are answered as done.
  if (eid == 0 || CHK_WORK_TBL_EID(eid)) return 0;
  fill[fill_count++] = eid;
  if (fill_count < kIds) return 0;
  const bool ok = append_block();
  std::memset(fill, 0, sizeof fill);
  fill_count = 0;
  return ok ? 0 : -1;
}

extern "C" int32_t CLS_WORK_TBL() {
  // After an exact multiple of 1024 ids nothing is left to write; the reader then stops at the
  // block count instead of at a 0.
  if (fill_count == 0) return 0;
  const bool ok = append_block();
  std::memset(fill, 0, sizeof fill);
  fill_count = 0;
  return ok ? 0 : -1;
}

extern "C" void RDS_WORK_EID() {
  read_block = 0;
  // An index past the block makes the next RDE_WORK_EID load block 0.
  read_index = kIds;
}

extern "C" void RDE_WORK_EID(int32_t* eid) {
  *eid = 0;
  if (read_index >= kIds) {
    if (read_block >= blocks_in_file() || !read_at(read_block, read_buf)) return;
    ++read_block;
    read_index = 0;
  }
  *eid = read_buf[read_index];
  // The index stays on a 0, so later calls answer 0 again. With 1500 ids, block 1 holds 476 and
  // the reader rests at index 476.
  if (*eid != 0) ++read_index;
}

// Without an open drawing the table is left empty and the answer is 0. A failed add does not stop
// the walk, but the answer becomes -1.
extern "C" int32_t SET_ZUKAKU_KUKEI(const uint8_t* area42) {
  OPN_WORK_TBL();
  uint8_t* dbcb = seika_drawing();
  int32_t rc = 0;
  if (dbcb != nullptr) {
    DBCAL_PICK_AREA area{};
    std::memcpy(&area, area42, sizeof area);
    int32_t n = -1;
    for (FA_PIC_PRM(dbcb, &area, &n); n > 0; PIC_NEXT(dbcb, &n)) {
      // Several elements may lead to the same entity; ADD_WORK_TBL drops the repeats.
      int32_t entity = 0;
      LNK_PTOE(dbcb, n, &entity);
      if (entity > 0 && ADD_WORK_TBL(entity) != 0) rc = -1;
    }
  }
  return CLS_WORK_TBL() != 0 ? -1 : rc;
}

extern "C" void CPY_ZUSIKI_INF(int32_t n) { CPY_MKF_ZUSIKI_INF(n); }
