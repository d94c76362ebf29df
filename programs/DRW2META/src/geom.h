// Plane geometry of the painter: millimetres and radians, and their
// conversion to the library's units (0.01 mm, tenths of a degree).
#pragma once

#include <cstdint>

namespace drw2meta {

inline constexpr double kEps = 0.00001;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

struct Pt {
  double x = 0, y = 0;
};

// Millimetres to hundredths, rounded half away from zero.
int32_t dev(double mm);
// Radians to tenths of a degree: whole degrees rounded, times 10.
int32_t dev_angle(double rad);
// Half away from zero.
double round_half(double v);

// Direction of (dx, dy) in [0, 2 pi); 0 for a vector shorter than kEps.
double direction(double dx, double dy);
// Into [0, 2 pi].
double normalize(double a);
// 1 counter-clockwise, -1 clockwise, 0 on a line.
int turn(Pt a, Pt b, Pt c);
// Centre of the circle through three points; false when there is none.
bool centre3(Pt a, Pt b, Pt c, Pt* m);
double dist(Pt a, Pt b);

// A value the painter can draw: finite and within the paper's reach.
bool sane(double v);

}  // namespace drw2meta
