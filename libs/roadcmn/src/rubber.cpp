// Rubber band, drag, temporary lines and the view window.
#include "roadcmn/rubber.h"

#include <cstring>
#include <utility>

#include "framework/framework.h"
#include "qcore/record.h"
#include "roadcmn/console.h"
#include "roadcmn/drawing_mode.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4rabdrg/y4rabdrg.h"
#include "y4windca/y4windca.h"

namespace road {
namespace {

// Draws temporary lines and rubber bands according to mode variables, keeps the drag state, and
// fits the view window to a box. TEMP_START has to run first, as it creates the line attributes
// that LK_LAID hands out and sets the starting modes. A rubber band's free end is given as a
// marker, a byte pattern in place of a coordinate, which VO_RABER_LINE recognises to choose its
// path. The window calls stand apart: WND_CHG reads the matrix, fit_window computes a new one, and
// it is then stored and refreshed.
constexpr int32_t kBaseRubber = 30;
// Kind used while a band is already on; kBaseRubber is for the first. VO_RABER_CLEAR removes both.
constexpr int32_t kBaseEnd = 29;

// Module TEMPBASE.
int32_t g_ids[5] = {1, 1, 1, 1, 1};
uint8_t g_temp_mode = 1;
// One-shot request to clear the rubber band before the next line in mode 1 or 2.
bool g_end_pending = false;
uint8_t g_rubber_mode = 0;
uint8_t g_kind = 0;

// The window record of the view calls (module WNDREFER).
uint8_t g_window[40] = {};

// On a little-endian machine these patterns are NaNs, so == cannot find them; MEMCMP_AP compares
// bytes. Pass the value on without arithmetic.
double marker(int32_t which) {
  uint8_t b[8];
  MOVE_SET_AP2(b, which);
  return qor::ld_f64(b);
}

void line(int16_t attr, const Point& p1, const Point& p2) { VO_LINE(DBCB, 1, attr, p1.x, p1.y, p2.x, p2.y); }

}  // namespace

void TEMP_START() {
  static constexpr double kPitch[5][3] = {{0, 0, 0}, {0, 0, 0}, {2.0, 1.0, 0.0}, {7.0, 1.5, 2.0}, {7.0, 1.5, 2.0}};
  for (int k = 0; k < 5; ++k)
    g_ids[k] = ATT_LINE(DBCB, 1, static_cast<int16_t>(k), kPitch[k][0], kPitch[k][1], kPitch[k][2]);
  g_kind = 0;
  RABER_ESET(false);
  TEMP_MODE(1);
  RABER_MODE(0);
}

void TEMP_MODE(uint8_t mode) { g_temp_mode = mode; }
uint8_t TEMP_MGET() { return g_temp_mode; }
void RABER_MODE(uint8_t mode) { g_rubber_mode = mode; }
uint8_t RABER_MGET() { return g_rubber_mode; }
void RABER_ESET(bool pending) { g_end_pending = pending; }
bool RABER_EGET() { return g_end_pending; }
void TEMP_LKND(uint8_t kind) { g_kind = kind; }
// A kind of 5 or more, say 7, falls back to the attribute of kind 0 instead of reading past the
// array.
int16_t LK_LAID() { return static_cast<int16_t>(g_ids[g_kind < 5 ? g_kind : 0]); }

// Mode 0 draws a rubber band, 1 and 3 draw with the current kind, 5 and 6 with the attribute of
// GET_LINE_AID, 2 and 4 erase; other modes do nothing.
void TEMP_LINE(const Point& p1, const Point& p2) {
  switch (g_temp_mode) {
    case 0:
      VO_RABER_LINE(DBCB, p1.x, p1.y, p2.x, p2.y);
      VO_RABERS(DBCB);
      break;
    case 1:
    case 3:
    case 5:
    case 6:
      // Modes 3, 5 and 6 share this branch but leave both the band and the pending flag alone.
      if (g_end_pending && g_temp_mode == 1) {
        VO_RABER_CLEAR(DBCB);
        RABER_ESET(false);
      }
      if (g_temp_mode == 1 || g_temp_mode == 3) {
        // Drawing passes the attribute number negated; the erase below passes it positive.
        line(static_cast<int16_t>(-LK_LAID()), p1, p2);
      } else {
        DSP_COLOR(DBCB, 1);
        line(GET_LINE_AID(), p1, p2);
      }
      break;
    case 2:
    case 4:
      if (g_end_pending && g_temp_mode == 2) {
        VO_RABER_CLEAR(DBCB);
        RABER_ESET(false);
      }
      VO_ERASE_START(DBCB);
      line(LK_LAID(), p1, p2);
      VO_ERASE_END(DBCB);
      break;
    default: break;
  }
}

void RABER_LINE(const Point& p) {
  // In modes 0, 3 and 4 the earlier band stays up and the new one is added to it.
  if (g_temp_mode != 0 && g_temp_mode != 3 && g_temp_mode != 4) VO_RABER_CLEAR(DBCB);
  const double mx = marker(1), my = marker(2);
  switch (g_rubber_mode) {
    case 0: VO_RABER_LINE(DBCB, p.x, p.y, mx, my); break;
    // Both ends share p.x, so the band stays vertical; mode 2 shares p.y and stays horizontal.
    case 1: VO_RABER_LINE(DBCB, p.x, p.y, p.x, my); break;
    case 2: VO_RABER_LINE(DBCB, p.x, p.y, mx, p.y); break;
    default: return;
  }
  VO_RABERS(DBCB);
}

void VO_RABER_LINE(uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  // Both ends must be markers, x2 of number 1 and y2 of number 2. The vertical and horizontal
  // bands carry one marker and so take the plain path.
  if (!MEMCMP_AP(&x2, 1, 8) || !MEMCMP_AP(&y2, 2, 8)) {
    VO_RABER_LINE0(dbcb, x1, y1, x2, y2);
    return;
  }
  RubberArea& r = RABRGCMN();
  int32_t kind = 0;
  // The first call stores the base point and uses kind 30; while rubber_on holds, further calls
  // use kind 29 and drop base_set, so VO_RABERS does not turn shift reading on again.
  if (r.rubber_on) {
    kind = kBaseEnd;
    r.base_set = false;
    CON_SHIFT_READ_OP(&program_ccb(), 0);
  } else {
    r.base_set = true;
    r.rubber_on = true;
    kind = kBaseRubber;
    r.base_x = x1, r.base_y = y1;
  }
  VO_RABDRG_PARAM(dbcb, kind, x1, y1, 1.0, 1.0, 0.0, 1.0, 1.0, RABX, RABY, 1.0, 1.0);
  // The record is packed: the float at 14 is not aligned, hence the byte-wise stores. Coordinates
  // shrink to float, about seven digits.
  uint8_t figure[kRabdrgFigureSize] = {};
  qor::st_i16(figure, 1);
  qor::st_i16(figure + 2, -1);
  qor::st_f32(figure + 4, static_cast<float>(x1));
  qor::st_f32(figure + 8, static_cast<float>(y1));
  qor::st_i16(figure + 12, static_cast<int16_t>(kind));
  qor::st_f32(figure + 14, static_cast<float>(x1));
  qor::st_f32(figure + 18, static_cast<float>(y1));
  VO_RABDRG_FIGURE(dbcb, 1, figure);
}

void VO_RABERS(uint8_t* dbcb) {
  if (RABRGCMN().base_set) CON_SHIFT_READ_OP(&program_ccb(), 1);
  VO_RABERS0(dbcb);
}

void VO_RABER_CLEAR(uint8_t* dbcb) {
  RubberArea& r = RABRGCMN();
  r.base_set = false;
  // Makes the next VO_RABER_LINE with markers a first call again.
  r.rubber_on = false;
  if (OSCRTCMN().console_open) CON_SHIFT_READ_OP(&program_ccb(), 0);
  VO_RABER_CLEAR0(dbcb);
  VO_RABDRG_CLEAR(dbcb, kBaseEnd);
  VO_RABDRG_CLEAR(dbcb, kBaseRubber);
}

// Just records the drag start and marks it pending; nothing is drawn here.
void DRAG_ON(const Point& p, uint8_t kind) {
  ConsoleArea& a = OSCRTCMN();
  a.drag_x = p.x, a.drag_y = p.y;
  a.drag_kind = kind;
  a.drag_pending = true;
}

void DRAG_CLEAR() {
  OSCRTCMN().drag_pending = false;
  VO_DRAG_CLEAR(DBCB);
}

void DRAG_OFF() { DRAG_CLEAR(); }

void DRAG_KUKEI(const Point& p1, const Point& p2, int32_t a, int32_t b) {
  VO_DRAG_RECT(DBCB, p1.x, p1.y, p2.x, p2.y, a, b);
}

// The length argument is ignored: 8 bytes are read, so a 4-byte marker from MOVE_SET_AP must not
// be passed. Number 2, for example, is FE followed by seven FF.
bool MEMCMP_AP(const void* v, int32_t which, int32_t) {
  if (v == nullptr || which < 1 || which > 3) return false;
  const auto* b = static_cast<const uint8_t*>(v);
  if (b[0] != static_cast<uint8_t>(0x100 - which)) return false;
  for (int i = 1; i < 8; ++i)
    if (b[i] != 0xFF) return false;
  return true;
}

void MOVE_SET_AP(void* v4, int32_t which) {
  if (v4 == nullptr || which < 1 || which > 3) return;
  auto* b = static_cast<uint8_t*>(v4);
  b[0] = static_cast<uint8_t>(0x100 - which);
  std::memset(b + 1, 0xFF, 3);
}

void MOVE_SET_AP2(void* v8, int32_t which) {
  if (v8 == nullptr || which < 1 || which > 3) return;
  auto* b = static_cast<uint8_t*>(v8);
  b[0] = static_cast<uint8_t>(0x100 - which);
  std::memset(b + 1, 0xFF, 7);
}

void SWAP_LONGREAL(double& a, double& b) { std::swap(a, b); }

// Scales the box evenly into the view's part and centres it on the other axis. The record is
// written just when the result is true; the corners may come in either order.
bool fit_window(void* view_record, const Point& p1, const Point& p2) {
  if (view_record == nullptr) return false;
  DBCAL_VO_WMATRIX view;
  std::memcpy(&view, view_record, sizeof view);
  double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  if (x1 > x2) SWAP_LONGREAL(x1, x2);
  if (y1 > y2) SWAP_LONGREAL(y1, y2);
  const double w = x2 - x1, h = y2 - y1;
  // A window without extent gives no scale: the view stays.
  if (w == 0 && h == 0) return false;
  const double ext1 = view.part[0], ext2 = view.part[1], ext3 = view.part[2], ext4 = view.part[3];
  const double r = w != 0 ? h / w : 0.0;
  const double R = ext4 / ext3;
  double s, a, b, c, d;
  // The width limits the scale when the box is no taller in proportion than the part. With part 0,
  // 0, 200, 100 and box (10,10)-(50,20), r is 0.25, R is 0.5 and s is 5; m[2] is -50 and m[5] is
  // -25, so x fills 0 to 200 and y lies at 25 to 75.
  if (w != 0 && r <= R) {
    s = ext3 / w, a = 0, b = h / 2, c = ext1, d = (ext2 + ext4) / 2;
  } else {
    // Also takes a box of zero width, which has no w to divide by. A box 10 wide and 40 high gives
    // s 2.5 in that same part.
    s = ext4 / h, a = w / 2, b = 0, c = (ext1 + ext3) / 2, d = ext2;
  }
  view.m[0] = s;
  view.m[4] = s;
  view.m[8] = 1;
  // Chosen so that the point (x1 + a, y1 + b) lands on (c, d).
  view.m[2] = c - s * a - s * x1;
  view.m[5] = d - s * b - s * y1;
  std::memcpy(view_record, &view, sizeof view);
  return true;
}

void WND_CHG(const Point& p1, const Point& p2) {
  DBCAL_VO_WMATRIX view{};
  INFMTX(g_window, 61, &view);
  // A box without extent leaves the window's matrix unset and skips the refresh.
  if (!fit_window(&view, p1, p2)) return;
  SETMTX(g_window, &view);
  WND_REFRESH(g_window);
}

void WND_ALL() { PIC_WND_REFRESH2(g_window); }

}  // namespace road
