// Module CURSOL: the pointer cursor for the kind of input, the correction
// of a read position by the cursor pattern, the last read coordinate and
// the cut-in codes of the title-bar buttons.
#include "console/console_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/drawcoord.h"

namespace {

// The last read position (one per process, zero at start).
struct ReadPoint {
  COD_REC point{};
  double radius = 0;
};
ReadPoint& last_read() {
  static ReadPoint r;
  return r;
}

}  // namespace

extern "C" {

void CHG_CURSOL(CCB* ccb, uint8_t kind) {
  static constexpr int32_t kTriple[6][3] = {{1, 2, 4}, {2, 2, 2}, {3, 3, 3},
                                            {6, 6, 6}, {4, 4, 4}, {1, 2, 4}};
  // A kind beyond 5 names no cursor: the cursor stays as it is.
  if (kind > 5) return;
  CHG_PCUR(ccb, kTriple[kind][0], kTriple[kind][1], kTriple[kind][2]);
}

void SET_ZKI_CURSOL(CCB* ccb, int32_t kind) {
  const int32_t middle = kind == 1 ? 2 : kind == 3 ? 6 : 3;
  CHG_PCUR(ccb, 1, middle, 4);
}

void GET_CURSOL_PAT(CCB* ccb, int32_t* pattern_class) {
  int32_t p = 0;
  GET_PCUR(ccb, &p);
  switch (p) {
    case 0: case 1: case 5: *pattern_class = 1; break;
    case 2: case 3: case 6: *pattern_class = 2; break;
    case 4: *pattern_class = 3; break;
    default: *pattern_class = 0; break;  // a pattern the library does not know
  }
}

void CORRECT_COORD(CCB* ccb, double x, double y, double /*radius*/, double* cx, double* cy) {
  int32_t p = 0;
  GET_PCUR(ccb, &p);
  if (p == 2 || p == 3) {
    const COD_REC in{x, y, 0, 0};
    COD_REC out{};
    CHG_Z_ZTOE(&in, &out);
    *cx = out.x, *cy = out.y;
  } else if (p == 4) {
    GRID_COORD(ccb, x, y, cx, cy);
  } else {
    *cx = x, *cy = y;
  }
}

void SET_READ_ZHY(CCB*, double x, double y, double radius) {
  last_read().point = COD_REC{x, y, 0, 0};
  last_read().radius = radius;
}

void GET_READ_ZHY(CCB*, COD_REC* point, double* radius) {
  *point = last_read().point;
  *radius = last_read().radius;
}

bool FUNC_CUT_IN(int32_t code) {
  if (code == kCutInFieldBook) {
    if (REP_MBD_CUT_ARI()) AP_YACHOU_TASK();
  } else if (code == kCutInCoord) {
    AP_ZAHYO_TASK();
  }
  return true;
}

}  // extern "C"
