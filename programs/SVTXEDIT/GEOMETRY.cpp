// Text lengths, the orthogonal snap of leader points, the computed leader
// points and the offset distances of the leader start with their window.
#include <cmath>
#include <numbers>

#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"

namespace {

// Supplies the measuring and point arithmetic behind leader input. Three leader-start offsets live
// in shared state here: SET_OFFSET and OFFSET_INPUT write them, and HIKIDASI_SET1_SET later reads
// one to move the first leader point. The remaining functions work only on their arguments, and
// the three SHIFT_CORRECT entry points share one snap.
double offsets[3] = {0.0, 0.0, 0.0};

bool slot_ok(int32_t slot) { return slot >= 1 && slot <= 3; }

// The direction of (dx, dy) in [0, 2pi).
double direction(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

// Folds the direction by half a turn so that opposite directions are treated alike, then aligns
// with the nearer axis. A step of (1, 5) is about 79 degrees, so x becomes px; a step of (-3, -1)
// is about 198, folded to 18, so y becomes py. Exactly 45 degrees goes to the horizontal case.
void snap(double* x, double* y, double px, double py) {
  double a = direction(*x - px, *y - py);
  if (a > std::numbers::pi) a -= std::numbers::pi;
  if (a > std::numbers::pi / 4 && a < 3 * std::numbers::pi / 4) *x = px;
  else *y = py;
}

}  // namespace

extern "C" {

void OFFSET_INIT() { offsets[0] = offsets[1] = offsets[2] = 0.0; }
void SET_OFFSET(double value, int32_t slot) {
  if (slot_ok(slot)) offsets[slot - 1] = value;
}
// An invalid slot reads as 0.0, so callers such as HIKIDASI_SET1_SET then move nothing.
void GET_OFFSET(double* value, int32_t slot) { *value = slot_ok(slot) ? offsets[slot - 1] : 0.0; }

bool IS_HANFONT(int32_t font) { return font == 0 || font == 1 || font == 2 || font == 99; }

int32_t MOJI_KOSU(const uint8_t* text) {
  const std::string_view s = qor::pstr_view(text);
  int32_t n = 0;
  // A lead byte takes its trail byte with it and the pair counts once; a lead byte at the very end
  // has no partner and still counts as one.
  for (size_t i = 0; i < s.size(); ++i, ++n)
    if (qor::is_lead(static_cast<uint8_t>(s[i]), qor::LeadSet::Ext) && i + 1 < s.size()) ++i;
  return n;
}

double GET_MOJI_LENG(bool half_width, double height, const uint8_t* text) {
  // Half width counts bytes, full width counts characters: one single-byte and one double-byte
  // character at height 4 give 3 * 4 * 0.5 = 6 or 2 * 4 = 8.
  if (half_width) return static_cast<double>(qor::pstr_view(text).size()) * height * 0.5;
  return MOJI_KOSU(text) * height;
}

void WORD_SHIFT_CORRECT(double* x, double* y, double px, double py) { snap(x, y, px, py); }
void TRINO_SHIFT_CORRECT(double* x, double* y, double px, double py) { snap(x, y, px, py); }
void SVY_SHIFT_CORRECT(double* x, double* y, double px, double py) { snap(x, y, px, py); }

void CAL_ZHY_FM_ZNDAT2(int32_t* code, DRAG_POINTS* points, double leader_length, double angle) {
  double u = 0, v = 0;
  G_PNT_VECTOR(points->xy[0][0], points->xy[0][1], leader_length, angle, &u, &v);
  points->xy[1][0] = u;
  points->xy[1][1] = v;
  points->count = 2;
  *code = 5;
}

void CAL_ZHY_FM_ZNDAT(int32_t* code, DRAG_POINTS* points, double leader_length, double angle) {
  double u = 0, v = 0;
  G_PNT_VECTOR(points->xy[1][0], points->xy[1][1], leader_length, angle, &u, &v);
  points->xy[2][0] = u;
  points->xy[2][1] = v;
  points->count = 3;
  *code = 5;
}

// Shifts the start along the first segment: (0,0) to (10,0) with offset 2 starts at (2,0).
// Repeated calls add up, because the stored point itself is changed.
void HIKIDASI_SET1_SET(DRAG_POINTS* points, int32_t slot) {
  if (points->count < 2) return;
  double d = 0.0;
  GET_OFFSET(&d, slot);
  const double a = direction(points->xy[1][0] - points->xy[0][0], points->xy[1][1] - points->xy[0][1]);
  points->xy[0][0] += d * std::cos(a);
  points->xy[0][1] += d * std::sin(a);
}

bool SAME_AS_LAST_POINT(const DRAG_POINTS* points, double x, double y) {
  // The count check also keeps the index within the three points.
  if (points->count < 1 || points->count > 3) return false;
  const int n = points->count - 1;
  return std::fabs(x - points->xy[n][0]) < 1.0e-5 && std::fabs(y - points->xy[n][1]) < 1.0e-5;
}

}  // extern "C"

// The offset window: "離れ[   ]" (the value, box -1) and "確認：" (box -2);
// the value reaches the slot only when the window is closed with 5 or 8.

extern "C" void OFFSET_INPUT(int32_t slot) {
  CCB ccb{};
  OPN_WND2(&ccb, 2, 12, qor::PStr("").raw(), 2, 3);
  UDSP_STR(&ccb, 0, 0, qor::PStr("離れ[   ]").raw());
  UDSP_STR(&ccb, 1, 0, qor::PStr("確認：").raw());
  const int16_t group = GET_HIT_BID(&ccb);
  SET_HIT_AREA(&ccb, group, 0, 5, 0, 7, qor::PStr("").raw(), -1);
  SET_HIT_AREA(&ccb, group, 1, 4, 1, 6, qor::PStr("").raw(), -2);
  STT_HIT(&ccb, group);
  // Starting from the stored offset means that closing with 5 or 8 without typing writes the same
  // value back.
  double value = 0.0;
  GET_OFFSET(&value, slot);
  int field = 0;
  for (;;) {
    int32_t code = 0;
    if (field == 0) {
      code = UIF_REAL(&ccb, 0, 5, 5, 1, &value);
    } else {
      int32_t aux = -1;
      KEY_FUNC(&ccb, 1, 6, &aux, &code);
    }
    if (code == 5 || code == 7 || code == 8) {
      if (code != 7) SET_OFFSET(value, slot);
      break;
    }
    // Boxes -1 and -2 jump straight to a field; code 0 moves from the value to the confirmation,
    // and code 1 moves back.
    if (code == -1) field = 0;
    else if (code == -2 || (code == 0 && field == 0)) field = 1;
    else if (code == 1 && field == 1) field = 0;
  }
  CLS_WND(&ccb);
}
