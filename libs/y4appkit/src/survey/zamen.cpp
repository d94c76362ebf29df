// Area of a parcel by the coordinate method, as a hand calculation gives it:
// rounded coordinates, twice the area accumulated in separate integer and
// fraction parts, and the double area, area and tsubo truncated to the
// digits of the area conditions.
#include <cmath>
#include <vector>

#include "entities/entity_internal.h"
#include "survey/survey_internal.h"
#include "y4appkit/conditions.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"

namespace y4appkit {

void INTG(double x, double& whole, double& fraction) {
  whole = std::trunc(x);
  fraction = x - whole;
}

int32_t TOCHI_MENSEKI2(const AreaCond& cond, const double* xs, const double* ys, int32_t n,
                       double& area, double& double_area, double& tsubo, int32_t& count) {
  area = 0;
  double_area = 0;
  tsubo = 0;
  count = 0;
  if (n < 0 || n > kMaxFaceVertices) return 1;

  const int32_t nd = cond.coord_digits;
  const uint8_t nm = cond.coord_method;
  FASTMTRX();

  // Entries 1..n are the boundary points, entry n+1 the first one again.
  std::vector<double> tx(static_cast<size_t>(n) + 2, 0.0), ty(static_cast<size_t>(n) + 2, 0.0);
  double fx = 0, fy = 0;
  for (int32_t i = 0; i < n; ++i) {
    double x = xs[i], y = ys[i];
    MAR_RTN(nd, nm, &x);
    MAR_RTN(nd, nm, &y);
    tx[i + 1] = x;
    ty[i + 1] = y;
    if (i == 0) {
      fx = x;
      fy = y;
    }
  }
  const int32_t entries = n + 1;
  tx[entries] = fx;
  ty[entries] = fy;
  MAR_RTN(nd, nm, &ty[entries]);
  const double y0 = ty[entries];

  double ip = 0, fp = 0;
  for (int32_t i = 2; i <= entries; ++i) {
    MAR_RTN(nd, nm, &tx[i]);
    MAR_RTN(nd, nm, &tx[i - 1]);
    double dx = tx[i] - tx[i - 1];
    MAR_RTN(nd, 1, &dx);
    MAR_RTN(nd, nm, &ty[i]);
    MAR_RTN(nd, nm, &ty[i - 1]);
    double sy = (ty[i] + ty[i - 1]) - 2.0 * y0;
    MAR_RTN(nd, 1, &sy);
    double a, b, c, d;
    INTG(dx, a, b);
    INTG(sy, c, d);
    double e, f;
    INTG(a * d + b * c, e, f);
    MAR_RTN(2 * nd, 1, &f);
    fp = fp + b * d + f;
    MAR_RTN(2 * nd, 1, &fp);
    ip = ip + a * c + e;
  }

  double dbl = std::fabs(ip + fp);
  MAR_RTN(2 * nd, 1, &dbl);
  MAR_RTN(cond.double_digits, 2, &dbl);
  double ar = dbl * 0.5;
  MAR_RTN(cond.area_digits, 2, &ar);
  double ts = ar * 0.3025;
  MAR_RTN(cond.tsubo_digits, 2, &ts);

  double_area = dbl;
  area = ar;
  tsubo = ts;
  count = entries;
  return 0;
}

}  // namespace y4appkit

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
