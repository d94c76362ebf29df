// The backsight list (module BS_LIST): the recorded lines of a station or a
// target, the single match returned at once, several offered in a
// scrolling window of five rows from which the user picks one.
#pragma once

#include <cstdint>

#include "y4rdbhea/y4rdbhea.h"

namespace fbdbedit {

// Room of the candidate list; lines past it are not offered.
inline constexpr int32_t kBsListMax = 5000;

// Results of BS_LIST.
inline constexpr int32_t kBsChosen = 0, kBsNone = -1, kBsNothingGiven = -1000;

// `instrument` and `target` say what to look for (0 = not given); on
// result 0 the three variables hold the chosen line.
void BS_LIST(const RDB_TABLE_BLOCK* angle, const RDB_TABLE_BLOCK* distance, int32_t* instrument,
             int32_t* backsight, int32_t* target, int32_t* result);

}  // namespace fbdbedit
