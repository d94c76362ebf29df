// Module TRAS3TO2: a point into the drawing coordinates the view takes,
// through the view frame of the kept drawing. The frame is read once and
// kept, with the sine and cosine of its angle, until VO_VIEW_CHANGE: the
// rubber band converts a point at every step.
#include <cmath>
#include <cstring>
#include <utility>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/survey.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr uint8_t kEntityCoords = 102;  // 'f'

bool g_changed = true;
DBCAL_VFIELD g_frame{};
double g_sin = 0, g_cos = 1;

void read_frame() {
  // A frame that cannot be read leaves the record cleared: number 0, no
  // transform (never the frame kept before).
  g_frame = DBCAL_VFIELD{};
  REP_VFIELD(appkit::kept_dbcb(), CUR_VFNO(), &g_frame);
  const double angle = qor::ld_f64(g_frame.block + 32);
  g_sin = std::sin(angle);
  g_cos = std::cos(angle);
  g_changed = false;
}

}  // namespace

extern "C" {

void VO_VIEW_CHANGE(void) { g_changed = true; }

void TRANSFORMZ_3TO2(const COD_REC* p, double* xy) {
  double x = p->x, y = p->y;
  if (CUR_EORZ() != kEntityCoords) {
    if (CUR_SORM() != 1) std::swap(x, y);
    xy[0] = x;
    xy[1] = y;
    return;
  }
  if (g_changed) read_frame();
  double ox = x, oy = y;
  if (g_frame.number != 0) {
    // A 16-character name ending in "*" names a frame of exchanged axes.
    if (g_frame.name[0] == 16 && g_frame.name[16] == '*') std::swap(x, y);
    const uint8_t* b = g_frame.block;
    const double u = (x - qor::ld_f64(b)) * qor::ld_f64(b + 16);
    const double v = (y - qor::ld_f64(b + 8)) * qor::ld_f64(b + 24);
    ox = u * g_cos - v * g_sin + qor::ld_f64(b + 40);
    oy = u * g_sin + v * g_cos + qor::ld_f64(b + 48);
  }
  if (CUR_SORM() == 1) std::swap(ox, oy);
  xy[0] = ox;
  xy[1] = oy;
}

}  // extern "C"
