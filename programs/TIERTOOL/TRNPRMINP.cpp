// The transformation window of the layer move: base point, rotation angle,
// scale and destination point, and the confirmation. In survey coordinates
// the screen shows each pair as (y, x).
#include <string>

#include "cmdtmpl/consrv.h"
#include "ctlgview.h"
#include "laymove.h"
#include "laytable.h"
#include "qcore/text.h"
#include "scaleprm.h"
#include "taskwin/taskwin.h"
#include "tiertool.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4tokuji/y4tokuji.h"

namespace {

using tiertool::cmcb;

// Asks for the values of a move in one window, field by field, and hands them to the caller.
// TRNPRMINPWAKE is the loop: ORDER names the current field, the field's input routine returns a
// key, and the key moves ORDER or ends the window. The WRK_ values collect the input in drawing
// order and reach the caller's variables only when the window is not cancelled; the point fields
// swap to screen order just for display and typing. The window has to be open before PRM_INIT,
// which draws into it.
constexpr int32_t ORD_X0 = 1;
constexpr int32_t ORD_ANG = 2;
constexpr int32_t ORD_SCL = 3;
constexpr int32_t ORD_X1 = 4;
constexpr int32_t ORD_KAKU = 5;
// Hit codes are negative to stay apart from the key codes 0 to 9 handled in the same switch; a
// point has one code for both its fields.
constexpr int32_t kHitBase = -101;
constexpr int32_t kHitAngle = -103;
constexpr int32_t kHitScale = -104;
constexpr int32_t kHitDest = -105;
constexpr int32_t kHitKaku = -107;

constexpr int32_t SOKURYO_KEI = 1;
constexpr double kSmallestScale = 0.00001;

constexpr int32_t kColumns = 32;
constexpr int32_t kLines = 5;
// Bytes of a point row: mark 0 and 1, letter 2, bracket 3, first value 4 to 15, then bracket,
// letter, bracket and the second value 19 to 30.
constexpr int32_t kColX = 4;
constexpr int32_t kColY = 19;
constexpr int32_t kAngleLine = 1;
constexpr int32_t kAngleColumn = 5;
constexpr int32_t kScaleColumn = 23;

double WRK_X0 = 0, WRK_Y0 = 0, WRK_ANG = 0, WRK_SCL = 1, WRK_X1 = 0, WRK_Y1 = 0;
int32_t ORDER = ORD_X0;
// Fields reached; nothing clears them, so every field can be chosen.
bool base_set = true, angle_set = true, scale_set = true, dest_set = true;

CCB* ccb() { return &cmcb.ccb; }

void SWAP(double* a, double* B) {
  const double t = *a;
  *a = *B;
  *B = t;
}

void KEI_CHK_COORD(uint8_t* dbcb, double* X, double* Y) {
  int32_t kind = 0;
  GET_MODE_COORD(dbcb, &kind);
  // The swap is its own inverse, so the same call turns drawing order into screen order and back.
  if (kind == SOKURYO_KEI) SWAP(X, Y);
}

// The angle symbol: two user-defined characters of the pattern file.
std::string GAIJI_SET() {
  uint8_t buffer[4] = {' ', ' ', ' ', ' '};
  TOKUJI_OPEN(qor::PStr("A:CADGAIJI.PAT").raw());
  TOKUJI_SET(17, buffer, 2);
  TOKUJI_CLOSE();
  // All four bytes are used even if blanks remain among them, which keeps the angle field at
  // column 5.
  return std::string(reinterpret_cast<const char*>(buffer), 4);
}

std::string padded(std::string_view text) { return tiertool::view::fit(text, kColumns); }

using tiertool::view::row_at;

std::string colours(std::initializer_list<std::pair<int, int>> fields) {
  return tiertool::view::field_colours(kColumns, fields);
}

void TRNPRMINPWNDOPEN(const char* title) {
  CON_OPEN(ccb(), kColumns, kLines);
  DISP_TITLE(ccb(), qor::PStr(title).raw());
  std::string rule;
  for (int i = 0; i < 16; ++i) rule += "\xF2\x62";
  row_at(0, padded("\xF3\x92X[            ]Y[            ]"), colours({{4, 15}, {19, 30}}));
  row_at(1, padded(GAIJI_SET() + "[            ]倍率[        ]"), colours({{5, 16}, {23, 30}}));
  row_at(2, padded("\xF3\x93X[            ]Y[            ]"), colours({{4, 15}, {19, 30}}));
  row_at(3, padded(rule), std::string(kColumns, '4'));
  row_at(4, padded("確認："), std::string(kColumns, '1'));
  int16_t id = 0;
  GET_HITBOX_ID(ccb(), &id);
  const uint8_t empty[1] = {0};
  SET_HIT_LIST(ccb(), id, 0, 4, 0, 30, empty, kHitBase);
  SET_HIT_LIST(ccb(), id, 1, 5, 1, 16, empty, kHitAngle);
  SET_HIT_LIST(ccb(), id, 1, 23, 1, 30, empty, kHitScale);
  SET_HIT_LIST(ccb(), id, 2, 4, 2, 30, empty, kHitDest);
  SET_HIT_LIST(ccb(), id, 4, 4, 4, 5, empty, kHitKaku);
  HIT_BOX_AWAKE(ccb(), id);
  CON_SET_PICK_OP(ccb(), 0);
}

void TRNPRMINPWNDCLOSE() {
  CON_SET_PICK_OP(ccb(), 1);
  HIT_BOX_ALLKILL(ccb());
  CON_CLOSE(ccb());
}

void TRNPRMINPDSPANGLE(double ang) { DISP_ROTATE_ANGLE(ccb(), kAngleLine, kAngleColumn, ang); }
void TRNPRMINPDSPSCALE(double scl) { DISP_REAL(ccb(), kAngleLine, kScaleColumn, 3, 5, scl); }

void PRM_INIT() {
  WRK_X0 = 0, WRK_Y0 = 0, WRK_ANG = 0, WRK_SCL = 1, WRK_X1 = 0, WRK_Y1 = 0;
  // Each opening starts over at the base point with zero values and scale 1; nothing is kept from
  // an earlier input.
  ORDER = ORD_X0;
  const std::string blanks(12, ' ');
  for (int32_t line : {0, 2})
    for (int32_t col : {kColX, kColY}) {
      CON_LOCATE(ccb(), line, col);
      DSP_STRING(ccb(), 12, blanks.data());
    }
  TRNPRMINPDSPANGLE(WRK_ANG);
  TRNPRMINPDSPSCALE(WRK_SCL);
}

bool CHECK_SELECT(int32_t chk_order) {
  switch (chk_order) {
    case ORD_X0: return true;
    case ORD_ANG: return base_set;
    case ORD_SCL: return base_set && angle_set;
    case ORD_X1: return base_set && angle_set && scale_set;
    case ORD_KAKU: return dest_set;
    default: return false;
  }
}

// Both values of a pair in their fields, in screen order.
void SINDEMAE(uint8_t* dbcb, int32_t line, int32_t colmx, int32_t colmy, double X, double Y) {
  // X and Y are copies, so the swap does not reach the caller.
  KEI_CHK_COORD(dbcb, &X, &Y);
  CON_LOCATE(ccb(), line, colmx);
  DSP_REAL(ccb(), X, 7, 5, 0);
  CON_LOCATE(ccb(), line, colmy);
  DSP_REAL(ccb(), Y, 7, 5, 0);
}

// A picked position snapped by the pick cursor in use.
void COORD_EDIT(double* X, double* Y, double R) {
  int32_t kind = 0;
  GET_PCUR(ccb(), &kind);
  if (kind == 2) PIC_CORD(&cmcb, *X, *Y, R, X, Y);
  else if (kind == 4) GRID_COORD(ccb(), *X, *Y, X, Y);
}

void INP_BASE_XY(uint8_t* dbcb, int32_t line, double* X, double* Y, int32_t* funknd) {
  // wx and wy are in screen order. In survey coordinates the point (10, 20) is offered as 20, 10;
  // typing 30 in the first field gives (10, 30) after the swap back.
  double wx = *X, wy = *Y;
  KEI_CHK_COORD(dbcb, &wx, &wy);
  CHG_PCUR(ccb(), 1, 2, 4);
  int32_t field = 0;
  int32_t key = 0;
  while (field != 2) {
    double value = field == 0 ? wx : wy;
    CON_LOCATE(ccb(), line, field == 0 ? kColX : kColY);
    GET_REAL(ccb(), &value, 7, 5, 0);
    double XR = 0, YR = 0, R = 0;
    key = CON_RTN2(ccb(), &XR, &YR, &R);
    switch (key) {
      case 0:
        (field == 0 ? wx : wy) = value;
        ++field;
        break;
      // Key 2 steps back inside the pair only and key 5 asks the same field again, so neither
      // reaches the caller from a point field.
      case 2:
        if (field == 1) field = 0;
        break;
      case 5: break;
      case 6:
        COORD_EDIT(&XR, &YR, R);
        wx = XR;
        wy = YR;
        // A pick arrives in drawing order and is turned to screen order, because the common exit
        // below swaps it back.
        KEI_CHK_COORD(dbcb, &wx, &wy);
        // Reported as 0, a pick moves on to the next field like two typed values.
        key = 0;
        field = 2;
        break;
      default: field = 2; break;
    }
  }
  // After any other key the typed values are dropped and the caller's point stays as it was.
  if (key == 0) {
    KEI_CHK_COORD(dbcb, &wx, &wy);
    *X = wx;
    *Y = wy;
    SINDEMAE(dbcb, line, kColX, kColY, *X, *Y);
  }
  *funknd = key;
}

void TRNPRMINPINPANGLE(double* ang, bool, int32_t* rtn) {
  CON_SHIFT_READ_OP(ccb(), 0);
  CON_SET_PICK_OP(ccb(), 0);
  INP_ANG(&cmcb, kAngleLine, kAngleColumn, 0, 2, ang, rtn);
}

void TRNPRMINPINPSCALE(uint8_t* cdbcb, double* scl, bool, int32_t* rtn) {
  VO_SCALE_PRM_INIT();
  PTN_CUR_SET(ccb(), 2);
  CON_SHIFT_READ_OP(ccb(), 0);
  CON_SET_PICK_OP(ccb(), 0);
  for (bool done = false; !done;) {
    double value = *scl;
    CON_LOCATE(ccb(), kAngleLine, kScaleColumn);
    GET_REAL(ccb(), &value, 3, 5, 0);
    double XR = 0, YR = 0, R = 0;
    *rtn = CON_RTN2(ccb(), &XR, &YR, &R);
    switch (*rtn) {
      case 0:
        // Zero, negative and tiny values are refused and the field is asked again.
        if (value > kSmallestScale) {
          *scl = value;
          done = true;
        } else {
          ERROR_DISP(ccb(), 0);
        }
        break;
      case 6: {
        int32_t pid = -1, pkd = 0;
        double size = 0;
        bool getflg = false;
        INPUT_PRIMITIVE_SIZE(cdbcb, XR, YR, R, &pid, &pkd, &size, &getflg);
        // This break and the one after the second pick leave the switch, not the loop, so the
        // scale is asked for again with the old value.
        if (!getflg) break;
        double scale = 0;
        bool can_flg = true;
        // A first element of size 50 and a second of size 100 give the scale 2.
        INPUT_SCALE_SECOND_PRM(cdbcb, pid, pkd, size, &scale, &can_flg);
        if (can_flg) break;
        *scl = scale;
        TRNPRMINPDSPSCALE(*scl);
        *rtn = 0;
        done = true;
        break;
      }
      default: done = true; break;
    }
  }
  // Shows the value that was kept, in place of typed text that was not taken.
  TRNPRMINPDSPSCALE(*scl);
}

void TRNPRMINPINPKAKU(int32_t* rtn) {
  // Column 6 follows the prompt, which is three two-byte characters.
  CON_LOCATE(ccb(), 4, 6);
  GET_FUNCTION(ccb());
  *rtn = CON_RTN(ccb());
}

// The nearest field before (step -1) or after (+1) the current one that
// may be chosen; the current one when there is none.
int32_t next_field(int32_t step) {
  // From the first field a step of -1 starts at 0, so the loop does not run and the field stays.
  for (int32_t o = ORDER + step; o >= ORD_X0 && o <= ORD_KAKU; o += step)
    if (CHECK_SELECT(o)) return o;
  return ORDER;
}

}  // namespace

extern "C" {

bool TRNPRMINPWAKE(uint8_t* dbcb, const char* title, double* x0, double* y0, double* ang, double* scl,
                   double* x1, double* y1) {
  TRNPRMINPWNDOPEN(title);
  PRM_INIT();
  int32_t key = 0;
  for (bool exit = false; !exit;) {
    switch (ORDER) {
      case ORD_X0: INP_BASE_XY(dbcb, 0, &WRK_X0, &WRK_Y0, &key); break;
      case ORD_ANG: TRNPRMINPINPANGLE(&WRK_ANG, true, &key); break;
      case ORD_SCL: TRNPRMINPINPSCALE(dbcb, &WRK_SCL, true, &key); break;
      case ORD_X1: INP_BASE_XY(dbcb, 2, &WRK_X1, &WRK_Y1, &key); break;
      default: TRNPRMINPINPKAKU(&key); break;
    }
    switch (key) {
      case 0:
        if (ORDER == ORD_KAKU) exit = true;
        else ++ORDER;
        break;
      case 6:
        // The point and scale fields turn a finished pick into key 0, so key 6 comes from the
        // angle field or from the confirmation, where it accepts.
        if (ORDER == ORD_KAKU) exit = true;
        else if (ORDER == ORD_X0) ORDER = ORD_ANG;
        else if (ORDER == ORD_X1) ORDER = ORD_KAKU;
        else ++ORDER;
        break;
      case 5: case 7: case 8: exit = true; break;
      case 9: ORDER = ORD_X0; break;
      case 1: case 2: ORDER = next_field(-1); break;
      case 3: case 4: ORDER = next_field(+1); break;
      case kHitBase: if (CHECK_SELECT(ORD_X0)) ORDER = ORD_X0; break;
      case kHitAngle: if (CHECK_SELECT(ORD_ANG)) ORDER = ORD_ANG; break;
      case kHitScale: if (CHECK_SELECT(ORD_SCL)) ORDER = ORD_SCL; break;
      case kHitDest: if (CHECK_SELECT(ORD_X1)) ORDER = ORD_X1; break;
      case kHitKaku: if (CHECK_SELECT(ORD_KAKU)) ORDER = ORD_KAKU; break;
      default: break;
    }
  }
  TRNPRMINPWNDCLOSE();
  // Key 7 alone cancels; after 5 or 8 the values entered so far are returned as after a
  // confirmation.
  if (key == 7) return false;
  *x0 = WRK_X0, *y0 = WRK_Y0, *ang = WRK_ANG, *scl = WRK_SCL, *x1 = WRK_X1, *y1 = WRK_Y1;
  return true;
}

}  // extern "C"
