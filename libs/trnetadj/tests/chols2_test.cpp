// The packed square-root-free Cholesky solver against a dense solve.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "trnetadj/chols2.h"

namespace {

using trnet::CHOLS2;
using trnet::packed_at;

using Dense = std::vector<std::vector<double>>;

// Gauss-Jordan with partial pivoting: the inverse of a.
Dense inverse(Dense a) {
  const size_t n = a.size();
  Dense inv(n, std::vector<double>(n, 0.0));
  for (size_t i = 0; i < n; ++i) inv[i][i] = 1.0;
  // After pass c, columns 0 to c of a are those of the identity. Every row operation is repeated
  // on inv, so inv holds the inverse once a is fully reduced.
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(inv[c], inv[p]);
    // Copied first, because the loop overwrites a[c][c] at j == c and later columns still need the
    // original pivot.
    const double d = a[c][c];
    for (size_t j = 0; j < n; ++j) {
      a[c][j] /= d;
      inv[c][j] /= d;
    }
    for (size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (size_t j = 0; j < n; ++j) {
        a[r][j] -= f * a[c][j];
        inv[r][j] -= f * inv[c][j];
      }
    }
  }
  return inv;
}

// A random symmetric positive definite matrix B^T B + n I.
Dense spd(size_t n, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Dense b(n, std::vector<double>(n));
  for (auto& row : b)
    for (double& v : row) v = u(rng);
  Dense a(n, std::vector<double>(n, 0.0));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      // Summing over k down the columns of b gives B^T B, which has no negative eigenvalues.
      // Adding n to the diagonal lifts them all to at least n, so no pivot comes near zero.
      for (size_t k = 0; k < n; ++k) a[i][j] += b[k][i] * b[k][j];
      if (i == j) a[i][j] += double(n);
    }
  return a;
}

// Keeps only the lower triangle, with 1-based indices for packed_at; n = 3 gives 6 values. The
// upper half can be dropped because a is symmetric.
std::vector<double> pack(const Dense& a) {
  const int64_t n = int64_t(a.size());
  std::vector<double> p(size_t(n * (n + 1) / 2));
  for (int64_t i = 1; i <= n; ++i)
    for (int64_t j = 1; j <= i; ++j) p[size_t(packed_at(i, j))] = a[size_t(i - 1)][size_t(j - 1)];
  return p;
}

TEST(Chols2, SolvesAndInvertsLikeADenseSolve) {
  std::mt19937 rng(7);
  for (size_t n : {1u, 2u, 3u, 7u, 40u, 100u}) {
    SCOPED_TRACE(n);
    const Dense a = spd(n, rng);
    const Dense inv = inverse(a);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    // Two right-hand sides, one after the other.
    std::vector<double> rhs(2 * n);
    for (double& v : rhs) v = u(rng);
    // Worked out before the solver runs, since CHOLS2 replaces rhs with the solutions and m with
    // the packed inverse.
    std::vector<double> expect(2 * n, 0.0);
    for (size_t c = 0; c < 2; ++c)
      for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) expect[c * n + i] += inv[i][j] * rhs[c * n + j];

    std::vector<double> m = pack(a);
    // Starts at a value other than 0, so a call that never sets the code fails the assertion.
    int32_t code = 99;
    CHOLS2(int32_t(n), 2, 1e-9, nullptr, &code, rhs.data(), m.data());
    ASSERT_EQ(code, 0);
    for (size_t i = 0; i < 2 * n; ++i) EXPECT_NEAR(rhs[i], expect[i], 1e-12) << i;
    for (int64_t i = 1; i <= int64_t(n); ++i)
      for (int64_t j = 1; j <= i; ++j)
        EXPECT_NEAR(m[size_t(packed_at(i, j))], inv[size_t(i - 1)][size_t(j - 1)], 1e-13)
            << i << "," << j;
  }
}

TEST(Chols2, RefusesSingularAndZeroDiagonals) {
  struct Case {
    const char* what;
    std::vector<double> packed;  // lower triangle by rows
    int32_t code;
  };
  // Code -1 marks a zero on the input diagonal, -2 a pivot that is too small. In the last case
  // elimination leaves 1 - 2 * 2 / 4 = 0.
  const Case cases[] = {
      {"first diagonal zero", {0.0, 1.0, 2.0}, -1},
      {"later diagonal zero", {2.0, 1.0, 0.0}, -1},
      {"rank one", {1.0, 1.0, 1.0}, -2},
      {"pivot below eps", {1e-10, 0.0, 1.0}, -2},
      {"last pivot cancels", {4.0, 2.0, 1.0}, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> m = c.packed;
    double rhs[2] = {1.0, 1.0};
    int32_t code = 0;
    CHOLS2(2, 1, 1e-9, nullptr, &code, rhs, m.data());
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
