// Module WNDREFER: the window matrix that shows a range, the zoom to it and
// the return to the whole drawing, through the window library Y4WINDCA.
#include <cmath>

#include "y4appkit/view_range.h"
#include "y4windca/y4windca.h"

namespace {

// The window record handed to every window call of the zoom (Y4WINDCA's).
uint8_t g_window[40];

constexpr double kPointMargin = 5;  // drawing units around a range of one point

}  // namespace

extern "C" {

void SET_ZOOMUP_MTX(double x1, double y1, double x2, double y2, DBCAL_VO_WMATRIX* m) {
  // A range of one point has no scale of its own: it is shown with a
  // margin around the point, as a zoom to a few points near each other is.
  if (x2 - x1 == 0 && y2 - y1 == 0) {
    x1 -= kPointMargin;
    y1 -= kPointMargin;
    x2 += kPointMargin;
    y2 += kPointMargin;
  }
  const double w4 = m->part[0], w12 = m->part[1], w20 = m->part[2], w28 = m->part[3];
  const double w = x2 - x1, h = y2 - y1;
  const double r = w == 0 ? 0 : h / w;
  const double R = w28 / w20;
  double s, ox, oy, cx, cy;
  if (std::fabs(R - r) < 0.00001) {
    s = w20 / w, ox = 0, oy = 0, cx = w4, cy = w12;
  } else if (w != 0 && r <= R) {  // flatter than the window
    s = w20 / w, ox = 0, oy = h / 2, cx = w4, cy = (w12 + w28) / 2;
  } else {  // taller
    s = w28 / h, ox = w / 2, oy = 0, cx = (w4 + w20) / 2, cy = w12;
  }
  m->m[0] = s;
  m->m[4] = s;
  m->m[8] = 1;
  m->m[2] = cx - s * ox - s * x1;
  m->m[5] = cy - s * oy - s * y1;
}

void ZOM_WINDOW(double x1, double y1, double x2, double y2) {
  DBCAL_VO_WMATRIX m{};
  if (!INFMTX(g_window, 61, &m)) return;
  SET_ZOOMUP_MTX(x1, y1, x2, y2, &m);
  SETMTX(g_window, &m);
  WND_REFRESH(g_window);
}

void ALL_WINDOW(void) { PIC_WND_REFRESH2(g_window); }

}  // extern "C"
