// Points of the route input by entity name.
#include "trnetadj/points.h"

#include "trnetadj/henkan.h"
#include "trnetadj/serch_al.h"
#include "trnetadj/sheetio.h"
#include "survcalc/zones.h"
#include "y4appkit/blocks.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"

namespace trnet {

// Connects station numbers and names with the stored entities. JITAI_NAME builds the entity name
// that the lookups take as their key, ZAHYO_GET_SYORI follows it to the coordinates, and the other
// two derive directions, angles and distances between named points. Results come back through
// pointers that are preset to zero.
void JITAI_NAME(int32_t number, const uint8_t* name, uint8_t* enm) {
  MAKE_ENM_FM_NUMNAM(1, number, name, enm);
}

void ZAHYO_GET_SYORI(const uint8_t* enm, int32_t* found, double* x, double* y) {
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t jid = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, 101, enm, &jid, &fk, &fip);
  *x = 0.0;
  *y = 0.0;
  *found = -1;
  // Entity and figure must both exist; otherwise found stays -1 and the coordinates 0.
  if (jid == 0 || fip == 0) return;
  COD_REC rec{};
  RD_FDB_PNT(edb, &fip, &rec);
  if (fip <= 0) return;
  *found = 1;
  *x = rec.x;
  *y = rec.y;
  // Rounds to the digits and method of the conditions unless FUDOU_SYORI() holds.
  if (!FUDOU_SYORI()) {
    MAR_RTN(g.coord_digits, g.coord_method, x);
    MAR_RTN(g.coord_digits, g.coord_method, y);
  }
}

bool CAL_HOKO_ANG(const uint8_t* point_enm, const uint8_t* ref_enm, double* direction) {
  // The zone is passed on under FUDOU_SYORI(); -1 stands for none.
  const int32_t zone = FUDOU_SYORI() ? zone_of_conditions() : -1;
  double distance = 0.0;
  *direction = 0.0;
  return CALC_ALL_ANGLE_NET(zone, 0, point_enm, ref_enm, 0, g.coord_digits, g.coord_method, 0, 0,
                            &distance, direction);
}

void TRVOBSXY(const ROUTE_STATION& at, const ROUTE_STATION& back, const ROUTE_STATION& fore,
              double* angle, double* distance) {
  uint8_t a[41], b[41], f[41], am[41], bm[41], fm[41];
  JITAI_NAME(at.number, at.name, a);
  JITAI_NAME(back.number, back.name, b);
  JITAI_NAME(fore.number, fore.name, f);
  int32_t status = 0;
  *angle = 0.0;
  ANGLE_SERCH(a, b, f, am, bm, fm, angle, &status);
  *angle = HENKAN_OMAKE(*angle);
  *distance = 0.0;
  LNG_SERCH_HEI(a, f, distance, &status);
  // Uses fixed digits and method, independent of the coordinate settings in g.
  MAR_RTN(3, 1, distance);
}

}  // namespace trnet
