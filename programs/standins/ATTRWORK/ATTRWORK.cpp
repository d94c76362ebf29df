// ATTRWORK: the helper task of the mark change of ATTRCHNG. Its starter
// sends, per request, a flag byte (1: a request follows, 0: the end), then
// the drawing's 284-byte control block, an 8-byte selection filter (the
// pen the selection takes, then the set of figure kinds) and the 34-byte
// mark request (mark kind 16-bit, new size, old size scaled to the mark's
// outline, the mark's x and y, reals); the task answers the control block.
// The stand-in changes nothing in the drawing: it answers the block it was
// given and writes each request to the call log (QOR_CALL_LOG):
// "ATTRWORK request <kind> <size> <old size> <x> <y> <pen> <kinds>".
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/outside.h"
#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr int kRequestSize = 34;

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ATTRWORK",
                                      "the helper task of the mark change of ATTRCHNG, started by ATTRCHNG.",
                                      "Reads and writes: the marks of the drawing its starter names.")))
    return 0;
  if (nubex::refuse_bare_start("ATTRWORK")) return 2;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  for (;;) {
    uint8_t flag = 0;
    if (C_RECV(&channel, &flag, 1) != 0 || flag != 1) break;
    uint8_t dbcb[kDbcbSize] = {}, filter[8] = {}, req[kRequestSize] = {};
    if (C_RECV(&channel, dbcb, kDbcbSize) != 0 || C_RECV(&channel, filter, 8) != 0 ||
        C_RECV(&channel, req, kRequestSize) != 0)
      break;
    char detail[200];
    std::snprintf(detail, sizeof detail, "%d %.4f %.4f %.4f %.4f %d %d", qor::ld_i16(req), qor::ld_f64(req + 2),
                  qor::ld_f64(req + 10), qor::ld_f64(req + 18), qor::ld_f64(req + 26), qor::ld_i32(filter),
                  qor::ld_i32(filter + 4));
    fw::call_log("ATTRWORK request", detail);
    if (C_SEND(&channel, dbcb, kDbcbSize) != 0) break;
  }
  return 0;
}
