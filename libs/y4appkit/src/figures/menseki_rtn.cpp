// Module MENSEKI_RTN: the area of a parcel face named by its entity name,
// by the coordinate method of TOCHI_MENSEKI2 under the area conditions.
#include <vector>

#include "entities/entity_internal.h"
#include "survey/survey_internal.h"
#include "y4appkit/conditions.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"

namespace {

// The area conditions: page 3 of the calculation conditions.
y4appkit::AreaCond area_conditions() {
  uint8_t unused[3] = {}, coord[3] = {}, tsubo[2] = {}, dbl[2] = {}, area[2] = {};
  STT_JKN_WND(3);
  RCL_JKN_DATA(4, unused, 3);
  RCL_JKN_DATA(5, unused, 3);
  RCL_JKN_DATA(2, coord, 3);
  RCL_JKN_DATA(1, unused, 3);
  RCL_JKN_DATA(9, tsubo, 2);
  RCL_JKN_DATA(11, dbl, 2);
  RCL_JKN_DATA(10, area, 2);
  END_JKN_WND();
  y4appkit::AreaCond c;
  c.coord_digits = int8_t(coord[1]);
  c.coord_method = coord[2];
  c.tsubo_digits = int8_t(tsubo[0]);
  c.area_digits = int8_t(area[0]);
  c.double_digits = int8_t(dbl[0]);
  return c;
}

// The coordinates of the face's boundary points in order; false when a
// point cannot be read or there are more than the table holds.
bool face_vertices(void* edb, int32_t face, std::vector<double>& xs, std::vector<double>& ys) {
  RDS_FDB_MENP(edb, &face);
  if (face == 0) return false;
  for (;;) {
    int32_t point = 0;
    RDE_FDB_MENP(edb, &point);
    if (point == 0) return true;
    if (xs.size() == size_t(y4appkit::kMaxFaceVertices)) return false;
    COD_REC rec{};
    RD_FDB_PNT(edb, &point, &rec);
    if (point <= 0) return false;
    xs.push_back(rec.x);
    ys.push_back(rec.y);
  }
}

}  // namespace

extern "C" void MENSEKI_RTN(void* edb, const uint8_t* name, double* area, double* double_area,
                            double* tsubo, int32_t* count, int32_t* result) {
  appkit::Name40 face_name(name);
  const y4appkit::AreaCond cond = area_conditions();
  *result = 0;
  int32_t jid = 0, fk = 0, fip = 0, oprc_id = -1;
  RDA_INF_FM_ENM(edb, 204, face_name.p(), &jid, &fk, &fip, &oprc_id);
  if (fip <= 0) {
    *result = 1;
    return;
  }
  *area = 0;
  *double_area = 0;
  *tsubo = 0;
  *count = 0;
  int32_t kind = 0, rc = 1;
  GET_FACE_INF(edb, jid, &kind, &rc);
  std::vector<double> xs, ys;
  if (rc != 0 || kind != 0 || !face_vertices(edb, fip, xs, ys)) {
    *result = 1;
    return;
  }
  *result = y4appkit::TOCHI_MENSEKI2(cond, xs.data(), ys.data(), int32_t(xs.size()), *area,
                                     *double_area, *tsubo, *count);
}
