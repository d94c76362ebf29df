// Module HANI_SRV: the range of the points a program draws, and the zoom
// that shows it with a margin unless the view shows it already.
#include <algorithm>
#include <cmath>

#include "clients/appkit_clients.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/view_output.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/view.h"

namespace {

struct Range {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr double kNear = 5;  // drawing units

int32_t g_area_a = 0, g_area_b = 0;  // the console area
Range g_shown;                       // A: the view's range as last read
Range g_zoomed;                      // B: the last zoom
Range g_target;                      // T: the reported points
bool g_empty = false;
bool g_awake = false;

// The view's range, lower-left corner first (the view answers its window's
// origin first, which with y up is the upper-left corner).
Range displayed() {
  Range r;
  GETDISP(appkit::kept_dbcb(), &r.x1, &r.y1, &r.x2, &r.y2);
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  return r;
}

bool near(const Range& t, const Range& r) {
  return std::fabs(t.x1 - r.x1) <= kNear && std::fabs(t.y1 - r.y1) <= kNear && std::fabs(t.x2 - r.x2) <= kNear &&
         std::fabs(t.y2 - r.y2) <= kNear;
}

}  // namespace

extern "C" {

void SET_VO_AREA_BY_CON(int32_t a, int32_t b) {
  g_area_a = a;
  g_area_b = b;
}

void INIT_VO_AUTO_DISP(void) {
  g_empty = true;
  g_awake = true;
  g_zoomed = displayed();
}

void CLR_VO_AUTO_DISP(void) {
  g_empty = true;
  g_awake = true;
  g_shown = displayed();
}

void SLP_VO_AUTO_DISP(void) { g_awake = false; }
void AWK_VO_AUTO_DISP(void) { g_awake = true; }

void SET_VO_HANI(double x, double y) {
  if (CUR_VO_MODE() != 0) return;  // erased figures do not count
  Range& t = g_target;
  if (g_empty) {
    t = Range{x, y, x, y};
    g_empty = false;
    return;
  }
  if (x < t.x1) t.x1 = x;
  else if (x > t.x2) t.x2 = x;
  if (y < t.y1) t.y1 = y;
  else if (y > t.y2) t.y2 = y;
}

void XXX_REF_VO_HANI(void) {
  if (!BUTTON_ON(4) || g_empty || !g_awake) return;
  Range t = g_target;
  if (std::fabs(t.x1 - t.x2) < kNear && std::fabs(t.y1 - t.y2) < kNear) {
    t.x1 -= kNear;
    t.y1 -= kNear;
    t.x2 += kNear;
    t.y2 += kNear;
  }
  if (near(t, g_zoomed) || near(t, g_shown)) {
    g_target = t;
    return;
  }
  g_zoomed = t;
  // The margin: the near edge moves by a tenth of the extent, the far edge
  // by a tenth of the extent so widened.
  t.x1 -= 0.1 * std::fabs(t.x1 - t.x2);
  t.x2 += 0.1 * std::fabs(t.x1 - t.x2);
  t.y1 -= 0.1 * std::fabs(t.y1 - t.y2);
  t.y2 += 0.1 * std::fabs(t.y1 - t.y2);
  // Room for the console's windows over the view.
  const int32_t m = g_area_a > 1 ? g_area_a + 1 : 0;
  const int32_t n = g_area_b > 18 ? g_area_b - 18 : 0;
  if (m != 0 || n != 0) {
    if (n > 0) t.x2 += (t.x2 - t.x1) * n / 56;
    else t.y2 += (t.y2 - t.y1) * m / 19;
  }
  ZOM_WINDOW(t.x1, t.y1, t.x2, t.y2);
  g_shown = displayed();
  g_target = g_shown;
}

void REF_VO_HANI(void) {}

}  // extern "C"
