// Copies of system memory that keep the database error word whole.
#include "error_word.h"

#include <algorithm>
#include <cstring>

namespace nubex::detail {

namespace {

// The bytes [lo, hi) of [offset, offset + n) that lie in the error word.
bool db_error_bytes(int32_t offset, int32_t n, int32_t& lo, int32_t& hi) {
  // A copy of 4 bytes at 0xF9EE gives lo 0xF9F0 and hi 0xF9F2, so two of its bytes lie in the
  // word.
  lo = std::max(offset, kDbErrorSlot);
  hi = std::min(offset + n, kDbErrorSlot + 4);
  // Without an overlap lo may lie past hi, so the callers use the two only on true.
  return lo < hi;
}

}  // namespace

void sysmem_copy_out(uint8_t* sysmem, int32_t offset, uint8_t* out, int32_t n) {
  int32_t lo = 0, hi = 0;
  if (!db_error_bytes(offset, n, lo, hi)) {
    std::memcpy(out, sysmem + offset, static_cast<size_t>(n));
    return;
  }
  std::memcpy(out, sysmem + offset, static_cast<size_t>(lo - offset));
  // One load for all covered bytes: a plain copy could mix the bytes of two reports.
  const uint32_t w = __atomic_load_n(db_error_word(sysmem), __ATOMIC_ACQUIRE);
  std::memcpy(out + (lo - offset), reinterpret_cast<const uint8_t*>(&w) + (lo - kDbErrorSlot),
              static_cast<size_t>(hi - lo));
  std::memcpy(out + (hi - offset), sysmem + hi, static_cast<size_t>(offset + n - hi));
}

void sysmem_copy_in(uint8_t* sysmem, int32_t offset, const uint8_t* in, int32_t n) {
  int32_t lo = 0, hi = 0;
  if (!db_error_bytes(offset, n, lo, hi)) {
    std::memcpy(sysmem + offset, in, static_cast<size_t>(n));
    return;
  }
  std::memcpy(sysmem + offset, in, static_cast<size_t>(lo - offset));
  uint32_t* at = db_error_word(sysmem);
  // A failed exchange puts the word's present value in `old`, so `w` is built anew on each turn.
  // The bytes outside [lo, hi) thus keep what a report stored meanwhile.
  uint32_t old = __atomic_load_n(at, __ATOMIC_ACQUIRE), w = 0;
  do {
    w = old;
    std::memcpy(reinterpret_cast<uint8_t*>(&w) + (lo - kDbErrorSlot), in + (lo - offset), static_cast<size_t>(hi - lo));
  } while (!__atomic_compare_exchange_n(at, &old, w, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE));
  std::memcpy(sysmem + hi, in + (hi - offset), static_cast<size_t>(offset + n - hi));
}

void sysmem_take_error_word(uint8_t* sysmem, int32_t slot, int32_t n, uint8_t* out) {
  int32_t lo = 0, hi = 0;
  // The result is not tested: the slot lies in the word by the caller's contract, so for n of 1 or
  // more the range is not empty.
  db_error_bytes(slot, n, lo, hi);
  uint32_t* at = db_error_word(sysmem);
  uint32_t old = __atomic_load_n(at, __ATOMIC_ACQUIRE), w = 0;
  do {
    w = old;
    auto* first = reinterpret_cast<uint8_t*>(&w) + (slot - kDbErrorSlot);
    if (*first & 1) *first = 0;
  } while (!__atomic_compare_exchange_n(at, &old, w, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE));
  // `old` is the word the exchange replaced, so `out` gets the first byte as it was before the
  // clearing.
  std::memcpy(out + (lo - slot), reinterpret_cast<const uint8_t*>(&old) + (lo - kDbErrorSlot),
              static_cast<size_t>(hi - lo));
}

}  // namespace nubex::detail
