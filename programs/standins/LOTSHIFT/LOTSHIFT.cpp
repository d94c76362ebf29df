// LOTSHIFT, the stand-in of the outside program that drags a table piece
// to a new place: a task program that takes the 58-byte move request (paper
// height and width, piece height and width, placement X and Y, 10 bytes
// passed back), writes it to the log "LOTSHIFT.LOG" of the workspace's run
// folder and answers 28-byte replies (X, Y, the 10 bytes, int16 status).
//
// The replies come from section [LOTSHIFT] of settings/lotshift.ini:
// "replies" lists them as "X Y STATUS" separated by ";" (for example
// "10 20 0; 15 25 8"). Without the key one reply confirms the request's
// own point (status 8). The stand-in ends after its last reply, whatever
// its status, so a list without a final 7 or 8 plays a program that ends
// in the middle of a move.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr const char* kLog = "LOTSHIFT.LOG";

std::string settings_file() { return (qor::Workspace::settings_dir() / "lotshift.ini").string(); }

bool reply(TCB& tcb, double x, double y, const uint8_t* rest, int16_t status) {
  uint8_t r[28] = {};
  qor::st_f64(r, x);
  qor::st_f64(r + 8, y);
  std::memcpy(r + 16, rest, 10);
  qor::st_i16(r + 26, status);
  char line[96];
  std::snprintf(line, sizeof line, "reply %.3f %.3f status %d", x, y, status);
  qor::append_run_log(kLog, line);
  return C_SEND(&tcb, r, 28) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("LOTSHIFT",
                                      "a stand-in of the outside program that drags a table piece to a new "
                                      "place.",
                                      "Writes: its request to the run folder of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start("LOTSHIFT")) return 2;
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  uint8_t req[58] = {};
  if (C_RECV(&tcb, req, 58) != 0) {
    qor::append_run_log(kLog, "incomplete");
    return 1;
  }
  char line[160];
  std::snprintf(line, sizeof line, "paper %.3f %.3f piece %.3f %.3f at %.3f %.3f", qor::ld_f64(req),
                qor::ld_f64(req + 8), qor::ld_f64(req + 16), qor::ld_f64(req + 24), qor::ld_f64(req + 32),
                qor::ld_f64(req + 40));
  qor::append_run_log(kLog, line);
  const auto list = qor::ini::get(settings_file(), "LOTSHIFT", "replies");
  if (!list) return reply(tcb, qor::ld_f64(req + 32), qor::ld_f64(req + 40), req + 48, 8) ? 0 : 1;
  std::istringstream in(*list);
  std::string one;
  while (std::getline(in, one, ';')) {
    std::istringstream f(one);
    double x = 0, y = 0;
    int status = 0;
    if (!(f >> x >> y >> status)) continue;
    if (!reply(tcb, x, y, req + 48, int16_t(status))) return 1;
  }
  return 0;
}
