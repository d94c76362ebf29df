// Single routes between given points: the closures in direction, X and Y
// without normal equations (the run around them: RUNS.cpp).
#include "trnetadj/adjust.h"
#include "trnetadj/input.h"

namespace trnet {

void single_closures(double* rhs, double* matrix, RouteReader read) {
  if (g.R == 0) {
    // No route: there is no closure to compute nor a standard error.
    NETERR("路線データの数が足りません｡", 1);
    return;
  }
  // With no junction every correction stays 0.0: each residual is the
  // route's misclosure.
  for (int k = kDir; k <= kY; ++k) {
    KANSOKEQ(k, rhs, matrix, read);
    if (failed()) return;
    CALMS(k);
  }
}

}  // namespace trnet
