// Constants shared by the survey calculation modules: π one unit in the
// last place above the nearest double, 2π as the traverse programs take
// it, and radians to seconds of arc. The survey arithmetic of Y4APPKIT
// (RAD_NORM, RAD_DEG) works with the same π and 2π.
#pragma once

namespace survcalc {

inline constexpr double kPi = 3.1415926535897936;
inline constexpr double kTwoPi = 6.283185307179587;
inline constexpr double kRhoSeconds = 206264.80624709633;

}  // namespace survcalc
