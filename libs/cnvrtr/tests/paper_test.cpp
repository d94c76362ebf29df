// Paper kinds and sizes, both ways, at the tolerance.
#include <gtest/gtest.h>

#include "core/paper.h"

namespace {

using namespace cnvrtr;

// Two table-driven tests check the conversions between paper sizes and paper kinds: height and
// width to kind and direction, and back. Both functions answer through pointers, so each row
// presets the variables and compares them exactly afterwards.
TEST(Paper, SizeToKind) {
  struct Case {
    double h, w;
    int32_t kind, dir;
  } cases[] = {
      {297, 210, PKIND_A4, PDIR_TATE},  {210, 297, PKIND_A4, PDIR_YOKO}, {0, 0, PKIND_AUTO, PDIR_YOKO},
      {300, 420, PKIND_FREE, PDIR_YOKO}, {594, 841.000001, PKIND_A1, PDIR_YOKO},
      {1456, 1030, PKIND_B0, PDIR_TATE}, {182, 257, PKIND_B5, PDIR_YOKO},
      // The first row whose width matches decides: 420 wide is A3 only.
      {296, 420, PKIND_FREE, PDIR_YOKO}, {594, 841.0001, PKIND_FREE, PDIR_YOKO},
  };
  for (const Case& c : cases) {
    // An output the call leaves unwritten keeps -5 and fails the row.
    int32_t kind = -5, dir = -5;
    GETPAPERSIZETOKIND(&kind, &dir, c.h, c.w);
    EXPECT_EQ(kind, c.kind) << c.h << " x " << c.w;
    EXPECT_EQ(dir, c.dir) << c.h << " x " << c.w;
  }
}

TEST(Paper, KindToSize) {
  struct Case {
    int32_t kind, dir;
    double h_in, w_in, h, w;
  } cases[] = {
      {PKIND_B0, PDIR_TATE, 1, 1, 1456, 1030}, {PKIND_B0, PDIR_YOKO, 1, 1, 1030, 1456},
      {PKIND_A4, 7, 1, 1, 210, 297},  // any direction but 1 is landscape
      {PKIND_AUTO, 1, 5, 5, 0, 0},     {PKIND_FREE, 2, 0.05, 500, 100, 100},
      {PKIND_FREE, 2, 300, 400, 300, 400}, {13, 1, 12, 34, 12, 34}, {-1, 1, 12, 34, 12, 34},
  };
  for (const Case& c : cases) {
    // The size goes in as well as out: kind 13 leaves 12 x 34 alone, while a free size of 0.05 x
    // 500 has both sides replaced by 100.
    double h = c.h_in, w = c.w_in;
    GETKINDTOPAPERSIZE(c.kind, c.dir, &h, &w);
    EXPECT_EQ(h, c.h) << c.kind;
    EXPECT_EQ(w, c.w) << c.kind;
  }
}

}  // namespace
