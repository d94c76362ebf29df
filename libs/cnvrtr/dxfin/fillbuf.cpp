/*
 * Keeps the records of one fill as a 1-based sequence, and each path as a start index and a count
 * into it. FILL_BUFF_INIT empties the buffer, FILL_BUFF_PUT_START opens a path, and FILL_BUFF_PUT
 * adds to the path opened last. It all works on the one shared f, so one fill is collected at a
 * time. The heap blocks come with the first record and stay until FILL_BUFF_HEAP_FINISH.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/fillbuf.h"

#include <memory>

#include "core/logfile.h"
#include "qcore/text.h"

namespace cnvrtr::dxfin {

namespace {

constexpr int32_t kBlockRecs = 512, kBlocks = 10;

struct Fill {
  std::unique_ptr<fil_rec[]> block[kBlocks];
  bool heap = false;
  int32_t cnt = 0;
  int32_t paths = 0;
  int16_t start[kFillPathMax] = {};
  int16_t count[kFillPathMax] = {};
  bool refused = false;  // a record of this fill was refused (logged once)
};
Fill f;

fil_rec* addr(int32_t i) {  // 1-based
  // Record 512 is slot 511 of block 0, record 513 slot 0 of block 1.
  const int32_t b = (i - 1) / kBlockRecs;
  return &f.block[b][static_cast<size_t>((i - 1) % kBlockRecs)];
}

void refuse() {
  if (f.refused) return;
  f.refused = true;
  qor::PStr m("塗りつぶしの境界が5120要素を超えました。超えた要素は読み込みません。");
  draw::log(kFillRecMax, m.raw());
}

}  // namespace

void FILL_BUFF_HEAP_INIT() {
  for (auto& b : f.block)
    if (!b) b.reset(new fil_rec[kBlockRecs]);
  f.heap = true;
}

void FILL_BUFF_HEAP_FINISH() {
  for (auto& b : f.block) b.reset();
  f.heap = false;
  f.cnt = 0;
  f.paths = 0;
}

// Leaves the heap blocks in place for the next fill and lets a refusal be logged again.
void FILL_BUFF_INIT() {
  f.cnt = 0;
  f.paths = 0;
  f.refused = false;
}

int32_t FILL_BUFF_INDEX() { return f.paths; }
int32_t FILL_BUFF_CNT() { return f.cnt; }

void FILL_BUFF_INDEX_CNT(int32_t index, int32_t* sidx, int32_t* count) {
  if (index < 1 || index > f.paths) {
    *sidx = 0;
    *count = 0;
    return;
  }
  *sidx = f.start[index - 1];
  *count = f.count[index - 1];
}

void FILL_BUFF_PUT_START() {
  if (f.paths >= kFillPathMax || f.cnt >= kFillRecMax) {
    refuse();
    return;
  }
  // The path starts at the record put next: with 4 records held, at 5.
  f.start[f.paths] = static_cast<int16_t>(f.cnt + 1);
  f.count[f.paths] = 0;
  ++f.paths;
}

void FILL_BUFF_PUT(bool* rtn, const fil_rec& rec) {
  if (f.cnt >= kFillRecMax) {
    refuse();
    *rtn = false;
    return;
  }
  if (!f.heap) FILL_BUFF_HEAP_INIT();
  ++f.cnt;
  *addr(f.cnt) = rec;
  // A record put before a path is opened is stored but belongs to none.
  if (f.paths > 0) ++f.count[f.paths - 1];
  *rtn = true;
}

void FILL_BUFF_GET(int32_t index, fil_rec* rec, bool* rtn) {
  if (index < 1 || index > f.cnt) {
    *rtn = false;
    return;
  }
  *rec = *addr(index);
  *rtn = true;
}

void FILL_BUFF_REV(int32_t index, const fil_rec& rec) {
  if (index >= 1 && index <= f.cnt) *addr(index) = rec;
}

void MOVEFILL3D_TO_2D(const fil_rec& s, fil_rec2d* d) {
  switch (s.bound_kind) {
    case 2:
      d->bound_kind = 2;
      d->l = {s.l.lxs, s.l.lys, s.l.lxe, s.l.lye};
      break;
    case 3:
      d->bound_kind = 3;
      d->a = {s.a.axs, s.a.ays, s.a.axt, s.a.ayt, s.a.axe, s.a.aye};
      break;
    case 4:
      d->bound_kind = 4;
      d->c = {s.c.cxc, s.c.cyc, s.c.cr};
      break;
    default:
      break;
  }
}

bool fill_heap_held() { return f.heap; }

}  // namespace cnvrtr::dxfin
