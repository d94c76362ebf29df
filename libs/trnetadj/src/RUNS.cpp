// The two runs of the program: the routes read and checked, the network
// adjusted (or the single routes closed), the new points registered and the
// route-accuracy records written. The computation itself lies in
// trnetadj_adjust (ADJUST_RUN.cpp, SINGLE.cpp), which reads no sheet of
// routes and registers nothing.
#include "trnetadj/adjust.h"
#include "trnetadj/input.h"
#include "trnetadj/outpt.h"
#include "y4appkit/survey.h"

namespace trnet {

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

void TANROSEN(double* rhs, double* matrix) {
  FASTMTRX();
  INPROOT();
  if (failed()) return;
  single_closures(rhs, matrix, GETROOT);
  if (failed()) return;
  register_and_record(0);
}

}  // namespace trnet
