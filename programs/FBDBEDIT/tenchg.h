// The renumbering memo (module TENCHG): each change of a target number is
// recorded with the line's values and the old target's name part, and all
// are applied at once in three passes (old lines deleted and new points
// named, new lines written, old names dropped when unused) or dropped.
#pragma once

#include <cstdint>

namespace fbdbedit {

// Room of the memo: changes past it are refused.
inline constexpr int32_t kChangeMax = 2048;

void CHG_INIT();
// Records the change of one line; false, with nothing recorded, when the
// memo is full. A line that is not there records nothing (true).
bool CHG_MEMO(int32_t old_backsight, int32_t old_instrument, int32_t old_target,
              int32_t new_backsight, int32_t new_instrument, int32_t new_target);
int32_t CHG_COUNT();
// Applies the recorded changes when `apply`, then forgets them.
void CHG_FINI(bool apply);

}  // namespace fbdbedit
