#include "y4cad_ge/y4cad_ge.h"

#include <cmath>

extern "C" {

double GM_ATAN2(double dy, double dx) {
  constexpr double pi = 3.14159265358979323846;
  if (std::fabs(dx) > 0.00001) {
    double t = std::atan(dy / dx);
    if (dx < 0) t = dy < 0 ? t - pi : t + pi;
    return t;
  }
  return dy < 0 ? -pi / 2 : pi / 2;
}

}  // extern "C"
