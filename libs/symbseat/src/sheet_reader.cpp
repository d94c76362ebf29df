// The reading core of a symbol sheet: the walk over the index, the lookup
// by number with its one-entry memo, headers and primitive records
// (symbseat/sheet_reader.h).
#include "symbseat/sheet_reader.h"

#include <cstring>

#include "qcore/text.h"

namespace symbseat {

namespace {

// The cursor's index position is 16-bit: entries beyond it are out of reach.
constexpr int32_t kLastReachableEntry = 32766;

int32_t key(const SEAT_IDX_REC& r) { return r.number < 0 ? -int32_t(r.number) : r.number; }

}  // namespace

MemorySource::MemorySource(const uint8_t* idx, size_t idx_size, const uint8_t* dat, size_t dat_size)
    : idx_(idx), idx_size_(idx ? idx_size : 0), dat_(dat), dat_size_(dat ? dat_size : 0) {}

int32_t MemorySource::index_records() const {
  size_t n = idx_size_ / kSeatIdxSize;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : int32_t(n);
}

int32_t MemorySource::data_records() const {
  size_t n = dat_size_ / kSeatDatSize;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : int32_t(n);
}

int32_t MemorySource::read_index(int32_t n, SEAT_IDX_REC* rec) {
  if (n < 0 || n >= index_records()) return 100;
  std::memcpy(rec, idx_ + size_t(n) * kSeatIdxSize, kSeatIdxSize);
  return 0;
}

int32_t MemorySource::read_data(int32_t n, void* rec27) {
  if (n < 0 || n >= data_records()) return 100;
  std::memcpy(rec27, dat_ + size_t(n) * kSeatDatSize, kSeatDatSize);
  return 0;
}

void Sheet::open(SEAT_CURSOR* cursor, RecordSource* source, const char name8[8]) {
  source_ = source;
  last_idx_ = -1;
  last_dat_ = -1;
  if (source) {
    int32_t ni = source->index_records();
    int32_t nd = source->data_records();
    if (ni > 0) {
      last_idx_ = ni - 1 > kLastReachableEntry ? kLastReachableEntry : ni - 1;
      last_dat_ = nd - 1;
    }
  }
  memo_set_ = false;
  changed_ = false;
  add_head_ = -1;
  add_count_ = 0;
  status_ = 0;
  std::memcpy(cursor->seat_name, name8, 8);
  if (last_idx_ < 0) cursor->cur_no = -1;
  rewind(cursor);
  first_live_ = cursor->idx_pos;
  max_no_ = -1;
  SEAT_IDX_REC last{};
  if (last_idx_ >= 0 && entry(last_idx_, &last)) max_no_ = last.number;
}

void Sheet::close() {
  source_ = nullptr;
  last_idx_ = -1;
  last_dat_ = -1;
  memo_set_ = false;
}

bool Sheet::entry(int32_t n, SEAT_IDX_REC* rec) {
  if (!source_ || n < 0 || n > last_idx_) return false;
  status_ = source_->read_index(n, rec);
  return status_ == 0;
}

void Sheet::rewind(SEAT_CURSOR* cursor) {
  cursor->idx_pos = -1;
  step(cursor);
}

void Sheet::step(SEAT_CURSOR* cursor) {
  for (;;) {
    int32_t pos = int32_t(cursor->idx_pos) + 1;
    if (pos < 0) pos = 0;
    SEAT_IDX_REC rec{};
    if (pos > last_idx_ || !entry(pos, &rec)) {
      cursor->idx_pos = int16_t(pos > last_idx_ + 1 ? last_idx_ + 1 : pos);
      cursor->cur_no = -1;
      return;
    }
    cursor->idx_pos = int16_t(pos);
    if (rec.number > 0) {
      cursor->cur_no = rec.number;
      cursor->dat_pos = rec.head;
      return;
    }
  }
}

// The header at the cursor's data position; the cursor moves to the first
// primitive. False, cursor left, when the header lies outside the data.
bool Sheet::read_head(SEAT_CURSOR* cursor, SymbolHead* head) {
  int32_t at = cursor->dat_pos;
  if (!source_ || at < 0 || at > last_dat_) return false;
  SEAT_HEAD_REC h{};
  status_ = source_->read_data(at, &h);
  if (status_ != 0) return false;
  int len = h.name_len > kSeatNameMax ? kSeatNameMax : h.name_len;
  std::memset(head->name, 0, sizeof head->name);
  head->name[0] = uint8_t(len);
  std::memcpy(head->name + 1, h.name, size_t(len));
  head->r1 = h.r1;
  head->r2 = h.r2;
  // Records that are not in the data file are not the symbol's.
  int32_t room = last_dat_ - at;
  int32_t count = h.count < 0 ? 0 : h.count;
  head->count = int16_t(count > room ? room : count);
  cursor->dat_pos = at + 1;
  return true;
}

bool Sheet::found(SEAT_CURSOR* cursor, int16_t number, SymbolHead* head) {
  if (last_idx_ < 0) return false;
  int32_t pos = 0;
  SEAT_IDX_REC rec{};
  if (memo_set_ && memo_no_ == number) {
    pos = memo_pos_;
    rec = memo_rec_;
  } else {
    int32_t lo = first_live_, hi = last_idx_;
    SEAT_IDX_REC a{}, b{};
    if (lo > hi || !entry(lo, &a) || !entry(hi, &b)) return false;
    // A symbol deleted since the sheet was sorted keeps its place with its
    // number negated: it is compared by the number it had.
    if (key(a) > number || key(b) < number) return false;
    while (lo < hi) {
      int32_t mid = (lo + hi) / 2;
      SEAT_IDX_REC m{};
      if (!entry(mid, &m)) return false;
      if (key(m) < number) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    if (!entry(lo, &rec) || rec.number != number) return false;
    pos = lo;
  }
  SEAT_CURSOR at = *cursor;
  at.idx_pos = int16_t(pos);
  at.cur_no = number;
  at.dat_pos = rec.head;
  SymbolHead h{};
  if (memo_set_ && memo_no_ == number) {
    // The same symbol again (a drawing of many copies of it): its head as
    // read the last time.
    h = memo_head_;
    at.dat_pos = rec.head + 1;
    status_ = 0;
  } else if (!read_head(&at, &h)) {
    return false;
  }
  memo_set_ = true;
  memo_no_ = number;
  memo_pos_ = pos;
  memo_rec_ = rec;
  memo_head_ = h;
  *cursor = at;
  *head = h;
  return true;
}

bool Sheet::get_prm(SEAT_CURSOR* cursor, PRM_REC* prm) {
  if (!source_ || cursor->cur_no == -1) return false;
  int32_t at = cursor->dat_pos;
  if (at < 0 || at > last_dat_) return false;
  PRM_REC r{};
  status_ = source_->read_data(at, &r);
  if (status_ != 0) return false;
  *prm = r;
  cursor->dat_pos = at + 1;
  return true;
}

// The symbol at the cursor after a rewind or a step: its number and header,
// passing over entries whose header lies outside the data; -1 at the end.
void Sheet::walk_head(SEAT_CURSOR* cursor, int16_t* number, SymbolHead* head) {
  while (cursor->cur_no != -1) {
    if (read_head(cursor, head)) {
      *number = cursor->cur_no;
      return;
    }
    step(cursor);
  }
  *number = -1;
}

void Sheet::first(SEAT_CURSOR* cursor, int16_t* number, SymbolHead* head) {
  rewind(cursor);
  walk_head(cursor, number, head);
}

void Sheet::next(SEAT_CURSOR* cursor, int16_t* number, SymbolHead* head) {
  step(cursor);
  walk_head(cursor, number, head);
}

bool Sheet::name_get(SEAT_CURSOR* cursor, int16_t number, uint8_t* name17) {
  SymbolHead h{};
  int16_t n = -1;
  for (first(cursor, &n, &h); n != -1; next(cursor, &n, &h)) {
    if (n == number) {
      std::memcpy(name17, h.name, sizeof h.name);
      return true;
    }
  }
  return false;
}

int16_t Sheet::found_name(SEAT_CURSOR* cursor, const uint8_t* name) {
  SymbolHead h{};
  int16_t n = -1;
  for (first(cursor, &n, &h); n != -1; next(cursor, &n, &h)) {
    if (h.name[0] != name[0]) continue;
    // Letters fold; the second byte of a double-byte character never does.
    bool same = true, trail = false;
    for (int i = 1; i <= name[0] && same; ++i) {
      uint8_t a = h.name[i], b = name[i];
      if (!trail && a >= 'a' && a <= 'z') a = uint8_t(a - 32);
      if (!trail && b >= 'a' && b <= 'z') b = uint8_t(b - 32);
      same = a == b;
      trail = !trail && qor::is_lead(h.name[i]);
    }
    if (same) return n;
  }
  return -1;
}

int16_t Sheet::name_search(SEAT_CURSOR* cursor, const uint8_t* name) {
  SymbolHead h{};
  int16_t n = -1;
  for (first(cursor, &n, &h); n != -1; next(cursor, &n, &h)) {
    if (h.name[0] == name[0] && std::memcmp(h.name + 1, name + 1, name[0]) == 0) return n;
  }
  return -1;
}

}  // namespace symbseat
