// Test task of the library's view side under qorhost. Its starter sends one
// byte, the scenario:
//   1  on the lent drawing (shown in the host's window): a line element
//      (300, 250) - (400, 280), and a line element (100, 100) - (140, 130)
//      linked to a new entity of the session's entity database; then
//      VO_LNK, the entity highlighted with the zoom to it (DSP_VO_EID) and
//      a temporary line (100, 130) - (140, 100) (DSP_VO_LINE). Answers the
//      view's rectangle, 32 bytes (GETDISP: the window's upper-left corner
//      first, then the opposite one).
//   2  the same, then the temporary figures cleared (AP_VO_CLEAR) and the
//      view redrawn (WND_REFRESH): only the drawing is left. Same answer.
//   3  SELECT_EXEC (7, -2, 300), then waits until OPTPICK has logged the
//      start message (at most ten seconds). Answers one byte: 1 when the
//      log holds 128 bytes.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/view_output.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4windca/y4windca.h"

namespace {

uint8_t g_dbcb[284];
alignas(8) uint8_t g_edb[1536];

int32_t write_line(int16_t attr, double x1, double y1, double x2, double y2) {
  uint8_t b[40];
  const int16_t head[4] = {2, 1, 0, attr};
  for (int k = 0; k < 4; ++k) qor::st_i16(b + 2 * k, head[k]);
  const double v[4] = {x1, y1, x2, y2};
  for (int k = 0; k < 4; ++k) qor::st_f64(b + 8 + 8 * k, v[k]);
  int32_t id = 0;
  DB_EOF(g_dbcb);
  DB_PUT(g_dbcb, b, int16_t(sizeof b));
  DB_RTN(g_dbcb, &id);
  DB_SKP(g_dbcb);
  return id;
}

// Links the element to the entity as the host does (command 47).
void link(int32_t element, int32_t entity) {
  uint8_t block[736] = {};
  qor::st_i16(block, 47);
  qor::st_i32(block + 286, element);
  qor::st_i32(block + 290, entity);
  qor::st_i32(block + 294, 10 * 0x1000000 + 1);
  y4dbcal::control(g_dbcb, block);
}

COD_REC pt(double x, double y) {
  COD_REC p{};
  p.x = x;
  p.y = y;
  return p;
}

long log_size() {
  const qor::HostPath p = qor::host_path("C:\\TEMP\\OPTPICK.LOG");
  struct stat st {};
  return p.ok() && ::stat(p.path.c_str(), &st) == 0 ? long(st.st_size) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("VSRVTASK",
                                      "a test task of the library's view side.",
                                      "Writes: elements into the lent drawing.")))
    return 0;
  TCB tcb;
  if (CTSKOPN(&tcb) != 0) return 2;
  uint8_t scenario = 0;
  C_RECV(&tcb, &scenario, 1);

  if (scenario == 3) {
    SELECT_EXEC(7, -2, 300);
    // OPTPICK runs on its own; the host ends whatever is left when this
    // task ends, so the task waits for the log.
    for (int k = 0; k < 1000 && log_size() < 128; ++k) qor::sleep_ms(10);
    const uint8_t answer = log_size() == 128 ? 1 : 0;
    C_SEND(&tcb, &answer, 1);
    return 0;
  }

  double rect[4] = {};
  if (DB_OPEN(g_dbcb, "********") == 0) {
    EFADB_LNK(g_edb);
    SET_EDB(g_edb);
    SET_DBCB(g_dbcb);
    const int16_t attr = ATT_LINE(g_dbcb, 2, 1, 0, 0, 0);
    write_line(attr, 300, 250, 400, 280);
    const int32_t element = write_line(attr, 100, 100, 140, 130);
    int32_t eid = 0;
    PUT_EDB_INFORMATION(g_edb, 3, 10, 0, -1, 0, qor::PStr("     1#L").raw(), &eid);
    link(element, eid);

    VO_LNK();
    DSP_VO_EID(g_edb, eid);
    const COD_REC a = pt(100, 130), b = pt(140, 100);
    DSP_VO_LINE(&a, &b);
    if (scenario == 2) {
      uint8_t window[40] = {};
      AP_VO_CLEAR();
      WND_REFRESH(window);
    }
    GETDISP(g_dbcb, &rect[0], &rect[1], &rect[2], &rect[3]);
    VO_UNLNK();
    EFADB_UNLNK(g_edb);
    DB_CLOSE(g_dbcb);
  }
  uint8_t answer[32];
  for (int k = 0; k < 4; ++k) qor::st_f64(answer + 8 * k, rect[k]);
  C_SEND(&tcb, answer, sizeof answer);
  return 0;
}
