// The partial displays: the range of an entity, of the kept figures or of
// a rectangle put into the caller's 40-byte area, and the view zoomed to
// it with a margin (the kept figures drawn again over the redraw).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "internal.h"
#include "qcore/record.h"
#include "y4dbcal/view.h"
#include "y4vobuff/y4vobuff.h"

namespace y4vobuff {

namespace {

constexpr int16_t kHostDrawing = 9;  // the db_id of the drawing the host lends
// Margin around the range: a tenth of its larger extent, at least this
// many drawing units (a point or a straight line still shows a window).
constexpr double kMinMargin = 5.0;

// The view of the host's drawing zoomed to the range. Only that view has
// a window matrix the session knows (the drawing-database server keeps
// it); for any other drawing the view is left alone.
bool zoom(uint8_t* dbcb, const Range& r) {
  if (qor::ld_i16(dbcb + 256) != kHostDrawing) return false;
  DBCAL_VO_WMATRIX now{};
  if (!y4dbcal::host_wmatrix(now)) return false;
  const double m = std::max(0.1 * std::max(r.x2 - r.x1, r.y2 - r.y1), kMinMargin);
  DBCAL_VO_WMATRIX fit{};
  const double w = now.part[2], h = now.part[3];
  if (!(w >= 1 && h >= 1 && w <= 1e6 && h <= 1e6)) return false;
  if (!y4dbcal::wmatrix_fit(fit, r.x1 - m, r.y1 - m, r.x2 + m, r.y2 + m, int32_t(w), int32_t(h))) return false;
  fit.unused0 = now.unused0;
  fit.part[0] = now.part[0];
  fit.part[1] = now.part[1];
  fit.part[4] = now.part[4];
  std::memcpy(fit.unused44, now.unused44, sizeof fit.unused44);
  SET_VO_WMATRIX(dbcb, &fit);
  return true;
}

// Fills the area and zooms; the buffer's lock is held.
void show(uint8_t* area, uint8_t* dbcb, const Range& r) {
  AVO_PARTD_AREA a{};
  if (r.empty) {
    a.status = 1;
  } else {
    a.x1 = r.x1, a.y1 = r.y1, a.x2 = r.x2, a.y2 = r.y2;
    a.count = r.count;
    Block b(dbcb);
    if (zoom(b.get(), r)) {
      repaint(b.get(), buffer_of(dbcb));
      a.status = 0;
    } else {
      a.status = 2;
    }
  }
  if (area) std::memcpy(area, &a, sizeof a);
}

}  // namespace

void partd_eid(uint8_t* area, uint8_t* dbcb, int32_t eid) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Range r;
  entity_extent(dbcb, eid, r);
  show(area, dbcb, r);
}

void partd_avo(uint8_t* area, uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Range r;
  for (const Buffer::Kept& k : buffer_of(dbcb).figures) shape_extent(dbcb, k.shape, r);
  show(area, dbcb, r);
}

void partd_fac(uint8_t* area, uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Range r;
  r.take(x1, y1);
  r.take(x2, y2);
  if (!r.empty) r.count = 1;
  show(area, dbcb, r);
}

}  // namespace y4vobuff
