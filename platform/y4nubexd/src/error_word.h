// The last database error of the session (SETNUBEXDBERROR): one aligned
// word of system memory that a report writes by one atomic store, without
// the session's lock, as it is read. Copies of system memory under the lock
// take and give the bytes of it that they cover by one atomic operation on
// the word, so that no copy and no report sees or leaves a word made of two
// writes.
#pragma once

#include <cstdint>

namespace nubex::detail {

inline constexpr int32_t kDbErrorSlot = 0xF9F0;
static_assert(kDbErrorSlot % alignof(uint32_t) == 0);

inline uint32_t* db_error_word(uint8_t* sysmem) { return reinterpret_cast<uint32_t*>(sysmem + kDbErrorSlot); }

// n bytes of system memory from `offset` to `out`.
void sysmem_copy_out(uint8_t* sysmem, int32_t offset, uint8_t* out, int32_t n);
// n bytes from `in` to system memory at `offset`.
void sysmem_copy_in(uint8_t* sysmem, int32_t offset, const uint8_t* in, int32_t n);
// A take of the n bytes at `slot` (copied to `out` already) whose first
// lies in the error word: that byte cleared when it is odd, the word's bytes
// in `out` those the clearing saw.
void sysmem_take_error_word(uint8_t* sysmem, int32_t slot, int32_t n, uint8_t* out);

}  // namespace nubex::detail
