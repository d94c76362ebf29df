// Module TRAS3TO3: points and lengths into drawing coordinates through the
// conversions of the kept drawing, X and Y exchanged as CUR_SORM asks.
#include <utility>

#include "y4appkit/drawcoord.h"
#include "y4appkit/survey.h"
#include "y4appkit/view_range.h"

namespace {
constexpr uint8_t kEntityCoords = 102;  // 'f'
}  // namespace

extern "C" {

void TRANSFORMZ_XYZ(COD_REC* p) {
  if (CUR_EORZ() == kEntityCoords) {
    COD_REC q{};
    CHG_Z_ETOZ(p, &q);
    const bool swap = CUR_SORM() == 1;
    p->x = swap ? q.y : q.x;
    p->y = swap ? q.x : q.y;
    return;
  }
  if (CUR_SORM() != 1) {
    const double x = p->x;
    p->x = p->y;
    p->y = x;
  }
}

void TRANSFORMZ_REAL(double* r) {
  if (CUR_EORZ() == kEntityCoords) CHG_R_ETOZ(*r, r);
}

}  // extern "C"
