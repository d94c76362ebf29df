// Y4GR_VOR stand-in: the affine transform of one cross section.
#include "y4gr_vor/y4gr_vor.h"

namespace {

struct Transform {
  double base = 0, datum = 0, h = 1, v = 1, cx = 0, cy = 0;
};
Transform g_t;

}  // namespace

extern "C" {

void GR_TRANS_INFSET(double base, double datum, double horizontal, double vertical, double centre_x,
                     double centre_y) {
  // A zero scale would divide by zero in GR_TRNPE_ZHY, so all six values go back to the identity,
  // base and datum too.
  if (horizontal == 0 || vertical == 0) {
    g_t = Transform{};
    return;
  }
  g_t = Transform{base, datum, horizontal, vertical, centre_x, centre_y};
}

// With datum 100, vertical 20 and centre y 80, y = 40 gives 100 + (40 - 80) / 20 = 98.
void GR_TRNPE_ZHY(double* x, double* y) {
  *x = g_t.base + (*x - g_t.cx) / g_t.h;
  *y = g_t.datum + (*y - g_t.cy) / g_t.v;
}

void GR_TRNEP_ZHY(double* x, double* y) {
  *x = g_t.cx + (*x - g_t.base) * g_t.h;
  *y = g_t.cy + (*y - g_t.datum) * g_t.v;
}

}
