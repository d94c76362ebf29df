/*
 * Converts between paper kinds and sizes with one table indexed by kind minus 1, its rows held
 * short side first.
 */
#include "core/paper.h"

#include <cmath>
#include <utility>

namespace cnvrtr {

namespace {

constexpr double kZero = 0.00001;

struct Paper {
  double h, w;
};

// Kinds 1 to 12: the A series (ISO 216), then the B series (JIS P 0138).
constexpr Paper kPaper[12] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}, {148, 210},
                              {1030, 1456}, {728, 1030}, {515, 728}, {364, 515}, {257, 364}, {182, 257}};

}  // namespace

// Kind 11 gives 257 x 364, or 364 x 257 with dir 1.
void GETKINDTOPAPERSIZE(int32_t pkind, int32_t dir, double* h, double* w) {
  if (pkind >= PKIND_A0 && pkind <= PKIND_B5) {
    *h = kPaper[pkind - 1].h;
    *w = kPaper[pkind - 1].w;
    if (dir == PDIR_TATE) std::swap(*h, *w);
  } else if (pkind == PKIND_AUTO) {
    *h = 0;
    *w = 0;
  } else if (pkind == PKIND_FREE && (*h < 0.1 || *w < 0.1)) {
    *h = 100.0;
    *w = 100.0;
  }
}

// A size of 841 x 594 is portrait, is turned to 594 x 841 and matches row 1, kind 2; a square
// counts as landscape.
void GETPAPERSIZETOKIND(int32_t* pkind, int32_t* dir, double h, double w) {
  if (h > w) {
    *dir = PDIR_TATE;
    std::swap(h, w);
  } else {
    *dir = PDIR_YOKO;
  }
  if (h + w <= kZero) {
    *pkind = PKIND_AUTO;
    return;
  }
  *pkind = PKIND_FREE;
  for (int i = 0; i < 12; ++i) {
    if (std::fabs(kPaper[i].w - w) <= kZero) {
      if (std::fabs(kPaper[i].h - h) <= kZero) *pkind = i + 1;
      // Every width in the table is different, so once the width matches, no later row can fit and
      // the kind stays free.
      return;
    }
  }
}

}  // namespace cnvrtr
