// Condition adjustment and mean square errors of the two-junction network.
#include "hosei.h"

#include <cmath>

namespace trvclos1 {

// Solves the three condition equations for their multipliers k1 to k3 and turns these into
// corrections, while HENSA_CAL rates the closures that remain. With all q at 4 and only w3 = w
// nonzero, k3 is w/8, k1 -w/16 and k2 w/16, so v becomes w/4, w/4, -w/4, -w/4, w/2.
void P73EP04(int32_t mode, const double* q_in, const double* b, double* v) {
  double q[5];
  for (int i = 0; i < 5; ++i) q[i] = mode == 2 ? q_in[i] / 1000 : q_in[i];
  const double w1 = b[0] - b[1], w2 = b[2] - b[3], w3 = b[4] - b[2];
  const double n11 = q[0] + q[1], n13 = q[0];
  const double n22 = q[2] + q[3], n23 = -q[2];
  const double n33 = q[0] + q[2] + q[4];
  // Row 3 against row 1, then against row 2.
  const double r32 = -n23 * n11, r33 = n13 * n13 - n33 * n11, rw = w1 * n13 - w3 * n11;
  const double s33 = n23 * r32 - r33 * n22, sw = w2 * r32 - rw * n22;
  const double k3 = sw / s33;
  // Back substitution: rows 1 and 2 each contain k3, so it must be known first.
  const double k2 = (w2 - n23 * k3) / n22;
  const double k1 = (w1 - n13 * k3) / n11;
  v[0] = q[0] * (k1 + k3);
  v[1] = -q[1] * k1;
  v[2] = q[2] * (k2 - k3);
  v[3] = -q[3] * k2;
  v[4] = q[4] * k3;
}

void HENSA_CAL(const double* d, const double* dx, const double* dy, const double* s,
               double* ma_a, double* ma_b, double* mx_a, double* mx_b, double* my_a,
               double* my_b) {
  double w = 0, wx = 0, wy = 0;
  for (int k = 0; k < 5; ++k) {
    w += d[k] * d[k] / s[k];
    wx += dx[k] * dx[k] / s[k];
    wy += dy[k] * dy[k] / s[k];
  }
  // Each junction is reached by two routes directly and by the other two through route 5, whose
  // length is added to theirs; the 3 below is the number of conditions.
  const double qa = 1 / s[0] + 1 / s[1] + 1 / (s[2] + s[4]) + 1 / (s[3] + s[4]);
  const double qb = 1 / s[2] + 1 / s[3] + 1 / (s[0] + s[4]) + 1 / (s[1] + s[4]);
  *ma_a = std::sqrt(w / (3 * qa));
  *mx_a = std::sqrt(wx / (3 * qa));
  *my_a = std::sqrt(wy / (3 * qa));
  *ma_b = std::sqrt(w / (3 * qb));
  *mx_b = std::sqrt(wx / (3 * qb));
  *my_b = std::sqrt(wy / (3 * qb));
}

}  // namespace trvclos1
