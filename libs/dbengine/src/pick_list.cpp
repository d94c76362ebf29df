// The view's pick list: the ids of the elements the open view shows.
#include <algorithm>
#include <cstring>

#include "pick.h"

namespace dbeng {

// Keeps element ids in slots 1 to count_ of ids_, slot 0 being unused. A count_ of -1 marks an
// overflowed list: append, set, sort, copy and at then do nothing or yield nothing until reset.
// append does not keep order, so sort must run before search or set relies on ascending ids.
void PickList::reset() {
  count_ = 0;
  note();
}

void PickList::append(int32_t id) {
  if (count_ < 0) return;
  if (count_ >= kCapacity) {
    count_ = -1;
    return;
  }
  ids_[++count_] = id;
}

// Quicksort without recursion over ids_[1..count_]: pending ranges on an
// explicit stack, the smaller side continued first.
void PickList::sort() {
  if (count_ <= 1) return;
  struct Range {
    int32_t l, r;
  };
  static thread_local Range stack[kCapacity];
  int32_t top = 0;
  int32_t l = 1, r = count_;
  for (;;) {
    int32_t i = l, j = r;
    // The pivot is copied by value because the swaps may move its slot.
    const int32_t pivot = ids_[(l + r) / 2];
    while (i <= j) {
      while (ids_[i] < pivot) ++i;
      while (ids_[j] > pivot) --j;
      if (i <= j) {
        std::swap(ids_[i], ids_[j]);
        ++i;
        --j;
      }
    }
    if (l < j) {
      if (i < r) {
        // The left part waits while the right one is continued. Waiting ranges are disjoint and
        // hold at least two ids, so kCapacity slots suffice.
        stack[top++] = {l, j};
        l = i;
      } else {
        r = j;
      }
    } else if (i < r) {
      l = i;
    } else {
      if (top == 0) return;
      --top;
      l = stack[top].l;
      r = stack[top].r;
    }
  }
}

// Position of k in the ascending ids: p is where it is or would go.
bool PickList::search(int32_t k, int32_t& p) const {
  int32_t lo = 1, hi = count_;
  for (;;) {
    if (lo > hi) {
      p = lo;
      return false;
    }
    if (ids_[lo] >= k) {
      p = lo;
      return ids_[lo] == k;
    }
    if (ids_[hi] <= k) {
      p = ids_[hi] == k ? hi : hi + 1;
      return ids_[hi] == k;
    }
    if (hi - lo < 24) {
      p = lo;
      while (ids_[p] < k) ++p;
      return ids_[p] == k;
    }
    const int32_t m = (lo + hi) / 2;
    // Both ends were just compared with k and ruled out, so each can move inward and the loop
    // ends.
    if (ids_[m] > k) {
      lo = lo + 1;
      hi = m - 1;
    } else {
      lo = m;
      hi = hi - 1;
    }
  }
}

void PickList::set(int32_t id, bool add) {
  if (count_ < 0) return;
  if (count_ == 0) {
    if (add) append(id);
    return;
  }
  int32_t p = 0;
  const bool found = search(id, p);
  if (add) {
    if (found) return;
    if (count_ >= kCapacity) {
      count_ = -1;
      return;
    }
    // Moves the ids from p to count_ up one slot; for p = count_ + 1 the size is 0.
    std::memmove(&ids_[p + 1], &ids_[p], size_t(count_ - p + 1) * sizeof(int32_t));
    ids_[p] = id;
    ++count_;
  } else if (found) {
    std::memmove(&ids_[p], &ids_[p + 1], size_t(count_ - p) * sizeof(int32_t));
    --count_;
  }
}

int32_t PickList::copy(int32_t* out, int32_t room) const {
  // The clamp turns an overflowed list or a negative room into 0 ids.
  const int32_t n = std::clamp(count_, 0, std::max(room, 0));
  if (n > 0) std::memcpy(out, &ids_[1], size_t(n) * sizeof(int32_t));
  return n;
}

bool PickList::at(int32_t index, int32_t& id) const {
  if (index < 1 || index > count_) {
    id = 0;
    return false;
  }
  id = ids_[index];
  return true;
}

}  // namespace dbeng
