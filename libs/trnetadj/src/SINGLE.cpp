// Single routes between given points: the closures in direction, X and Y
// without normal equations.
#include "trnetadj/adjust.h"
#include "trnetadj/input.h"
#include "y4appkit/survey.h"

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

void TANROSEN(double* rhs, double* matrix) {
  FASTMTRX();
  INPROOT();
  if (failed()) return;
  single_closures(rhs, matrix, GETROOT);
  if (failed()) return;
  register_and_record(0);
}

}  // namespace trnet
