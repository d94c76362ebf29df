// The hatch pattern of an extended paint area handed to hatch division:
// its records built from the pattern's extended data, its boundary groups
// fed loop by loop, and the inside segments of the hatch lines read back.
#pragma once

#include <cstdint>

namespace y4prmbrk {

// The pattern record of tag -6 is exactly this long.
inline constexpr int kHatchPatternBytes = 141;

// False, starting nothing, when the pattern kind is neither 2 (line
// families) nor 3 (symbol pattern).
bool HATCH_PATTERN_START(uint8_t* dbcb, double rx, double ry, const uint8_t* extent50, const uint8_t* pattern141);
void HATCH_LOOP_SET(uint8_t* dbcb, int32_t group);
// The next inside segment and the 0-based family it belongs to.
bool HATCH_SEGMENT_NEXT(uint8_t* dbcb, int32_t& family, double& x1, double& y1, double& x2, double& y2);
void HATCH_PATTERN_END(uint8_t* dbcb);

}  // namespace y4prmbrk
