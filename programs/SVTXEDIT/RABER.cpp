// The rubber-band preview of a placement: the leader to the cursor, the
// text box and the arrow as they would be written, registered on the drag
// channels of Y4RABDRG while a leader point is read.
#include <cmath>
#include <numbers>

#include "cmdtmpl/pick.h"
#include "framework/framework.h"
#include "qcore/record.h"
#include "svtxedit.h"
#include "y4rabdrg/y4rabdrg.h"

namespace {

// Channel 1 stays where it is given (the fixed leader, the arrow); channel
// 2 follows the cursor (the text and what ends at the cursor).
constexpr int32_t kFixed = 1, kMoving = 2;
constexpr double kGap = 0.3;

// The figure record of the arrow at the leader's first point: the
// line-end kind as its kind.
void arrow(double x, double y, int32_t line_end) {
  uint8_t f[kRabdrgFigureSize] = {};
  qor::st_i16(f, 1);
  qor::st_i16(f + 2, -1);
  qor::st_f32(f + 4, static_cast<float>(x));
  qor::st_f32(f + 8, static_cast<float>(y));
  qor::st_i16(f + 12, static_cast<int16_t>(line_end));
  qor::st_f32(f + 14, static_cast<float>(x));
  qor::st_f32(f + 18, static_cast<float>(y));
  VO_RABDRG_FIGURE(DBCB, 1, f);
}

}  // namespace

extern "C" {

void DRAGOUT_RABER(const DRAG_POINTS* points, const RABER_TEXT* t) {
  const int n = points->count < 0 ? 0 : (points->count > 3 ? 3 : points->count);
  RABER_DRAG_NON(DBCB, kFixed, n > 0 ? points->xy[0][0] : 0.0, n > 0 ? points->xy[0][1] : 0.0);
  for (int i = 0; i + 1 < n; ++i)
    VO_RABDRG_LINE(DBCB, kFixed, points->xy[i][0], points->xy[i][1], points->xy[i + 1][0], points->xy[i + 1][1]);
  if (n > 0) {
    VO_RABDRG_LINE(DBCB, kFixed, points->xy[n - 1][0], points->xy[n - 1][1], RABX, RABY);
    if (t->line_end != 0 && t->kind != 5) arrow(points->xy[0][0], points->xy[0][1], t->line_end);
  }
  // The direction of the text line, turned when it would read upside down.
  const double a = t->angle;
  const bool turned = a > std::numbers::pi / 2 && a < 3 * std::numbers::pi / 2;
  const double u = turned ? (a < std::numbers::pi ? a + std::numbers::pi : a - std::numbers::pi) : a;
  const double c = std::cos(a), s = std::sin(a);
  // Where the last segment ends: at the cursor, or a leader length on from
  // it when point mode 0 computes the last point.
  // The moving channel's figures are given about the origin, which the
  // cursor carries; with a computed last point the channel carries the
  // pair, the cursor and that point.
  double ex = 0, ey = 0;
  if (t->computed) {
    ex = t->leader_length * c;
    ey = t->leader_length * s;
    RABER_DRAG_MOVE2(DBCB, kMoving, 0.0, 0.0, ex, ey);
    VO_RABDRG_LINE(DBCB, kMoving, 0.0, 0.0, ex, ey);
  } else {
    RABER_DRAG_MOVE(DBCB, kMoving, 0.0, 0.0);
  }
  const double h = t->height, len = t->length;
  switch (t->kind) {
    case 3: case 4: {
      // The last segment runs under the text line, a quarter height on
      // each side; the text sits on it.
      const double under = len + 0.5 * h;
      VO_RABDRG_LINE(DBCB, kMoving, ex, ey, ex + under * c, ey + under * s);
      const double from = turned ? under - 0.5 * 0.5 * h : 0.5 * 0.5 * h;
      VO_RABDRG_STR(DBCB, kMoving, ex + from * c, ey + from * s, u, len, h, t->text);
      break;
    }
    case 5: {
      // The marker leader: the text centred on its first point, the
      // marker at the cursor (a circle of 0.6 heights as four arcs).
      const double r = 0.6 * h;
      for (int q = 0; q < 4; ++q) {
        const double a0 = q * std::numbers::pi / 2, a1 = a0 + std::numbers::pi / 2;
        VO_RABDRG_LINE(DBCB, kMoving, ex + r * std::cos(a0), ey + r * std::sin(a0), ex + r * std::cos(a1),
                       ey + r * std::sin(a1));
      }
      if (n > 0) {
        const double x0 = points->xy[0][0] - 0.5 * len, y0 = points->xy[0][1] - 0.5 * h;
        VO_RABDRG_STR(DBCB, kFixed, x0, y0, 0.0, len, h, t->text);
      }
      break;
    }
    default: {
      // Kinds 1, 2 and 6 and the coordinate texts (7): the text begins a
      // gap beyond the leader end, or ends there when turned.
      const double from = turned ? kGap + len : kGap;
      VO_RABDRG_STR(DBCB, kMoving, ex + from * c, ey + from * s, u, len, h, t->text);
      break;
    }
  }
  VO_RABDRG_START(DBCB, kFixed);
  VO_RABDRG_START(DBCB, kMoving);
}

void CLEAR_DRAGOUT_RABER() {
  for (int32_t ch : {kFixed, kMoving}) {
    VO_RABDRG_END(DBCB, ch);
    VO_RABDRG_CLEAR(DBCB, ch);
  }
}

}  // extern "C"
