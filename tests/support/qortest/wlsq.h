// Weighted least squares by QR (LAPACK dgels), the independent reference
// of the adjustment tests: rows A (R x K), observations l and weights p;
// the solution and the unit-weight standard deviation sqrt(Σ p v² / (R - K)).
// Only tests that link LAPACK include this header.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

extern "C" void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a,
                       const int* lda, double* b, const int* ldb, double* work, const int* lwork,
                       int* info, size_t trans_len);

namespace qortest {

inline std::vector<double> weighted_lsq(const std::vector<std::vector<double>>& A,
                                        const std::vector<double>& l,
                                        const std::vector<double>& p, double* m0) {
  const int R = int(l.size());
  const int K = R > 0 ? int(A[0].size()) : 0;
  std::vector<double> a(static_cast<size_t>(R * K)), b(static_cast<size_t>(R));
  for (int r = 0; r < R; ++r) {
    const double w = std::sqrt(p[size_t(r)]);
    for (int j = 0; j < K; ++j) a[size_t(j * R + r)] = w * A[size_t(r)][size_t(j)];
    b[size_t(r)] = w * l[size_t(r)];
  }
  int one = 1, lwork = -1, info = 0;
  double q = 0;
  dgels_("N", &R, &K, &one, a.data(), &R, b.data(), &R, &q, &lwork, &info, 1);
  lwork = int(q);
  std::vector<double> work(static_cast<size_t>(lwork));
  dgels_("N", &R, &K, &one, a.data(), &R, b.data(), &R, work.data(), &lwork, &info, 1);
  EXPECT_EQ(info, 0);
  std::vector<double> x(b.begin(), b.begin() + K);
  double s = 0;
  for (int r = 0; r < R; ++r) {
    double v = -l[size_t(r)];
    for (int j = 0; j < K; ++j) v += A[size_t(r)][size_t(j)] * x[size_t(j)];
    s += p[size_t(r)] * v * v;
  }
  *m0 = std::sqrt(s / (R - K));
  return x;
}

}  // namespace qortest
