// The network adjustment over the tables the reader has filled: direction,
// X and Y at the junction points (the run around it: RUNS.cpp).
#include "trnetadj/adjust.h"
#include "trnetadj/input.h"

namespace trnet {

void adjust_components(double* rhs, double* matrix, RouteReader read) {
  CALAPPR();
  if (failed()) return;
  // One pass per component: the X and Y passes use the adjusted directions.
  for (int k = kDir; k <= kY; ++k) {
    SETUPNEQ0(rhs, matrix);
    KANSOKEQ(k, rhs, matrix, read);
    if (failed()) return;
    SLVNOREQ(rhs, matrix);
    if (failed()) return;
    TRANROOT(k, rhs, matrix);
    CALMS(k);
  }
}

}  // namespace trnet
