// The live records of one extended-data kind by their number: a table of
// its own slots (linear probing), so that indexing a drawing's records
// takes no allocation per record and the memory stays from one drawing to
// the next.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dfa {

class NumberIndex {
 public:
  // Adds `id` (> 0) for `number` unless the number has one already.
  void emplace(int16_t number, int32_t id) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    size_t i = home(number);
    while (slots_[i].id != 0) {
      if (slots_[i].number == number) return;
      i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = Slot{id, number};
    ++used_;
  }

  // The id of `number`, 0 when it has none.
  int32_t find(int16_t number) const {
    if (used_ == 0) return 0;
    for (size_t i = home(number);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].id == 0) return 0;
      if (slots_[i].number == number) return slots_[i].id;
    }
  }

  // Drops `number` when `id` is the one it has.
  void erase(int16_t number, int32_t id) {
    if (used_ == 0) return;
    const size_t mask = slots_.size() - 1;
    size_t i = home(number);
    while (slots_[i].id != 0 && slots_[i].number != number) i = (i + 1) & mask;
    if (slots_[i].id != id) return;
    // The slots after it that probed past it move back into the gap.
    for (size_t j = (i + 1) & mask; slots_[j].id != 0; j = (j + 1) & mask) {
      const size_t h = home(slots_[j].number);
      // slots_[j] stays when its home lies cyclically in (i, j].
      if (i <= j ? (i < h && h <= j) : (i < h || h <= j)) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = Slot{};
    --used_;
  }

  void clear() {
    if (used_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
  }

  size_t size() const { return used_; }

 private:
  struct Slot {
    int32_t id = 0;  // 0: free
    int16_t number = 0;
  };

  size_t home(int16_t number) const {
    // The numbers of a kind mostly run 1, 2, 3...: spread over the table
    // by the top bits of the product.
    return size_t(uint64_t(uint16_t(number) + 1) * 0x9E3779B97F4A7C15ull >> shift_);
  }

  void grow() {
    std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    shift_ = 64 - __builtin_ctzll(slots_.size());
    used_ = 0;
    for (const Slot& s : old)
      if (s.id != 0) emplace(s.number, s.id);
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
  int shift_ = 64;  // 64 - log2 of the table's size
};

}  // namespace dfa
