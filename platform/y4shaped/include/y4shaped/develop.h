// Arrow-head library stand-in: arrow and mark expansion, figure by figure.
//
// Arrow figure record (50 bytes): int16 kind at 0, then from offset 2
//   0 separator (end of one head)
//   2 line    x1, y1, x2, y2
//   3 arc     start x, y; a point on the arc x, y; end x, y
//   4 circle  centre x, y, radius
//
// Arrow kinds (the sign turns the head round):
//   1 one wing            3 open (two wings)      4, 10 closed triangle
//   5 wing on the other side  6 half triangle    7 step   8 box
//   11 box centred on the tip  16 two half circles (integral sign)
//   17 oblique stroke     2, 12 circle of half the size   9 two circles
//   13 filled box, 14 filled triangle, 15 filled dot; any other kind: none.
//
// Mark figure record (34 bytes): int16 kind, then four reals:
//   1 point x, y   2 line x1, y1, x2, y2   4 circle x, y, radius
// Marks 1 dot, 2 cross, 3 diagonal cross, 4 circle, 5 square, 6 triangle,
// 7 filled circle, 8 filled square, 9 filled triangle (outlines here),
// 10 to 15 a circle with a cross; other numbers develop into nothing.
#pragma once

#include <cstdint>

extern "C" {

inline constexpr int32_t kArrowFigSize = 50;
inline constexpr int32_t kMarkFigSize = 34;

// Half opening angle of the heads that follow (radians; outside (0, 1.5]:
// 15 degrees).
void ARROW_DEVP_HIGH(double angle);
// The line (x1, y1)-(x2, y2) with heads of `kind` and `size`: at the first
// point for position 1 or 3, at the second for 2 or 3; a negative position
// turns both heads round. `isfill` answers whether the heads are filled.
void ARROW_DEVP_DEF_EX(int32_t position, int32_t kind, double size, double x1, double y1, double x2, double y2,
                       bool* isfill);
// The next figure: first the line itself, then each head's figures and a
// separator. `dofill` is set at the first figure of a filled head and at
// the separator that closes it. `more` is false when none is left.
void ARROW_DEVP_RTN_EX(uint8_t* prim, bool* dofill, bool* more);

// The figures of mark `mkno` of `size` centred on (x, y).
void MARK_DEVP_DEF(int32_t mkno, double size, double x, double y);
void MARK_DEVP_RTN(uint8_t* fig, bool* more);
}
