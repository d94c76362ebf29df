/*
 * Raw memory copy and clear, kept from being inlined; copied ranges must not overlap.
 */
#include "qcore/blocks.h"

#include <cstring>

namespace qor {

[[gnu::noipa]] void copy_block(void* to, const void* from, size_t n) { std::memcpy(to, from, n); }
[[gnu::noipa]] void zero_block(void* to, size_t n) { std::memset(to, 0, n); }

}  // namespace qor
