/*
 * Maps source ids to destination ids through a two-level table, with a hash map for ids past its
 * range. IB_DEF and IP_REP share IB_CLC's arithmetic, so a lookup reaches the very entry that was
 * stored.
 */
#include "core/idbuf.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace cnvrtr {

namespace {

constexpr int64_t kRangeMax = int64_t{TBL_MAX} * ONE_MAX;  // 2,795,520

std::unique_ptr<int32_t[]> g_cnv_buf[TBL_MAX];     // CNV_BUF
std::unordered_map<int32_t, int32_t> g_beyond;     // ids above kRangeMax

}  // namespace

void IB_CLC(int32_t src_id, int32_t* tbl_no, int32_t* one_no) {
  // The id is made zero-based first, so 1365 stays the last position of block 1 and 1366 becomes
  // block 2, position 1.
  int64_t s = static_cast<int64_t>(src_id) - 1;
  *tbl_no = static_cast<int32_t>(std::min<int64_t>(s / ONE_MAX + 1, TBL_MAX));
  *one_no = static_cast<int32_t>(s % ONE_MAX + 1);
}

void IB_OPN() { IB_CLS(); }

void IB_CLS() {
  for (int i = TBL_MAX - 1; i >= 0; --i) g_cnv_buf[i].reset();
  g_beyond.clear();
}

void IB_DEF(int32_t src_id, int32_t dst_id) {
  if (src_id < 1) return;
  if (src_id > kRangeMax) {
    g_beyond[src_id] = dst_id;
    return;
  }
  int32_t t = 0, o = 0;
  IB_CLC(src_id, &t, &o);
  auto& block = g_cnv_buf[t - 1];
  if (!block) {
    block = std::make_unique<int32_t[]>(ONE_MAX);
    // make_unique leaves zeros, which a lookup would return as a recorded id 0; unset entries must
    // read as NOT_FOUND.
    std::fill_n(block.get(), ONE_MAX, NOT_FOUND);
  }
  block[o - 1] = dst_id;
}

void IP_REP(int32_t src_id, int32_t* dst_id) {
  *dst_id = NOT_FOUND;
  if (src_id < 1) return;
  if (src_id > kRangeMax) {
    auto it = g_beyond.find(src_id);
    if (it != g_beyond.end()) *dst_id = it->second;
    return;
  }
  int32_t t = 0, o = 0;
  IB_CLC(src_id, &t, &o);
  if (g_cnv_buf[t - 1]) *dst_id = g_cnv_buf[t - 1][o - 1];
}

int32_t ib_blocks_held() {
  return static_cast<int32_t>(std::count_if(std::begin(g_cnv_buf), std::end(g_cnv_buf),
                                            [](const auto& b) { return b != nullptr; }));
}

}  // namespace cnvrtr
