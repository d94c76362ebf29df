// The view frame of the primitives, the current view field's scale record
// and the entity-to-drawing conversion of the writers.
#include <cstring>

#include "y4appkit/drawcoord.h"
#include "y4appkit/drawout.h"
#include "y4appkit/survey.h"
#include "y4dbcal/y4dbcal.h"

namespace {
constexpr uint8_t kToDrawing = 102;  // entity/drawing switch: convert ('f')
}

extern "C" {

int16_t GET_NOW_VFNO(uint8_t*) { return CUR_VFNO(); }

void GET_DB_MTRX(uint8_t* dbcb, double* m) {
  uint8_t star = 0;
  DBCAL_VFIELD vf{};
  REP_VFIELD2(dbcb, CUR_VFNO(), &star, &vf);
  double t[7];
  std::memcpy(t, vf.block, sizeof t);
  if (t[2] == 0.0 || t[3] == 0.0) {
    // No scale to divide by: the record of a frame that changes nothing.
    const double identity[7] = {1000.0, 1000.0, 0, 0, 0, 0, 0};
    std::memcpy(m, identity, sizeof identity);
    return;
  }
  const double r[7] = {1000.0 / t[2], 1000.0 / t[3], t[4], t[0], t[1], t[5], t[6]};
  std::memcpy(m, r, sizeof r);
}

void CHG_E_TO_Z_XYZ(uint8_t*, const LAY_DEF*, COD_REC* point) {
  if (CUR_EORZ() != kToDrawing) return;
  COD_REC q{};
  CHG_Z_ETOZ(point, &q);
  double x = q.x, y = q.y;
  point->x = x;
  point->y = y;
}

void CHG_E_TO_Z_R(uint8_t*, const LAY_DEF*, double* length) {
  if (CUR_EORZ() != kToDrawing) return;
  double v = *length;
  CHG_R_ETOZ(v, &v);
  *length = v;
}

}  // extern "C"
