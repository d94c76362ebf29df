// Square-root-free Cholesky factorisation N = L D L^T of a packed symmetric
// matrix, solution of the right-hand sides and the inverse in place.
#include "trnetadj/chols2.h"

#include <cmath>

namespace trnet {

namespace {

struct Packed {
  double* m;
  double& operator()(int64_t i, int64_t j) const { return m[packed_at(i, j)]; }
};

// Factorisation: afterwards N(i, j), i > j, holds L(i, j) * D(j) and N(j, j)
// holds D(j).
int32_t factorise(int32_t n, double eps, Packed N) {
  for (int32_t i = 2; i <= n; ++i) {
    if (N(i, i) == 0.0) return -1;
    for (int32_t j = 2; j <= i; ++j) {
      for (int32_t l = 1; l <= j - 1; ++l) {
        if (std::fabs(N(l, l)) <= eps) return -2;
        N(i, j) -= N(i, l) * N(j, l) / N(l, l);
      }
    }
  }
  for (int32_t j = 1; j <= n - 1; ++j) {
    for (int32_t i = j + 1; i <= n; ++i) {
      if (std::fabs(N(j, j)) <= eps) return -2;
      N(i, j) /= N(j, j);
    }
  }
  return 0;
}

int32_t substitute(int32_t n, double eps, Packed N, double* u) {
  for (int32_t i = 2; i <= n; ++i) {
    double s = u[i - 1];
    for (int32_t l = 1; l < i; ++l) s -= N(i, l) * u[l - 1];
    u[i - 1] = s;
  }
  for (int32_t i = 1; i <= n; ++i) {
    if (std::fabs(N(i, i)) <= eps) return -2;
    u[i - 1] /= N(i, i);
  }
  for (int32_t i = n - 1; i >= 1; --i) {
    double s = u[i - 1];
    for (int32_t l = i + 1; l <= n; ++l) s -= N(l, i) * u[l - 1];
    u[i - 1] = s;
  }
  return 0;
}

// N^-1 = L^-T D^-1 L^-1, built in place from the factor.
int32_t invert(int32_t n, double eps, Packed N) {
  for (int32_t j = 1; j <= n; ++j) {
    if (std::fabs(N(j, j)) <= eps) return -2;
    N(j, j) = 1.0 / N(j, j);
    // Column j of L^-1 from L * L^-1 = I; the columns right of j still
    // hold L, the rows above i in column j already hold L^-1.
    for (int32_t i = j + 1; i <= n; ++i) {
      double s = N(i, j);
      for (int32_t k = j + 1; k < i; ++k) s += N(i, k) * N(k, j);
      N(i, j) = -s;
    }
  }
  // Row by row: element (i, j) needs rows i..n of L^-1 and D^-1; row i is
  // overwritten last, its diagonal after its other elements.
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= i; ++j) {
      // k = i: L^-1(i, i) = 1.
      double s = N(i, i) * (j == i ? 1.0 : N(i, j));
      for (int32_t k = i + 1; k <= n; ++k) s += N(k, i) * N(k, k) * N(k, j);
      if (j < i) {
        N(i, j) = s;
      } else {
        N(i, i) = s;
      }
    }
  }
  return 0;
}

}  // namespace

void CHOLS2(int32_t n, int32_t nrhs, double eps, double* work, int32_t* code, double* rhs,
            double* matrix) {
  (void)work;
  *code = 0;
  if (n < 1) return;
  Packed N{matrix};
  if (N(1, 1) == 0.0) {
    *code = -1;
    return;
  }
  *code = factorise(n, eps, N);
  if (*code != 0) return;
  for (int32_t r = 0; r < nrhs; ++r) {
    *code = substitute(n, eps, N, rhs + int64_t(r) * n);
    if (*code != 0) return;
  }
  *code = invert(n, eps, N);
}

}  // namespace trnet
