// Pick correction, choice boxes and value lists.
#include "roadcmn/pick_fix.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/framework.h"
#include "qcore/record.h"
#include "roadcmn/console.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace road {
namespace {

constexpr int32_t kShiftPick = 951;
constexpr int32_t kPick = 6;

using Correct = void (*)(double, double, double, double&, double&);

// Keys other than the two pick keys pass through unchanged. A shifted pick is first aligned to the
// base point and then turned into a plain pick, so callers need to handle only kPick afterwards.
void correct(int32_t& key, double& x, double& y, double& aux, Correct how, bool swap) {
  if (key == kShiftPick) {
    key = kPick;
    SFT_HOSEI(x, y);
  }
  if (key != kPick) return;
  ConsoleArea& a = OSCRTCMN();
  a.pick_aux = aux;
  a.raw_pick_x = x, a.raw_pick_y = y;
  // The input coordinates are passed by value, so writing the result into the same x and y does
  // not disturb them.
  how(x, y, aux, x, y);
  a.pick_x = x, a.pick_y = y;
  if (!swap) return;
  uint8_t w[2] = {};
  GET_MODE_INF(DBCB, 128, w, 2);
  // The swap comes after pick_x and pick_y are stored, so the shared area keeps the unswapped
  // order while the caller gets the swapped one.
  if (qor::ld_i16(w) == 1) std::swap(x, y);
}

// Cursor modes 2 and 3 use the given pick routine, mode 4 the grid, and any other mode returns the
// point as it came.
void correct_by_mode(double x, double y, double aux, double& cx, double& cy, Correct pick) {
  int32_t mode = 0;
  GET_PCUR(&program_ccb(), &mode);
  if (mode == 2 || mode == 3)
    pick(x, y, aux, cx, cy);
  else if (mode == 4)
    GRID_COORD(&program_ccb(), x, y, &cx, &cy);
  else
    cx = x, cy = y;
}

}  // namespace

void P_CRD_HOSEI(int32_t& key, double& x, double& y, double& aux) { correct(key, x, y, aux, CORRECT_COORD, true); }
void P_CRD_HOSEI2(int32_t& key, double& x, double& y, double& aux) {
  correct(key, x, y, aux, CORRECT_COORD2, true);
}
void P_CRD_HOSEI_MAIN(int32_t& key, double& x, double& y, double& aux) {
  correct(key, x, y, aux, CORRECT_COORD, false);
}

// Keeps the axis with the larger movement from the base and locks the other. From base (10, 10),
// point (30, 14) has dx 20 and dy 4 and becomes (30, 10). Equal movements lock x. Without a base
// the point is unchanged.
void SFT_HOSEI(double& x, double& y) {
  const RubberArea& r = RABRGCMN();
  if (!r.base_set) return;
  const double dx = std::fabs(r.base_x - x), dy = std::fabs(r.base_y - y);
  if (dy < dx)
    y = r.base_y;
  else
    x = r.base_x;
}

void CORRECT_COORD(double x, double y, double aux, double& cx, double& cy) {
  correct_by_mode(x, y, aux, cx, cy, PICK_COORD);
}

void CORRECT_COORD2(double x, double y, double aux, double& cx, double& cy) {
  correct_by_mode(x, y, aux, cx, cy, PICK_COORD2);
}

// The application search gets the first chance; when it finds nothing, as the one below does, the
// drawing database is asked. PICK_COORD2 differs only in calling PIC_PNT0.
void PICK_COORD(double x, double y, double aux, double& cx, double& cy) {
  bool found = false;
  AP_PIC_PNT_SERCH(x, y, aux, cx, cy, found);
  if (found) return;
  int32_t kind = 0;
  PIC_PNT(DBCB, x, y, aux, &kind, &cx, &cy);
}

void PICK_COORD2(double x, double y, double aux, double& cx, double& cy) {
  bool found = false;
  AP_PIC_PNT_SERCH(x, y, aux, cx, cy, found);
  if (found) return;
  int32_t kind = 0;
  PIC_PNT0(DBCB, x, y, aux, &kind, &cx, &cy);
}

// Reports nothing found and hands back the point itself, so cx and cy have a value before the
// database pick runs.
void AP_PIC_PNT_SERCH(double x, double y, double, double& cx, double& cy, bool& found) {
  cx = x, cy = y;
  found = false;
}

void HIT3_CHANGE(int32_t key) {
  // The codes count downwards: kChoiceCode is box 0 and kChoiceCode - 3 is box 3.
  if (key >= kChoiceCode - 9 && key <= kChoiceCode) HIT3_SHIFT(std::abs(key - kChoiceCode));
}

void HIT3_SHIFT(int32_t index) {
  if (index < 0 || index > 9) return;
  ChoiceBox& b = OSCRTCMN().hit3_table.boxes[index];
  if (!b.active || b.count == 0) return;
  b.current = static_cast<uint8_t>(b.current + 1);
  // The choice counts from 1 and wraps at the count or at 5, the number of texts: with a count of
  // 3 it runs 1, 2, 3, 1.
  if (b.current > b.count || b.current > 5) b.current = 1;
  HIT3_HYOJI(index);
}

void HIT3_HYOJI(int32_t index) {
  if (index < 0 || index > 9) return;
  const ChoiceBox& b = OSCRTCMN().hit3_table.boxes[index];
  if (b.current < 1 || b.current > 5) return;
  OCTCDISP(1, b.row, b.first_column, b.texts[b.current - 1]);
}

// Only the active list with the highest index is looked at. Key kValueCode - 2 gives i = 3 and so
// entries[2]. A hit sets key to 0 to mark it as used; an offset outside the ten entries, or no
// active list, leaves key and value alone.
void HIT4_GET(int32_t& key, int32_t& value) {
  const ValueTable& t = OSCRTCMN().hit4_table;
  for (int l = 9; l >= 0; --l) {
    if (!t.lists[l].active) continue;
    const int32_t i = std::abs(key - kValueCode) + 1;
    if (i < 1 || i > 10) return;
    value = t.lists[l].entries[i - 1].value;
    key = 0;
    return;
  }
}

}  // namespace road
