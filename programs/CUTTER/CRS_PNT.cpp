// The intersection parameters of the current figure.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "cutter.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cutter {

namespace {
double params[CRS_MAX];
int count = 0;
bool edge = false;
bool full = false;
double length = 0;
bool crossed = false;

bool multi_segment(int16_t kind) {
  kind = static_cast<int16_t>(std::abs(kind));
  return kind == 6 || kind == 10 || kind == 17 || kind == 27;
}
}  // namespace

void CROSS_POINT_BUFF_INIT(double len) {
  count = 0;
  edge = false;
  full = false;
  length = len;
}

bool CROSS_POINT_BUFF_PUT(double t) {
  if (count >= CRS_MAX) {
    full = true;
    return false;
  }
  params[count++] = t;
  crossed = true;
  return true;
}

bool CROSS_POINT_BUFF_FULL() { return full; }

void CROSS_POINT_EDGE_SET(double t) {
  if (GM_SAME_PARAM(t, 0) || GM_SAME_PARAM(t, 1)) edge = true;
}

bool CROSS_POINT_EDGE_GET() { return edge; }

void CROSS_POINT_BUFF_SORT(int16_t element_kind) {
  for (int i = 0; i + 1 < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (params[j] < params[i]) std::swap(params[i], params[j]);
  if (multi_segment(element_kind)) return;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (kept > 0 && length * (params[i] - params[kept - 1]) <= 0.01) {
      // The figure's own end stays: of a crossing close before it and the
      // end, the crossing goes, so the last piece still reaches the end.
      if (i == count - 1 && kept > 1) params[kept - 1] = params[i];
      continue;
    }
    params[kept++] = params[i];
  }
  count = kept;
}

double CROSS_POINT_BUFF_GET(int index) { return index >= 1 && index <= count ? params[index - 1] : 0; }

int CROSS_POINT_BUFF_CNT() { return count; }

void CROSS_FLG_INIT() { crossed = false; }

bool CROSS_FLG_GET() { return crossed; }

bool IS_SAME_LONGREAL(double a, double b) { return std::fabs(a - b) < 0.00001; }

}  // namespace cutter
