// Writing a symbol sheet: symbols appended to the data, entered in the
// index, deleted by negating their number, and the index sorted by number
// before the sheet is closed (symbseat/sheet_reader.h).
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "qcore/text.h"
#include "symbseat/sheet_reader.h"

namespace symbseat {

namespace {

// Positions are 16-bit in the cursor and the index: records past this one
// are not written.
constexpr int32_t kLastWritable = 32766;

}  // namespace

int16_t Sheet::add(SEAT_CURSOR* cursor, int16_t number, const uint8_t* name, double r1, double r2) {
  int16_t before = max_no_;
  if (!source_) return before;
  int32_t at = last_dat_ + 1;
  add_head_ = -1;
  add_count_ = 0;
  if (at > kLastWritable) return before;
  SEAT_HEAD_REC h{};
  std::string_view n = name ? qor::pstr_view(name) : std::string_view();
  size_t len = qor::safe_cut(n, kSeatNameMax);
  h.name_len = uint8_t(len);
  std::memcpy(h.name, n.data(), len);
  h.r1 = float(r1);
  h.r2 = float(r2);
  h.count = 0;
  status_ = source_->write_data(at, &h);
  if (status_ != 0) return before;
  last_dat_ = at;
  add_head_ = at;
  cursor->cur_no = number;
  cursor->dat_pos = at + 1;
  if (number > max_no_) max_no_ = number;
  changed_ = true;
  return before;
}

void Sheet::put_prm(SEAT_CURSOR* cursor, const PRM_REC* prm) {
  if (!source_ || add_head_ < 0 || !prm) return;
  int32_t at = cursor->dat_pos;
  if (at != last_dat_ + 1 || at > kLastWritable) return;
  status_ = source_->write_data(at, prm);
  if (status_ != 0) return;
  last_dat_ = at;
  cursor->dat_pos = at + 1;
  ++add_count_;
}

void Sheet::add_end(SEAT_CURSOR* cursor) {
  if (!source_ || add_head_ < 0) return;
  int16_t number = cursor->cur_no;
  int32_t head = add_head_;
  int16_t count = add_count_;
  add_head_ = -1;
  add_count_ = 0;
  SymbolHead old{};
  int32_t pos = 0;
  if (found(cursor, number, &old)) {
    pos = cursor->idx_pos;
  } else {
    pos = last_idx_ + 1;
    if (pos > kLastWritable) return;
  }
  SEAT_IDX_REC e{number, int16_t(head)};
  status_ = source_->write_index(pos, &e);
  if (status_ != 0) return;
  if (pos > last_idx_) last_idx_ = pos;
  if (first_live_ > pos) first_live_ = pos;
  // The header learns its count.
  SEAT_HEAD_REC h{};
  if (source_->read_data(head, &h) == 0) {
    h.count = count;
    status_ = source_->write_data(head, &h);
  }
  memo_set_ = false;
  cursor->idx_pos = int16_t(pos);
  cursor->cur_no = number;
  cursor->dat_pos = head + 1;
}

int16_t Sheet::remove(SEAT_CURSOR* cursor, int16_t number) {
  changed_ = true;
  SymbolHead h{};
  if (number <= 0 || !found(cursor, number, &h)) return 1;
  SEAT_IDX_REC e{int16_t(-number), 0};
  if (!entry(cursor->idx_pos, &e)) return 1;
  e.number = int16_t(-number);
  status_ = source_->write_index(cursor->idx_pos, &e);
  memo_set_ = false;
  cursor->cur_no = -1;
  return status_ == 0 ? 0 : 1;
}

void Sheet::sort_if_changed() {
  if (!source_ || !changed_ || last_idx_ < 2) return;
  std::vector<SEAT_IDX_REC> all;
  all.reserve(size_t(last_idx_ + 1));
  for (int32_t i = 0; i <= last_idx_; ++i) {
    SEAT_IDX_REC r{};
    if (!entry(i, &r)) return;
    all.push_back(r);
  }
  // Ascending by the signed number, equal numbers keeping their order (the
  // order of the exchange sort the sheets were always sorted with).
  std::stable_sort(all.begin(), all.end(),
                   [](const SEAT_IDX_REC& a, const SEAT_IDX_REC& b) { return a.number < b.number; });
  for (int32_t i = 0; i <= last_idx_; ++i) {
    status_ = source_->write_index(i, &all[size_t(i)]);
    if (status_ != 0) return;
  }
  changed_ = false;
  memo_set_ = false;
}

}  // namespace symbseat
