// The scale search of the parcel figure.
#include "subprcw.h"

#include <cmath>

namespace cashfig1 {

// Finds the drawing scale by stepping from 250 along a fixed series until the figure fits both
// ways; 100000 follows itself, so the search must stop there.
int32_t SCALE_NEXT(int32_t scale) {
  switch (scale) {
    case 250: return 500;
    case 500: return 1000;
    case 1000: return 2500;
    case 2500: return 5000;
    case 5000: return 7500;
    case 7500: return 10000;
    case 10000: return 12500;
    case 12500: return 15000;
    case 15000: return 17500;
    case 17500: return 20000;
    case 20000: return 30000;
    case 30000: return 50000;
    default: return 100000;
  }
}

int32_t scale_for(double dx, double dy, double w, double h) {
  int32_t s = 250;
  // Metres to millimetres on paper: 40 m at 1:500 is 80 mm.
  auto across = [&] { return std::fabs(dy) * 1000 / s; };
  auto up = [&] { return std::fabs(dx) * 1000 / s; };
  while ((across() >= w || up() >= h) && s != 100000) s = SCALE_NEXT(s);
  return s;
}

}  // namespace cashfig1
