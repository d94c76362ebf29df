// Where the texts of a placed leader go: the start and angle of the text
// line from the leader's last segment, and the place of each text on it.
#include <cmath>
#include <numbers>

#include "seikaset/seikaset.h"
#include "svtxedit.h"

namespace {

constexpr double kGap = 0.3;  // between the leader end and the text, and between texts

}  // namespace

extern "C" {

void GET_DRAGOUT_STR_START_POINT(DRAG_POINTS* points, int32_t leader_kind, double text_length, double height,
                                 int32_t ten_mode, int32_t rolling_mode, bool marker, int16_t text_kind,
                                 double* x, double* y, double* angle) {
  const int n = points->count;
  if (n <= 1) {
    *x = points->xy[0][0];
    *y = points->xy[0][1];
    *angle = 0.0;
    return;
  }
  const double x1 = points->xy[n - 2][0], y1 = points->xy[n - 2][1];
  const double x2 = points->xy[n - 1][0], y2 = points->xy[n - 1][1];
  const double a = G_INCLINE_P2(x1, y1, x2, y2);
  double seg = 0.0;
  G_LENG_P2(x1, y1, x2, y2, &seg);
  const double c = std::cos(a), s = std::sin(a);
  bool turned = false;
  if (ten_mode == 0) {
    turned = a > std::numbers::pi / 2 && a < 3 * std::numbers::pi / 2;
    if (turned && marker && text_kind == 7) {
      for (int k = 0; k < 2; ++k) {
        const double t = points->xy[0][k];
        points->xy[0][k] = points->xy[1][k];
        points->xy[1][k] = t;
      }
    }
  } else {
    turned = rolling_mode == 1;
  }
  *angle = turned ? a + std::numbers::pi : a;
  if (*angle >= 2 * std::numbers::pi) *angle -= 2 * std::numbers::pi;
  if (*angle < 0) *angle += 2 * std::numbers::pi;

  if (marker && text_kind == 8) {  // a centred string of the marker leader sits at point 1
    *x = points->xy[0][0];
    *y = points->xy[0][1];
    return;
  }
  const int32_t kind = n == 3 ? leader_kind : 2;
  const double under = text_length + 2 * (height / 4);
  if (kind == 3 || (kind == 4 && seg < under)) {
    // The last segment runs under the whole text line.
    points->xy[n - 1][0] = x1 + under * c;
    points->xy[n - 1][1] = y1 + under * s;
    seg = under;
  }
  if (kind == 3 || kind == 4) {
    const double from = turned ? seg - height / 4 : height / 4;
    *x = x1 + from * c;
    *y = y1 + from * s;
    return;
  }
  // The text begins a gap beyond the leader end; a turned text, which reads
  // back towards the leader, ends there.
  const double from = turned ? kGap + text_length : kGap;
  *x = x2 + from * c;
  *y = y2 + from * s;
}

void SYMB_COORD(double* x, double* y, double length, double angle, double offset, double* record4) {
  const double c = std::cos(angle), s = std::sin(angle);
  // The baseline lies off the leader line, on the upper side of the text.
  const double bx = *x - offset * s, by = *y + offset * c;
  record4[0] = bx;
  record4[1] = by;
  record4[2] = bx + length * c;
  record4[3] = by + length * s;
  *x += (length + kGap) * c;
  *y += (length + kGap) * s;
}

void CSYMB_COORD(double* x, double* y, double length, double angle, double height, double* record4) {
  SYMB_COORD(x, y, length, angle, height / 2, record4);
}

}  // extern "C"
