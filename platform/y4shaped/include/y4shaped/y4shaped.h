// Arrow-head library stand-in: the parts an arrow head is made of.
//
// A part is a 50-byte record: int16 part kind, then six 8-byte reals.
//   2 segment      x1, y1, x2, y2
//   8 disc         centre x, y, radius
// A part of a filled head carries its kind negated (-2: an edge of the
// filled outline).
//
// Arrow kinds: 1 open (two wings), 2 filled (wings and back, filled),
// 3 dot (a disc of a quarter of the size), 4 tick (a stroke across the
// tip), 5 closed (wings and back, not filled). A negative kind points the
// head the other way (drawn outside the end); 0 and other kinds have no
// parts.
#pragma once

#include <cstdint>

extern "C" {

inline constexpr int32_t kArrowPartSize = 50;
inline constexpr int32_t kArrowMaxParts = 3;

// The head at the tip (tx, ty) of the line from (x1, y1) to (x2, y2): it
// arrives at the tip from the line's other end. `size` is the length of a
// wing, `angle` the half opening angle (radians; outside (0, 1.5]: 15
// degrees). Answers `count` parts in `parts` (room for kArrowMaxParts).
void ARROW_MAKE_DIMARROW(double x1, double y1, double x2, double y2, int16_t kind, double size, double angle,
                         double tx, double ty, int32_t* count, uint8_t* parts);
}
