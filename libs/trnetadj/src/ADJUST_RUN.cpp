// The network run: reading, checks, the adjustment of direction, X and Y at
// the junction points, registration and the route-accuracy records.
#include "trnetadj/adjust.h"
#include "trnetadj/input.h"
#include "trnetadj/outpt.h"
#include "y4appkit/survey.h"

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

void register_and_record(int32_t extra) {
  if (!route_accuracy_writable()) return;
  if (!FUDOU_SYORI() && g.compute_registers) {
    NETERR(" ただいま新点座標登録中です｡", -1);
    OUTPTDATA();
    if (failed()) return;
  }
  write_route_accuracy(extra);
}

void HEIKINKESN(double* rhs, double* matrix) {
  FASTMTRX();
  INPROOT();
  if (failed()) return;
  CHKALLR();
  if (failed()) return;
  adjust_components(rhs, matrix, GETROOT);
  if (failed()) return;
  register_and_record(g.K);
}

}  // namespace trnet
