// Point buffer of the spline conversion.
#include "drwload/pnt_buf.h"

#include <cstring>

#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Holds a growing list of points numbered from 1: the first 1000 stay in memory and later ones go
// to a work file, created when first needed. All state is in one shared buffer, so only one list
// exists at a time, and PNT_CLOSE must run to remove the file.
constexpr int32_t kInMemory = 1000;

struct Buffer {
  int32_t count = 0;
  double xy[kInMemory][2] = {};
  bool spilled = false;
  RECFILE file{};
  uint8_t name[256] = {};
};
Buffer g;

}  // namespace

extern "C" {

void PNT_INIT() {
  PNT_CLOSE();
  g.count = 0;
}

void PNT_APPEND(double x, double y) {
  int32_t i = g.count + 1;
  if (i <= kInMemory) {
    g.xy[i - 1][0] = x;
    g.xy[i - 1][1] = y;
  } else {
    if (!g.spilled) {
      GET_WFNM(g.name);
      // A failure here or in the write leaves count as it was, so the point is dropped.
      if (RECF_REWRITE(&g.file, g.name, 16) != 0) return;
      g.spilled = true;
    }
    double rec[2] = {x, y};
    // Point 1001 is record 0.
    RECF_SEEK(&g.file, i - kInMemory - 1);
    if (RECF_WRITE(&g.file, rec) != 0) return;
  }
  g.count = i;
}

void PNT_GET(int32_t i, double* x, double* y) {
  *x = 0;
  *y = 0;
  if (i < 1 || i > g.count) return;
  if (i <= kInMemory) {
    *x = g.xy[i - 1][0];
    *y = g.xy[i - 1][1];
    return;
  }
  double rec[2] = {0, 0};
  RECF_SEEK(&g.file, i - kInMemory - 1);
  if (RECF_READ(&g.file, rec) != 0) return;
  *x = rec[0];
  *y = rec[1];
}

int32_t PNT_COUNT() { return g.count; }

void PNT_DROP_LAST() {
  if (g.count > 0) --g.count;
}

void PNT_CLOSE() {
  if (g.spilled) {
    RECF_CLOSE(&g.file);
    FILEDEL(g.name);
    g.spilled = false;
  }
  g.count = 0;
}

}  // extern "C"
