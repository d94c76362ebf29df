// Test task that writes into the host's drawing while the host shows it:
// a line element (drawn by the engine when the cursor moves past it), and
// a temporary line and rectangle drawn through the view calls. Answers one
// byte: 1 when the view shows the host's paper (A3 landscape, the drawing
// has no paper size of its own) and the element was written.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

uint8_t g_dbcb[284];

bool write_line(int16_t attr, double x1, double y1, double x2, double y2) {
  uint8_t b[40];
  const int16_t head[4] = {2, 1, 0, attr};
  for (int k = 0; k < 4; ++k) qor::st_i16(b + 2 * k, head[k]);
  const double v[4] = {x1, y1, x2, y2};
  for (int k = 0; k < 4; ++k) qor::st_f64(b + 8 + 8 * k, v[k]);
  DB_EOF(g_dbcb);
  DB_PUT(g_dbcb, b, int16_t(sizeof b));
  int32_t id = 0;
  DB_RTN(g_dbcb, &id);
  DB_SKP(g_dbcb);
  return id > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("VIEWLINE",
                                      "a test task that writes into the host's drawing while the host shows "
                                      "it.",
                                      "Writes: a line into the host's drawing.")))
    return 0;
  TCB tcb;
  if (CTSKOPN(&tcb) != 0) return 2;
  uint8_t answer = 0;
  if (DB_OPEN(g_dbcb, "********") == 0) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GETDISP(g_dbcb, &x0, &y0, &x1, &y1);
    // The window's corners: the origin (upper left) first.
    const double e = 1e-9, left = std::min(x0, x1), right = std::max(x0, x1);
    const double bottom = std::min(y0, y1), top = std::max(y0, y1);
    bool paper = left <= e && bottom <= e && right >= 420 - e && top >= 297 - e && (left > -e || bottom > -e);
    const int16_t attr = ATT_LINE(g_dbcb, 4, 1, 0, 0, 0);
    bool written = write_line(attr, 20, 20, 400, 280);
    // A temporary rectangle in the highlight colour, a line erased.
    VO_COLOR_START(g_dbcb);
    VO_POLYS(g_dbcb, 1, attr, 0);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{300, 30}, {400, 30}, {400, 80}, {300, 80}, {300, 30}})
      VO_POLYM(g_dbcb, x, y);
    VO_POLYE(g_dbcb);
    VO_COLOR_END(g_dbcb);
    VO_LINE(g_dbcb, 1, attr, 20, 250, 200, 250);
    VO_ERASE_START(g_dbcb);
    VO_LINE(g_dbcb, 1, attr, 20, 250, 100, 250);
    VO_ERASE_END(g_dbcb);
    DB_CLOSE(g_dbcb);
    answer = paper && written ? 1 : 0;
  }
  C_SEND(&tcb, &answer, 1);
  return 0;
}
