// Blocks of a few hundred bytes copied and zeroed out of line, through the
// C library's own routines: inlined with their size known, the compiler's
// string-move forms cost more than the rest of a short call that moves such
// a block (a command block of the drawing interface, an element record).
#pragma once

#include <cstddef>

namespace qor {

void copy_block(void* to, const void* from, size_t n);
void zero_block(void* to, size_t n);

}  // namespace qor
