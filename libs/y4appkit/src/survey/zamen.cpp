// Area of a parcel by the coordinate method, as a hand calculation gives it:
// rounded coordinates, twice the area accumulated in separate integer and
// fraction parts, and the double area, area and tsubo truncated to the
// digits of the area conditions.
#include <cmath>
#include <vector>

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
