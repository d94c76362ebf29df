// Square-root-free Cholesky solver of a symmetric positive definite system
// in packed lower-triangular storage: element (i, j), i >= j, 1-based, is
// matrix[i(i-1)/2 + j - 1]. Stand-alone: no program state.
#pragma once

#include <cstdint>

namespace trnet {

// Solves N x = u for `nrhs` right-hand sides (rhs holds them one after the
// other, n reals each; the solutions replace them) and replaces N by its
// inverse. eps is the pivot threshold. code: 0 done; -1 a zero diagonal
// element met before factorisation; -2 a pivot not above eps. `work` is not
// needed (the solver works in place) and may be null.
void CHOLS2(int32_t n, int32_t nrhs, double eps, double* work, int32_t* code, double* rhs,
            double* matrix);

// 0-based offset of element (i, j) of the packed matrix, 1-based i >= j.
inline int64_t packed_at(int64_t i, int64_t j) { return i * (i - 1) / 2 + j - 1; }

}  // namespace trnet
